#include "support/memory_file_system.h"

#include <utility>

#include "core/failure.h"
#include "core/text_reader.h"

namespace pawnloft::testing_support {
namespace {

// Appends and plain output go straight into the map; a replacement collects
// its bytes and puts them in place only at Close, like the real one, and an
// append of nothing to a file it made leaves no file, like the real one.
class MemoryOutputFile : public platform::AppendedFile {
 public:
  enum class Kind { kInPlace, kAppendToNewFile, kReplacement };

  MemoryOutputFile(MemoryFileSystem& fileSystem, std::string path, Kind kind)
      : fileSystem_(fileSystem), path_(std::move(path)), kind_(kind) {}

  void Write(std::string_view bytes) override {
    if (bytes.empty()) return;
    if (kind_ == Kind::kReplacement) {
      pending_ += bytes;
    } else {
      std::string& contents = fileSystem_.files[path_];
      // A last line left unended is ended before the first bytes, as on disk.
      if (!written_) {
        contents += MissingLineEnd(contents);
        lengthBefore_ = contents.size();
      }
      contents += bytes;
    }
    written_ = true;
  }
  void Flush() override {}
  void TakeBack() override {
    if (written_) fileSystem_.files[path_].resize(lengthBefore_);
    written_ = false;
    Close();
  }
  bool IsSameFileAs(const platform::AppendedFile& other) const override {
    const auto* file = dynamic_cast<const MemoryOutputFile*>(&other);
    return file != nullptr && &file->fileSystem_ == &fileSystem_ && file->path_ == path_;
  }
  void Close() override {
    if (kind_ == Kind::kReplacement) fileSystem_.files[path_] = pending_;
    if (kind_ == Kind::kAppendToNewFile && !written_) fileSystem_.files.erase(path_);
  }

 private:
  MemoryFileSystem& fileSystem_;
  std::string path_;
  Kind kind_;
  std::string pending_;
  bool written_ = false;
  std::size_t lengthBefore_ = 0;  // of an append, once its line end is written
};

}  // namespace

std::string MemoryFileSystem::ReadFile(const std::string& path) {
  const auto file = files.find(path);
  if (file == files.end()) Fail(error::kFileNotFound);
  return file->second;
}

std::unique_ptr<platform::OutputFile> MemoryFileSystem::OpenForOutput(const std::string& path) {
  files[path].clear();
  return std::make_unique<MemoryOutputFile>(*this, path, MemoryOutputFile::Kind::kInPlace);
}

std::unique_ptr<platform::AppendedFile> MemoryFileSystem::OpenForAppend(const std::string& path) {
  const auto [file, made] = files.try_emplace(path);  // a missing file is created empty
  return std::make_unique<MemoryOutputFile>(
      *this, path, made ? MemoryOutputFile::Kind::kAppendToNewFile : MemoryOutputFile::Kind::kInPlace);
}

std::unique_ptr<platform::OutputFile> MemoryFileSystem::OpenReplacement(const std::string& path) {
  return std::make_unique<MemoryOutputFile>(*this, path, MemoryOutputFile::Kind::kReplacement);
}

void MemoryFileSystem::RemoveFile(const std::string& path) {
  if (files.erase(path) == 0) Fail(error::kFileNotFound);
}

std::vector<std::string> MemoryFileSystem::ListFiles(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& [path, contents] : files) {
    if (path.starts_with(directory) && path.find('/', directory.size()) == std::string::npos) {
      names.push_back(path.substr(directory.size()));
    }
  }
  return names;
}

void MemoryFileSystem::CopyFile(const std::string& from, const std::string& to) { files[to] = ReadFile(from); }

}  // namespace pawnloft::testing_support
