/*
 * Runs a command in a private tmux server and lets a test type into it and read what its pane
 * shows. Each operation is a separate run of the tmux client against the session's socket, and a
 * failing run throws. Reading takes a snapshot of the pane as it is at that moment, so a test
 * waits for an expected text by polling before it relies on the screen.
 */
#include "support/tmux_session.h"

#include <unistd.h>

#include <atomic>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/child_run.h"

namespace pawnloft::testing_support {
namespace {

// Runs tmux with `arguments` and returns what it wrote to its output.
std::string RunTmux(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "tmux");
  const ProgramRun run = RunProgram(arguments);
  if (run.exitStatus != 0) {
    std::string words;
    for (const std::string& argument : arguments) words += " " + argument;
    throw std::runtime_error("failed:" + words + ": " + run.errors);
  }
  return run.output;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string UniqueSocketName() {
  static std::atomic<int> sessions = 0;
  // The process id keeps test programs running side by side apart, and the counter does so for
  // sessions within one of them.
  return "pawnloft-test-" + std::to_string(getpid()) + "-" + std::to_string(sessions++);
}

// The characters (not bytes) of a UTF-8 text.
std::vector<std::string> Characters(std::string_view text) {
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < text.size();) {
    // Starting from one byte guarantees progress even on a stray continuation byte. The bytes C3
    // A9 make one character, because A9 masked with C0 is 80.
    std::size_t length = 1;
    while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) ++length;
    characters.emplace_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

}  // namespace

std::string RowFrom(const std::vector<std::string>& rows, int row, int column) {
  if (row < 1 || row > static_cast<int>(rows.size())) return "";
  const std::vector<std::string> characters = Characters(rows[static_cast<std::size_t>(row - 1)]);
  std::string text;
  for (std::size_t i = static_cast<std::size_t>(column - 1); i < characters.size(); ++i) text += characters[i];
  return text;
}

TmuxSession::TmuxSession(const std::vector<std::string>& command, const TmuxOptions& options)
    : socket_(UniqueSocketName()), rows_(options.rows), columns_(options.columns) {
  // A single invocation sets the options before the session starts, so even a command that ends at
  // once leaves its pane readable. The null configuration keeps the user's own settings out, and
  // without a status line the pane has all the rows asked for. The command goes through env, which
  // sets the variables for it.
  std::vector<std::string> arguments = {"-L", socket_, "-f", "/dev/null", "start-server", ";",
                                        "set-option", "-g", "remain-on-exit", "on", ";",
                                        "set-option", "-g", "status", "off", ";",
                                        "set-option", "-gw", "alternate-screen", options.secondScreen ? "on" : "off", ";",
                                        "new-session", "-d", "-x", std::to_string(options.columns),
                                        "-y", std::to_string(options.rows), "env"};
  for (const auto& [name, value] : options.environment) arguments.push_back(name + "=" + value);
  arguments.insert(arguments.end(), command.begin(), command.end());
  Tmux(arguments);
}

TmuxSession::~TmuxSession() {
  try {
    Tmux({"kill-server"});
  } catch (const std::exception&) {
    // Nothing left to end.
  }
}

std::string TmuxSession::Tmux(std::vector<std::string> arguments) {
  // The constructor passes its own -L; other calls get it here, so that they reach this server and
  // not the user's default one.
  if (arguments.empty() || arguments[0] != "-L") arguments.insert(arguments.begin(), {"-L", socket_});
  return RunTmux(arguments);
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", "0"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  Tmux(arguments);
}

// With -l tmux looks up no key names: "Enter" is typed as five letters, where SendKeys would press
// the key.
void TmuxSession::Type(std::string_view text) { Tmux({"send-keys", "-t", "0", "-l", std::string(text)}); }

void TmuxSession::Resize(int columns, int rows) {
  // Screen sizes its model by these members, so they have to follow the pane.
  rows_ = rows;
  columns_ = columns;
  Tmux({"resize-window", "-t", "0", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::vector<std::string> TmuxSession::Rows() {
  std::vector<std::string> rows = Lines(Tmux({"capture-pane", "-p", "-t", "0"}));
  // In a row of blanks alone nothing is found, and npos + 1 wraps to 0, which erases the whole
  // row.
  for (std::string& row : rows) row.erase(row.find_last_not_of(' ') + 1);
  return rows;
}

AnsiScreen TmuxSession::Screen() {
  const std::vector<std::string> lines = Lines(Tmux({"capture-pane", "-p", "-e", "-t", "0"}));
  AnsiScreen screen(rows_, columns_);
  for (std::size_t row = 0; row < lines.size() && row < static_cast<std::size_t>(rows_); ++row) {
    // The captured lines have lost their line ends, so each is placed by a cursor move: index 2
    // sends ESC[3H, the start of the third row.
    screen.Feed("\x1b[" + std::to_string(row + 1) + "H");
    screen.Feed(lines[row]);
  }
  return screen;
}

std::string TmuxSession::Format(const std::string& format) {
  std::string value = Tmux({"display-message", "-p", "-t", "0", format});
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

int TmuxSession::PanePid() { return std::stoi(Format("#{pane_pid}")); }

bool TmuxSession::WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  return PollUntil(condition, timeout);
}

bool TmuxSession::WaitForText(int row, int column, std::string_view text) {
  return WaitUntil([&] { return RowFrom(Rows(), row, column).starts_with(text); });
}

bool TmuxSession::WaitForRow(std::string_view text) {
  return WaitUntil([&] {
    for (const std::string& row : Rows()) {
      // Rows has already dropped trailing blanks, so a `text` that ends in one can never match.
      if (row == text) return true;
    }
    return false;
  });
}

std::string TmuxSession::Dump() {
  std::string dump;
  for (const std::string& row : Rows()) dump += row + "\n";
  return dump;
}

}  // namespace pawnloft::testing_support
