// Files as the program uses them.  Paths are given in the program's own form:
// "\" and "/" both separate, and every component is found without regard to
// letter case (platform/path_resolver.h has the rules).  Every failure is raised
// as a Failure with the program's error number.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pawnloft::platform {

class OutputFile {
 public:
  virtual ~OutputFile() = default;  // an unclosed replacement is discarded
  virtual void Write(std::string_view bytes) = 0;
  // Flushes; for a replacement, puts the new file in place of the old one.
  virtual void Close() = 0;
};

// An append that is written out and can still be taken back before it is
// closed, so that appends to two files go in together or not at all.
class AppendedFile : public OutputFile {
 public:
  // Writes out what is held back; a failure takes this append back, as a
  // failed write does.
  virtual void Flush() = 0;
  // Takes back everything this append wrote, as a failure would (a line end
  // it gave an unended last line stays), and closes the file.
  virtual void TakeBack() = 0;
  // Whether `other` appends to this very file, under whatever name.
  virtual bool IsSameFileAs(const AppendedFile& other) const = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual std::string ReadFile(const std::string& path) = 0;
  // Empties an existing file.
  virtual std::unique_ptr<OutputFile> OpenForOutput(const std::string& path) = 0;
  // Creates a missing file.  The first bytes appended to one whose last line
  // is unended end that line first, so that what is appended starts a line;
  // opening and closing without writing changes nothing (a file made for it
  // goes again).  An append that fails leaves the file as long as it was
  // (with that line ended).
  virtual std::unique_ptr<AppendedFile> OpenForAppend(const std::string& path) = 0;
  // Writes beside the file and renames over it at Close: a failure never
  // leaves a damaged or half-written file behind.
  virtual std::unique_ptr<OutputFile> OpenReplacement(const std::string& path) = 0;
  virtual void RemoveFile(const std::string& path) = 0;
  // Names of the regular files of a directory ("" is the current directory),
  // leaving out names the program's character set cannot spell.
  virtual std::vector<std::string> ListFiles(const std::string& directory) = 0;
  // Copies `from` over `to`; a copy onto itself leaves it alone, and one
  // that would replace another file beside `from` (through a link) fails.
  virtual void CopyFile(const std::string& from, const std::string& to) = 0;
  // The name of the file `path` leads to through symbolic links, so that a
  // name can be checked for what it reaches as well as for itself.
  virtual std::string NameBehindLinks(const std::string& path) { return path; }
  // Others may have changed the files meanwhile (the user's shell ran):
  // nothing kept about their contents holds any more.
  virtual void FilesMayHaveChanged() {}
};

}  // namespace pawnloft::platform
