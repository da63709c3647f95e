/*
 * Checks which shell program is chosen from SHELL and how it is run. A small script stands in for
 * the shell and leaves files behind, which show the signal state it started with and that the
 * caller waited for it. Programs that cannot be started must be reported as failures with their
 * own error numbers.
 */
#include "platform/system_shell.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <string>

#include "support/failures.h"
#include "support/environment_setting.h"
#include "support/temporary_directory.h"

namespace pawnloft::platform {
namespace {

using testing_support::ErrorNumberOf;
using testing_support::TemporaryDirectory;

TEST(SystemShell, TheUsersShellOrTheStandardOne) {
  const char* const unset = nullptr;
  struct Case {
    const char* setting;
    std::string expected;
  };
  // Only an absolute path is taken from SHELL; a bare name or a relative path falls back to
  // /bin/sh, just as an empty or unset one does.
  const Case cases[] = {
      {"/bin/bash", "/bin/bash"}, {"", "/bin/sh"}, {unset, "/bin/sh"}, {"bash", "/bin/sh"}, {"./bin/zsh", "/bin/sh"}};
  for (const Case& c : cases) {
    const testing_support::EnvironmentSetting shell("SHELL", c.setting);
    EXPECT_EQ(UserShellProgram(), c.expected) << (c.setting != nullptr ? c.setting : "(unset)");
  }
}

TEST(SystemShell, RunsTheShellToItsEndWithDefaultSignals) {
  const TemporaryDirectory dir;
  // The script notes its signal masks, pauses, then writes left.txt. The pause makes a call that
  // returns early miss that file, and the exit status 5 shows that a shell ending with an error is
  // no failure of the call.
  dir.WriteFile("shell", "#!/bin/sh\n"
                         "grep -E '^Sig(Blk|Ign)' /proc/self/status > '" + (dir / "signals.txt") + "'\n"
                         "sleep 0.2\n"
                         "echo left > '" + (dir / "left.txt") + "'\n"
                         "exit 5\n");
  ::chmod((dir / "shell").c_str(), 0755);
  const testing_support::EnvironmentSetting shell("SHELL", (dir / "shell").c_str());

  // What the program ignores or blocks for itself is not the shell's concern.
  struct sigaction ignore = {};
  // Ignored signals and the blocked mask are both kept across exec, so the script would inherit
  // them unless they were reset before it starts.
  ignore.sa_handler = SIG_IGN;
  struct sigaction previous = {};
  ::sigaction(SIGPIPE, &ignore, &previous);
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR1);
  sigset_t previousMask;
  ::sigprocmask(SIG_BLOCK, &blocked, &previousMask);

  SystemShell().RunInteractive();

  ::sigprocmask(SIG_SETMASK, &previousMask, nullptr);
  ::sigaction(SIGPIPE, &previous, nullptr);
  EXPECT_EQ(dir.ReadFile("left.txt"), "left\n");
  // Signals 1 to 31; the C library keeps some of the ones above for itself.
  const std::string signals = dir.ReadFile("signals.txt");
  for (const char* line : {"SigBlk:\t", "SigIgn:\t"}) {
    const std::size_t at = signals.find(line);
    ASSERT_NE(at, std::string::npos) << signals;
    // Each label is 8 characters long with its tab, and the mask follows as 16 hexadecimal digits.
    const unsigned long long bits = std::stoull(signals.substr(at + 8, 16), nullptr, 16);
    // Bit 0 stands for signal 1, so this mask of 31 bits covers signals 1 to 31.
    EXPECT_EQ(bits & 0x7fffffffU, 0U) << line << signals;
  }
}

TEST(SystemShell, AShellThatCannotStartFails) {
  const TemporaryDirectory dir;
  dir.WriteFile("not-a-program", "echo hi\n");
  struct Case {
    std::string program;
    int expected;
  };
  const Case cases[] = {
      {dir / "missing-shell", error::kFileNotFound},
      {dir / "not-a-program", error::kPermissionDenied},  // no execute bit stops root as well
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorNumberOf([&] { SystemShell(c.program).RunInteractive(); }), c.expected) << c.program;
  }
}

}  // namespace
}  // namespace pawnloft::platform
