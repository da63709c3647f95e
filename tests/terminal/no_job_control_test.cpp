// The executable in a terminal of its own with no shell around it that does
// job control, as `xterm -e pawnloft` runs it: nobody could continue it once
// it stopped.  (Under tmux the server continues whatever stops in a pane, so
// these tests drive a bare pseudo-terminal.)
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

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

// Ctrl+Z typed at a shell that shares the program's process group reaches
// the program too.  With no one to continue it, the system does not stop
// the program, and neither may the program stop itself.
TEST(WithoutJobControl, CtrlZAtTheShellEscapeLeavesTheProgramRunning) {
  const TemporaryDirectory data;
  data.WriteFile("pawnloft.dat", "Riverside Chess Club\r\n03-14-2026\r\n 0 \r\n");
  data.WriteFile("shell", "#!/bin/sh\nwhile read line; do echo \"got $line\"; done\n");
  ASSERT_EQ(chmod((data / "shell").c_str(), 0755), 0);
  PtyProgram program({PAWNLOFT_EXECUTABLE, data.Path().string() + "/"}, data.Path().string(),
                     {{"TERM", "xterm-256color"}, {"SHELL", data / "shell"}});
  ASSERT_NE(program.ReadUntilQuiet().find("Date ="), std::string::npos);
  program.Type("\r");
  ASSERT_NE(program.ReadUntilQuiet().find("Main menu"), std::string::npos);
  program.Type("j");
  program.ReadUntilQuiet();
  program.Type("hello\r");
  ASSERT_NE(program.ReadUntilQuiet().find("got hello"), std::string::npos);

  program.Type("\x1a");  // Ctrl+Z
  program.ReadUntilQuiet();
  EXPECT_NE(StateOf(program.Pid()), 'T');
  program.Type("again\r");
  EXPECT_NE(program.ReadUntilQuiet().find("got again"), std::string::npos);
  program.Type("\x04");  // the end of the shell's input: it ends
  EXPECT_NE(program.ReadUntilQuiet().find("Date ="), std::string::npos);
  EXPECT_NE(StateOf(program.Pid()), 'T');
}

}  // namespace
}  // namespace pawnloft::testing_support
