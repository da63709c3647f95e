// Output to a file descriptor, gathered until a line end or a full buffer so
// that a failure shows up no later than the end of the line it hit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/posix_io.h"

namespace pawnloft::platform {

class BufferedWriter {
 public:
  explicit BufferedWriter(UniqueFd fd) : fd_(std::move(fd)) {}

  // These fail with the file error numbers.
  void Write(std::string_view bytes);
  void Flush();
  void Sync();
  // Flushes and closes; the descriptor is closed even when flushing fails.
  void Close();

  // Closes without writing what is still held and without failing.
  void Abandon();

  int Descriptor() const { return fd_.Get(); }
  // The bytes that have reached the descriptor through this writer, those of
  // a failed write that got through included.
  std::size_t BytesWritten() const { return bytesWritten_; }

 private:
  // Writes `bytes` out now and counts what got through; 0 or the errno.
  int WriteOut(std::string_view bytes);

  UniqueFd fd_;
  std::string pending_;
  std::size_t bytesWritten_ = 0;
};

}  // namespace pawnloft::platform
