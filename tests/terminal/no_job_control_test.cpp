// The executable in a terminal of its own with no shell around it that does
// job control, as `xterm -e pawnloft` runs it: nobody could continue it once
// it stopped.  (Under tmux the server continues whatever stops in a pane, so
// these tests drive a bare pseudo-terminal.)
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <string_view>

#include "support/pty_program.h"
#include "support/temporary_directory.h"

namespace pawnloft::testing_support {
namespace {

// The state letter of a process as the kernel tells it: 'T' when stopped.
char StateOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t afterName = line.rfind(')');
  return afterName != std::string::npos && afterName + 2 < line.size() ? line[afterName + 2] : '?';
}

// Whether the program writes `text` within ten seconds; what it writes up to
// there is read.
bool Writes(PtyProgram& program, std::string_view text) {
  using namespace std::chrono_literals;
  std::string written;
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (written.find(text) == std::string::npos && std::chrono::steady_clock::now() < end) {
    written += program.ReadUntilQuiet(100ms, 1s);
  }
  return written.find(text) != std::string::npos;
}

// Ctrl+Z typed at a shell that shares the program's process group reaches
// the program too.  With no one to continue it, the system does not stop
// the program, and neither may the program stop itself.
TEST(WithoutJobControl, CtrlZAtTheShellEscapeLeavesTheProgramRunning) {
  const TemporaryDirectory data;
  data.WriteFile("pawnloft.dat", "Riverside Chess Club\r\n03-14-2026\r\n 0 \r\n");
  data.WriteFile("shell", "#!/bin/sh\necho ready\nwhile read line; do echo \"got $line\"; done\n");
  ASSERT_EQ(chmod((data / "shell").c_str(), 0755), 0);
  PtyProgram program({PAWNLOFT_EXECUTABLE, data.Path().string() + "/"}, data.Path().string(),
                     {{"TERM", "xterm-256color"}, {"SHELL", data / "shell"}});
  ASSERT_TRUE(Writes(program, "Date ="));
  program.Type("\r");
  ASSERT_TRUE(Writes(program, "Main menu"));
  program.Type("j");
  ASSERT_TRUE(Writes(program, "ready"));
  program.Type("hello\r");
  ASSERT_TRUE(Writes(program, "got hello"));

  program.Type("\x1a");  // Ctrl+Z
  program.ReadUntilQuiet();
  EXPECT_NE(StateOf(program.Pid()), 'T');
  program.Type("again\r");
  EXPECT_TRUE(Writes(program, "got again"));
  program.Type("\x04");  // the end of the shell's input: it ends
  EXPECT_TRUE(Writes(program, "Date ="));
  EXPECT_NE(StateOf(program.Pid()), 'T');
}

}  // namespace
}  // namespace pawnloft::testing_support
