// Sequential reading of a text file's contents: whole lines, comma-separated
// items and the end-of-file test.  Lines end in CR LF, LF or a lone CR.  A Ctrl-Z (old
// DOS editors put one at the end) ends the text when only line ends follow
// it; lines appended behind one are read, the Ctrl-Z passed over.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pawnloft {

// The line end of every text file the program writes.
inline constexpr char kLineEnd[] = "\r\n";
// Ctrl-Z, with which old editors closed a text.
inline constexpr char kEndOfText = '\x1a';

// What a text ending in `tail` (its last few bytes) lacks for a line
// appended to it to be a line of its own: nothing after a LF, LF after a
// lone CR, else CR LF.  Closing Ctrl-Zs, which the reader passes over, are
// looked behind.  The answer is a view of a string literal, never of `tail`,
// so it may be kept.
std::string_view MissingLineEnd(std::string_view tail);

class TextReader {
 public:
  explicit TextReader(std::string contents);

  bool AtEnd() const { return position_ >= contents_.size(); }

  // The rest of the current line without its line end; failure 62 at the end.
  std::string ReadLine() { return std::string(ReadLineView()); }
  // The same, as a view into the reader's text, valid while the reader lives.
  std::string_view ReadLineView();

  // One item: leading blanks and line ends skipped; a quoted text up to its
  // closing quote, otherwise the text up to the next comma, line end or
  // quote with trailing blanks dropped.  The separator is consumed.  Failure 62 when
  // nothing is left.
  std::string ReadItem();

 private:
  void SkipLineEnd();

  std::string contents_;
  std::size_t position_ = 0;
};

}  // namespace pawnloft
