// The program's command line, answered without a terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/child_run.h"

namespace pawnloft::testing_support {
namespace {

TEST(CommandLine, HelpAndVersionAnswerWithoutATerminal) {
  const ProgramRun version = RunProgram({PAWNLOFT_EXECUTABLE, "--version"});
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.output, "pawnloft 2.55\n");
  EXPECT_EQ(version.errors, "");

  for (const std::string option : {"--help", "-h"}) {
    const ProgramRun help = RunProgram({PAWNLOFT_EXECUTABLE, option});
    EXPECT_EQ(help.exitStatus, 0) << option;
    EXPECT_TRUE(help.output.starts_with("Usage: pawnloft [DIRECTORY]\n")) << help.output;
    for (const std::string word : {"DIRECTORY is", "PAWNLOFT_PRINTER", "ESCDELAY", "80 columns"}) {
      EXPECT_NE(help.output.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(help.errors, "");
  }
}

// An answer that cannot be written is not reported as given.
TEST(CommandLine, AnAnswerThatCannotBeWrittenFails) {
  for (const std::string option : {"--help", "--version"}) {
    const ProgramRun run = RunProgram({"/bin/sh", "-c", "exec \"$0\" " + option + " >/dev/full", PAWNLOFT_EXECUTABLE});
    EXPECT_EQ(run.exitStatus, 1) << option;
    EXPECT_EQ(run.errors, "pawnloft: cannot write the standard output\n") << option;
  }
}

TEST(CommandLine, AnUnknownOptionIsRefused) {
  const ProgramRun run = RunProgram({PAWNLOFT_EXECUTABLE, "--colour"});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors, "pawnloft: unknown option --colour\nTry 'pawnloft --help' for more information.\n");
}

// Only a directory that the program can spell is taken: é is in code page
// 437, the Polish ł is not.
TEST(CommandLine, ADirectoryNamedOutsideTheCharacterSetIsRefused) {
  const ProgramRun run = RunProgram({PAWNLOFT_EXECUTABLE, "klub \xC5\x82\xC3\xA9/"});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors, "pawnloft: the directory klub \xC5\x82\xC3\xA9/ has a name with characters outside code page 437\n");
}

TEST(CommandLine, WithoutATerminalTheProgramSaysSoAndEnds) {
  // Standard input is /dev/null and the output a pipe; after "--" a dash
  // begins a directory, not an option.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{PAWNLOFT_EXECUTABLE}, {PAWNLOFT_EXECUTABLE, "--", "-club/"},
        {PAWNLOFT_EXECUTABLE, "caf\xC3\xA9/"}}) {
    const ProgramRun run = RunProgram(arguments);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, "pawnloft: standard input and output must be a terminal\n");
  }
}

}  // namespace
}  // namespace pawnloft::testing_support
