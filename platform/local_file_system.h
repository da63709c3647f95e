// The program's files on the local file system.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/file_system.h"
#include "platform/path_resolver.h"
#include "platform/posix_io.h"

namespace pawnloft::platform {

class LocalFileSystem : public FileSystem {
 public:
  std::string ReadFile(const std::string& path) override;
  std::unique_ptr<OutputFile> OpenForOutput(const std::string& path) override;
  std::unique_ptr<AppendedFile> OpenForAppend(const std::string& path) override;
  std::string NameBehindLinks(const std::string& path) override;
  std::unique_ptr<OutputFile> OpenReplacement(const std::string& path) override;
  void RemoveFile(const std::string& path) override;
  std::vector<std::string> ListFiles(const std::string& directory) override;
  // Replaces `to` whole once the copy is complete (a device is written to);
  // copying a file onto itself leaves it as it is.
  void CopyFile(const std::string& from, const std::string& to) override;
  void FilesMayHaveChanged() override;

 private:
  // What the last line of the file open on `fd`, reached by `path`, lacks
  // when it ends inside a line; `openToRead` opens the file for reading its
  // end.
  std::string_view LineEndToWrite(const UniqueFd& fd, const std::string& path,
                                  const std::function<int()>& openToRead);
  // A call that has the end of the file `path` names looked at again, for
  // an append that may have left part of a line behind.
  std::function<void()> LookAtEndAgain(const std::string& path);

  PathResolver paths_;
  // The paths whose end was found sound (or that were made empty) since the
  // program last changed files otherwise, let the user's shell run or was
  // stopped: their last line is one the program wrote whole, so the next
  // appends to them do not look at the file's end again.  A file whose line
  // end is still to be written is looked at again at its next open.  Like
  // the kept listings, this trusts that nobody else writes the files
  // meanwhile.
  std::unordered_set<std::string> appendedTo_;
  unsigned timesContinued_ = 0;
};

}  // namespace pawnloft::platform
