// Loaded into the program under test (LD_PRELOAD): each read of the keyboard
// is followed by a pause, as on a host too busy to run the program at once,
// so that bytes which arrived together are read late.
#include <dlfcn.h>
#include <unistd.h>

#include <ctime>

namespace {

using ReadFunction = ssize_t (*)(int, void*, size_t);

ReadFunction NextRead() {
  static const auto next = reinterpret_cast<ReadFunction>(dlsym(RTLD_NEXT, "read"));
  return next;
}

}  // namespace

extern "C" ssize_t read(int descriptor, void* buffer, size_t count) {
  const ssize_t got = NextRead()(descriptor, buffer, count);
  if (descriptor == STDIN_FILENO && got > 0) {
    constexpr timespec kPause{0, 300'000'000};
    nanosleep(&kPause, nullptr);
  }
  return got;
}
