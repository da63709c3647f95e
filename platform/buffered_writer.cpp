#include "platform/buffered_writer.h"

#include <unistd.h>

#include <cerrno>

#include "platform/os_errors.h"

namespace pawnloft::platform {
namespace {

constexpr std::size_t kBufferSize = 8192;

}  // namespace

void BufferedWriter::Write(std::string_view bytes) {
  const bool endsPiece = bytes.size() >= kBufferSize || bytes.find('\n') != std::string_view::npos;
  if (pending_.empty() && endsPiece) {
    // A whole file or a whole line with nothing held before it goes out
    // without a copy.
    if (const int writeError = WriteOut(bytes); writeError != 0) FailFile(writeError);
    return;
  }
  pending_ += bytes;
  if (pending_.size() >= kBufferSize || endsPiece) Flush();
}

void BufferedWriter::Flush() {
  if (pending_.empty()) return;
  // What could not be written is dropped: its failure is reported now.
  const int writeError = WriteOut(pending_);
  pending_.clear();
  if (writeError != 0) FailFile(writeError);
}

void BufferedWriter::Sync() {
  Flush();
  if (::fsync(fd_.Get()) != 0) FailFile(errno);
}

void BufferedWriter::Close() {
  try {
    Flush();
  } catch (...) {
    fd_.Close();
    throw;
  }
  if (const int closeError = fd_.Close(); closeError != 0) FailFile(closeError);
}

int BufferedWriter::WriteOut(std::string_view bytes) {
  std::size_t written = 0;
  const int writeError = WriteAll(fd_.Get(), bytes, &written);
  bytesWritten_ += written;
  return writeError;
}

void BufferedWriter::Abandon() {
  pending_.clear();
  fd_.Close();
}

}  // namespace pawnloft::platform
