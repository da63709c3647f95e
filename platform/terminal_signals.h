// The signals a terminal program must answer.  The handlers only take note
// (and wake the key reader through a pipe); the console acts on the notes
// between keys.  The exception is a crash signal: its handler gives the
// terminal back at once, removes the file noted in platform/removed_on_crash.h
// and lets the signal go on to kill the program.
#pragma once

#include <string>

#include <termios.h>

#include "platform/posix_io.h"

namespace pawnloft::platform {

struct SignalNotes {
  int endSignal = 0;       // the signal that asked the program to end
  bool stop = false;       // Ctrl+Z (SIGTSTP)
  bool continued = false;  // SIGCONT after a stop of any kind
  bool resized = false;    // SIGWINCH
};

// Installs the handlers for as long as it lives; one at a time.
class TerminalSignals {
 public:
  // The terminal is as the user had it once `giveBack` is written to
  // `output` and `input` is set to the modes `saved`.
  TerminalSignals(int input, int output, const termios& saved, const std::string& giveBack);
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // Becomes readable when a signal has come in.
  int WakeUpDescriptor() const { return wakeUpRead_.Get(); }
  // What came in since the last call.
  SignalNotes Take();

  // While another program (the shell) has the terminal, a crash restores
  // nothing and Ctrl+Z stops this program as well.
  void SetHandedOver(bool handedOver);

  // Stops the program as Ctrl+Z does, until it is continued.
  static void StopHere();

 private:
  UniqueFd wakeUpRead_;
  UniqueFd wakeUpWrite_;
};

}  // namespace pawnloft::platform
