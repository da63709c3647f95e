#include "core/text_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/failure.h"

namespace pawnloft {
namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The first CR or LF in [from, end), or end.  Lines are short but many, so
// the search tests eight bytes at a time: a byte equal to the one sought
// becomes a zero byte after the exclusive or, and the lowest zero byte of a
// word sets the lowest high bit of `zeroBytes` (bits above it may be wrong,
// bits below it are not).  Words are read in memory order, lowest byte first.
const char* FindLineEnd(const char* from, const char* end) {
  static_assert(std::endian::native == std::endian::little);
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  const auto zeroBytes = [](std::uint64_t word) { return (word - kOnes) & ~word & kHighBits; };
  for (; end - from >= 8; from += 8) {
    std::uint64_t word;
    std::memcpy(&word, from, sizeof word);
    const std::uint64_t hits = zeroBytes(word ^ (kOnes * '\r')) | zeroBytes(word ^ (kOnes * '\n'));
    if (hits != 0) return from + std::countr_zero(hits) / 8;
  }
  while (from != end && !IsLineEnd(*from)) ++from;
  return from;
}

}  // namespace

std::string_view MissingLineEnd(std::string_view tail) {
  const std::size_t lastText = tail.find_last_not_of(kEndOfText);
  if (lastText == std::string_view::npos || tail[lastText] == '\n') return {};
  return tail[lastText] == '\r' ? "\n" : kLineEnd;
}

TextReader::TextReader(std::string contents) : contents_(std::move(contents)) {
  const auto mark = contents_.find(kEndOfText);
  if (mark == std::string::npos) return;
  if (contents_.find_first_not_of("\x1a\r\n", mark) == std::string::npos) {
    contents_.resize(mark);  // the end mark, maybe with line ends behind it
  } else {
    contents_.erase(std::remove(contents_.begin() + static_cast<std::ptrdiff_t>(mark), contents_.end(), kEndOfText),
                    contents_.end());
  }
}

void TextReader::SkipLineEnd() {
  if (position_ < contents_.size() && contents_[position_] == '\r') ++position_;
  if (position_ < contents_.size() && contents_[position_] == '\n') ++position_;
}

std::string_view TextReader::ReadLineView() {
  if (AtEnd()) Fail(error::kInputPastEnd);
  const char* const start = contents_.data() + position_;
  const char* const lineEnd = FindLineEnd(start, contents_.data() + contents_.size());
  const std::string_view line(start, static_cast<std::size_t>(lineEnd - start));
  position_ += line.size();
  SkipLineEnd();
  return line;
}

std::string TextReader::ReadItem() {
  while (position_ < contents_.size() && (contents_[position_] == ' ' || IsLineEnd(contents_[position_]))) {
    ++position_;
  }
  if (AtEnd()) Fail(error::kInputPastEnd);

  std::string item;
  if (contents_[position_] == '"') {
    const std::size_t start = ++position_;
    while (position_ < contents_.size() && contents_[position_] != '"' && !IsLineEnd(contents_[position_])) {
      ++position_;
    }
    item = contents_.substr(start, position_ - start);
    if (position_ < contents_.size() && contents_[position_] == '"') ++position_;
    // Whatever stands between the closing quote and the separator is dropped.
    while (position_ < contents_.size() && contents_[position_] != ',' && !IsLineEnd(contents_[position_])) {
      ++position_;
    }
  } else {
    // A quote starts the next item: a line appended to a file whose last
    // line lost its line end (some editors drop it) begins with a quoted
    // date right behind the last number.
    const std::size_t start = position_;
    while (position_ < contents_.size() && contents_[position_] != ',' && contents_[position_] != '"' &&
           !IsLineEnd(contents_[position_])) {
      ++position_;
    }
    item = contents_.substr(start, position_ - start);
    while (!item.empty() && item.back() == ' ') item.pop_back();
  }
  if (position_ < contents_.size() && contents_[position_] == ',') {
    ++position_;
  } else {
    SkipLineEnd();
  }
  return item;
}

}  // namespace pawnloft
