// The built program in a real terminal: a detached tmux session of its own
// (its own server socket), typed into with send-keys and read with
// capture-pane.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/ansi_screen.h"

namespace pawnloft::testing_support {

struct TmuxOptions {
  int columns = 80;
  int rows = 25;
  // Off: the terminal ignores the switch to a second screen, as the Linux
  // console and the old DEC terminals do.
  bool secondScreen = true;
  // Variables set for the command, TERM among them.
  std::vector<std::pair<std::string, std::string>> environment;
};

class TmuxSession {
 public:
  // Runs `command` (words, not shell text) in a new session; the pane stays
  // readable after the command ends.
  TmuxSession(const std::vector<std::string>& command, const TmuxOptions& options);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys by their tmux names ("Down", "BTab", "C-c", "Enter", "q").
  void SendKeys(const std::vector<std::string>& keys);
  // Each character as typed.
  void Type(std::string_view text);
  void Resize(int columns, int rows);

  // The rows of the pane as UTF-8 text, trailing blanks removed.
  std::vector<std::string> Rows();
  // The pane with its colours.
  AnsiScreen Screen();
  // A tmux format of the pane, e.g. "#{alternate_on}".
  std::string Format(const std::string& format);

  int PanePid();

  // Polls until `condition` holds; false after `timeout`.
  bool WaitUntil(const std::function<bool()>& condition,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Row `row` (counted from 1) shows `text` from column `column` on.
  bool WaitForText(int row, int column, std::string_view text);
  // Some row of the pane is exactly `text` (after trailing blanks).
  bool WaitForRow(std::string_view text);

  // Everything the pane shows, for failure messages.
  std::string Dump();

 private:
  std::string Tmux(std::vector<std::string> arguments);

  std::string socket_;
  int rows_;
  int columns_;
};

// Row `row` (from 1) of `rows` from column `column` on, by characters; empty
// when the row is shorter.
std::string RowFrom(const std::vector<std::string>& rows, int row, int column);

}  // namespace pawnloft::testing_support
