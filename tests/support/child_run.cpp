/*
 * Forks children and turns what becomes of them into values a test can compare. ChecksInChild
 * wraps ExitCodeInChild to squeeze the child's test results into an exit code, and
 * CheckCaseInChild turns that code back into an expectation in the parent. RunProgram forks by
 * itself, because it also has to exec and to drain two pipes. The file size limit and LeaveRoot
 * change the calling process itself, so they belong inside a body that runs in a child.
 */
#include "support/child_run.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "platform/posix_io.h"

namespace pawnloft::testing_support {

namespace {

// A child killed by SIGKILL (9) gives 128 + 9 = 137, the same value as a plain exit with 137.
int ExitStatusOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

struct Pipe {
  platform::UniqueFd read;
  platform::UniqueFd write;
};

// Close-on-exec, so that a program that leaves a daemon behind (tmux) does
// not keep the pipe open.
Pipe OpenPipe() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipes");
  return {platform::UniqueFd(ends[0]), platform::UniqueFd(ends[1])};
}

}  // namespace

int ExitCodeInChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    // Stays 255 when the body throws. The child leaves through _exit, which runs no exit handlers
    // and flushes no stdio buffers.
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
  return ExitStatusOf(status);
}

ProgramRun RunProgram(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  Pipe output = OpenPipe();
  Pipe errors = OpenPipe();
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("cannot fork");
  if (child == 0) {
    // The copies dup2 makes are not close-on-exec, so they outlive execvp while the pipe ends
    // themselves close.
    const int nothing = ::open("/dev/null", O_RDONLY);
    ::dup2(nothing, STDIN_FILENO);
    ::dup2(output.write.Get(), STDOUT_FILENO);
    ::dup2(errors.write.Get(), STDERR_FILENO);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  // While the parent held a write end, its reads would never come to end of file and the loop
  // below would not finish.
  output.write.Close();
  errors.write.Close();

  ProgramRun run;
  // Both pipes are drained together and before waitpid: a child blocked on a full pipe would never
  // exit. poll skips entries with a negative descriptor, so -1 retires a finished pipe.
  pollfd open[] = {{output.read.Get(), POLLIN, 0}, {errors.read.Get(), POLLIN, 0}};
  std::string* into[] = {&run.output, &run.errors};
  while (open[0].fd >= 0 || open[1].fd >= 0) {
    if (::poll(open, 2, -1) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (open[i].revents == 0) continue;
      char bytes[4096];
      const ssize_t got = ::read(open[i].fd, bytes, sizeof bytes);
      if (got > 0) into[i]->append(bytes, static_cast<std::size_t>(got));
      else if (got == 0 || errno != EINTR) open[i].fd = -1;
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  run.exitStatus = ExitStatusOf(status);
  return run;
}

namespace {

// The checks of the running test that have failed so far.
int FailedChecks() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (test == nullptr) return 0;
  const ::testing::TestResult& result = *test->result();
  int failed = 0;
  for (int i = 0; i < result.total_part_count(); ++i) failed += result.GetTestPartResult(i).failed() ? 1 : 0;
  return failed;
}

}  // namespace

int ChecksInChild(const std::function<bool()>& body) {
  // Output still held would be written twice, by the test and by the child.
  std::fflush(nullptr);
  return ExitCodeInChild([&] {
    // Only the child's own checks count, not those an earlier case failed.
    const int failedBefore = FailedChecks();
    // The fork copies earlier failures: with 2 before and one more from the body, 3 > 2 gives 1. A
    // false return wins over failed checks.
    const bool ran = body();
    std::fflush(nullptr);
    if (!ran) return kCannotRunHere;
    return FailedChecks() > failedBefore ? 1 : 0;
  });
}

void CheckCaseInChild(const char* what, const std::function<bool()>& body, const char*& notRun) {
  const int checks = ChecksInChild(body);
  if (checks == kCannotRunHere) {
    // Keeps the pointer, not a copy, and a later case that cannot run replaces it.
    notRun = what;
    return;
  }
  EXPECT_EQ(checks, 0) << what;
}

namespace {

void SetSoftFileSizeLimit(rlim_t bytes) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("cannot read the file size limit");
  // Only the soft limit moves, so even an unprivileged process can raise it again, up to the hard
  // limit.
  limit.rlim_cur = bytes == RLIM_INFINITY ? limit.rlim_max : bytes;
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("cannot set the file size limit");
}

}  // namespace

bool HasEnded(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  // The name may itself hold parentheses, as in "42 (a) b) Z 1", so the state is looked for after
  // the last one.
  const std::size_t nameEnd = line.rfind(')');
  return nameEnd != std::string::npos && line.compare(nameEnd, 3, ") Z") == 0;
}

bool PollUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Tested before the deadline, so the condition gets at least one try, and one more after the
    // last sleep.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void LimitFileSize(unsigned long bytes) { SetSoftFileSizeLimit(bytes); }

void LiftFileSizeLimit() { SetSoftFileSizeLimit(RLIM_INFINITY); }

bool LeaveRoot() {
  constexpr uid_t kNobody = 65534;
  if (::geteuid() != 0) return true;
  // The user goes last, since changing the groups needs the root rights that setuid gives up.
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

}  // namespace pawnloft::testing_support
