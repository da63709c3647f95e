#include "support/child_run.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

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

int ChecksInChild(const std::function<bool()>& body) {
  // Output still held would be written twice, by the test and by the child.
  std::fflush(nullptr);
  return ExitCodeInChild([&] {
    const bool ran = body();
    std::fflush(nullptr);
    if (!ran) return kCannotRunHere;
    return ::testing::Test::HasFailure() ? 1 : 0;
  });
}

namespace {

void SetSoftFileSizeLimit(rlim_t bytes) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("cannot read the file size limit");
  limit.rlim_cur = bytes == RLIM_INFINITY ? limit.rlim_max : bytes;
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("cannot set the file size limit");
}

}  // namespace

void LimitFileSize(unsigned long bytes) { SetSoftFileSizeLimit(bytes); }

void LiftFileSizeLimit() { SetSoftFileSizeLimit(RLIM_INFINITY); }

bool LeaveRoot() {
  constexpr uid_t kNobody = 65534;
  if (::geteuid() != 0) return true;
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

}  // namespace pawnloft::testing_support
