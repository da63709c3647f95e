// Loaded into the program under test (LD_PRELOAD): when a wait reports a
// child stopped, the program pauses before it goes on, so that a test can
// stop the program itself in between, as a Ctrl+Z that reaches both at once
// may.
#include <dlfcn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <ctime>

namespace {

using WaitFunction = pid_t (*)(pid_t, int*, int);

WaitFunction NextWait() {
  static const auto next = reinterpret_cast<WaitFunction>(dlsym(RTLD_NEXT, "waitpid"));
  return next;
}

}  // namespace

extern "C" pid_t waitpid(pid_t child, int* status, int options) {
  const pid_t changed = NextWait()(child, status, options);
  if (changed > 0 && status != nullptr && WIFSTOPPED(*status)) {
    constexpr timespec kPause{0, 500'000'000};
    nanosleep(&kPause, nullptr);
  }
  return changed;
}
