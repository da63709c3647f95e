#include "support/child_run.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pawnloft::testing_support {

int ExitCodeInChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    int result = 255;
    try {
      result = body();
    } catch (...) {
    }
    ::_exit(result);
  }
  if (child < 0) return 255;
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return 255;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool LeaveRoot() {
  constexpr uid_t kNobody = 65534;
  if (::geteuid() != 0) return true;
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

}  // namespace pawnloft::testing_support
