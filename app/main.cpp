// The program on the user's terminal: reads the command line, takes the
// terminal over, runs PAWNLOFT and leaves the farewell lines behind.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/pawnloft.h"
#include "core/cp437.h"
#include "platform/key_decoder.h"
#include "platform/local_file_system.h"
#include "platform/posix_io.h"
#include "platform/system_clock.h"
#include "platform/system_printer.h"
#include "platform/system_shell.h"
#include "platform/terminal_console.h"

namespace {

using namespace pawnloft;

constexpr std::string_view kHelp =
    "Usage: pawnloft [DIRECTORY]\n"
    "Keeps the membership, ratings and game records of a chess club.\n"
    "\n"
    "DIRECTORY is the prefix of the club's data files (PAWNLOFT.DAT and the\n"
    "members' game histories), as in club/ or ~/club/, so it ends in a \"/\";\n"
    "without it they are looked for in the current directory.  Several\n"
    "arguments are joined with blanks.  Put -- before a DIRECTORY that begins\n"
    "with a dash.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Environment:\n"
    "  PAWNLOFT_PRINTER  where printed reports go: a device or file to append\n"
    "                    to, or |COMMAND to pipe each listing to; without it\n"
    "                    the system spooler (lp) is used\n"
    "  ESCDELAY          milliseconds to wait after Esc for the rest of a key's\n"
    "                    sequence (default 50)\n"
    "  SHELL             the shell that \"Jump to DOS\" starts (default /bin/sh)\n"
    "\n"
    "The terminal must be at least 80 columns wide and 25 rows high.\n";

constexpr std::string_view kVersion = "pawnloft 2.55\n";

// Writes an answer to standard output; exit status 1, said so, when it
// cannot be written (a full disk, say).
int Answer(std::string_view text) {
  std::cout << text << std::flush;
  if (std::cout) return 0;
  std::cerr << "pawnloft: cannot write the standard output\n";
  return 1;
}

// The arguments after the program name joined by blanks, as the data
// directory's text.
std::string CommandTail(const std::vector<std::string_view>& arguments) {
  std::string tail;
  for (std::size_t i = 0; i < arguments.size(); ++i) tail += (i == 0 ? "" : " ") + std::string(arguments[i]);
  return tail;
}

int Run(const std::string& commandTail) {
  std::vector<std::string> farewell;
  try {
    platform::TerminalConsole console(platform::EscapeDelayFrom(std::getenv("ESCDELAY")));
    platform::LocalFileSystem files;
    platform::SystemPrinter printer(platform::PrinterTargetFromEnvironment());
    platform::SystemShell shell;
    platform::SystemClock clock;
    platform::Services services{console, files, printer, shell, clock};
    const auto program = std::make_unique<Program>(services);
    farewell = RunPawnloft(*program, Utf8ToCp437(commandTail));
  } catch (const platform::EndRequested& request) {
    return request.ExitStatus();
  } catch (const std::exception& problem) {
    // The terminal is the user's again by now.
    std::cerr << "pawnloft: " << problem.what() << '\n';
    return 1;
  }
  for (const std::string& line : farewell) std::cout << Cp437ToUtf8(line) << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (!arguments.empty()) {
    const std::string_view first = arguments.front();
    if (first == "--help" || first == "-h") return Answer(kHelp);
    if (first == "--version") return Answer(kVersion);
    if (first == "--") {
      arguments.erase(arguments.begin());
    } else if (first.size() > 1 && first[0] == '-') {
      std::cerr << "pawnloft: unknown option " << first << "\nTry 'pawnloft --help' for more information.\n";
      return 2;
    }
  }
  // The program spells every path in code page 437; a directory named with
  // other characters could only be reached under another name.
  const std::string tail = CommandTail(arguments);
  if (Cp437ToUtf8(Utf8ToCp437(tail)) != tail) {
    std::cerr << "pawnloft: the directory " << tail << " has a name with characters outside code page 437\n";
    return 2;
  }
  // Failed writes come back as error numbers instead of ending the program.
  pawnloft::platform::IgnoreWriteSignals();
  return Run(tail);
}
