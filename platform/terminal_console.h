// The console on a real terminal: the frame is shown with the frame writer,
// keys come through the key decoder.  The terminal is given back as the user
// had it on every way out of the program.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <termios.h>

#include "platform/console.h"
#include "platform/frame_writer.h"
#include "platform/key_decoder.h"
#include "platform/terminal_setup.h"
#include "platform/terminal_signals.h"

namespace pawnloft::platform {

// Standard input and output are not a terminal.
class TerminalUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A signal (SIGINT, SIGTERM, SIGHUP and the like) asked the program to end
// (a terminal that went away counts as SIGHUP).  ReadKey throws it; the club
// file is safe, since it is only ever replaced whole.
class EndRequested : public std::runtime_error {
 public:
  explicit EndRequested(int signal);
  // The status a shell reports for a program ended by the signal.
  int ExitStatus() const { return 128 + signal_; }

 private:
  int signal_;
};

class TerminalConsole final : public Console {
 public:
  // Takes over the terminal of standard input and output; throws
  // TerminalUnavailable when they are none.
  explicit TerminalConsole(Milliseconds escapeDelay);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  std::string ReadKey(const Frame& frame) override;
  void Present(const Frame& frame) override { Show(frame); }
  void Bell() override;
  void Suspend() override { GiveBack(); }
  void Resume() override { TakeOver(); }

 private:
  void TakeOver();
  void GiveBack();
  void LeaveCursorAtTheBottom() const;
  void Send(std::string_view bytes) const;
  void AnswerSignals();
  // False while the terminal is too small to show the frame.
  bool Show(const Frame& frame);
  void AwaitBytes();
  std::string ReadAllWaiting();
  TerminalSize Size() const;

  int input_;
  int output_;
  termios saved_{};
  std::unique_ptr<TerminalSignals> signals_;
  FrameWriter writer_;
  KeyDecoder decoder_;
  std::deque<std::string> keys_;
  bool takenOver_ = false;
  std::optional<TerminalSize> noticeShownFor_;
  std::chrono::steady_clock::time_point lastBytes_;
};

}  // namespace pawnloft::platform
