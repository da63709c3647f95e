#include "platform/terminal_console.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/control_sequence.h"
#include "platform/posix_io.h"

namespace pawnloft::platform {

EndRequested::EndRequested(int signal)
    : std::runtime_error(std::string("ended by signal ") + strsignal(signal)), signal_(signal) {}

TerminalConsole::TerminalConsole(Milliseconds escapeDelay)
    : input_(STDIN_FILENO), output_(STDOUT_FILENO), decoder_(escapeDelay) {
  if (!isatty(input_) || !isatty(output_)) {
    throw TerminalUnavailable("standard input and output must be a terminal");
  }
  // A terminal of another session (a start under setsid) sends the signals
  // of Ctrl+C and Ctrl+Z to that session, not to the program, and the shell
  // escape could not have it either.
  if (tcgetsid(input_) < 0) throw TerminalUnavailable("the terminal must be the controlling terminal of the program");
  // What a terminal that can neither place the cursor nor show colours calls
  // itself (an editor's shell window, say): the screen would be a flood of
  // control codes there.
  if (const char* term = std::getenv("TERM"); term != nullptr && std::string_view(term) == "dumb") {
    throw TerminalUnavailable("this terminal (TERM=dumb) cannot show the screen");
  }
  if (tcgetattr(input_, &saved_) != 0) throw TerminalUnavailable(std::strerror(errno));
  signals_ = std::make_unique<TerminalSignals>(input_, output_, saved_, GiveBackSequence());
  TakeOver();
}

TerminalConsole::~TerminalConsole() {
  GiveBack();
  signals_.reset();
}

void TerminalConsole::Send(std::string_view bytes) const {
  // A terminal that cannot be written to any more is past helping.
  WriteAll(output_, bytes);
}

// The signal handlers are told the terminal is the program's before it is
// changed, and the user's only once it is given back, so that a Ctrl+Z in
// between is noted for later rather than stopping with the terminal raw.
void TerminalConsole::TakeOver() {
  signals_->SetHandedOver(false);
  const termios raw = RawMode(saved_);
  tcsetattr(input_, TCSANOW, &raw);
  Send(TakeOverSequence());
  writer_.Invalidate();
  noticeShownFor_.reset();
  takenOver_ = true;
}

void TerminalConsole::GiveBack() {
  if (!takenOver_) return;
  takenOver_ = false;
  Send(GiveBackSequence());
  // Keys typed ahead are dropped, so that they act neither on the shell nor,
  // later, on the program.  The flush waits for the output to drain; cut
  // short by a signal, the modes are given back without the wait.
  keys_.clear();
  decoder_.Forget();
  if (tcsetattr(input_, TCSAFLUSH, &saved_) != 0) {
    tcflush(input_, TCIFLUSH);
    tcsetattr(input_, TCSANOW, &saved_);
  }
  signals_->SetHandedOver(true);
}

void TerminalConsole::Bell() {
  if (takenOver_) Send("\a");
}

// A terminal without a second screen keeps the program's screen when it is
// given back: what the shell writes then goes below it, not into it.
void TerminalConsole::LeaveCursorAtTheBottom() const {
  if (takenOver_) Send(kCsi + std::to_string(kRows) + ";1H");
}

TerminalSize TerminalConsole::Size() const {
  winsize size{};
  if (ioctl(output_, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_row, size.ws_col};
}

void TerminalConsole::AnswerSignals() {
  SignalNotes notes = signals_->Take();
  if (notes.stop || notes.endSignal != 0) LeaveCursorAtTheBottom();
  // A Ctrl+Z not yet answered when the program was also asked to end (both
  // typed while it waited for a print job) gives way to the end.
  if (notes.stop && notes.endSignal == 0) {
    GiveBack();
    TerminalSignals::StopHere();
    // Continued: the terminal may have been changed meanwhile.
    notes = signals_->Take();
    notes.continued = true;
  }
  if (notes.endSignal != 0) throw EndRequested(notes.endSignal);
  if (notes.continued) TakeOver();
  if (notes.resized) writer_.Invalidate();
}

bool TerminalConsole::Show(const Frame& frame) {
  const TerminalSize size = Size();
  if (!HoldsTheScreen(size)) {
    if (noticeShownFor_ != size) {
      Send(TooSmallNotice(size));
      noticeShownFor_ = size;
      writer_.Invalidate();
    }
    return false;
  }
  noticeShownFor_.reset();
  Send(writer_.Paint(frame));
  return true;
}

void TerminalConsole::AwaitBytes() {
  using std::chrono::steady_clock;
  int timeout = -1;
  if (decoder_.Pending()) {
    const auto waited = std::chrono::duration_cast<Milliseconds>(steady_clock::now() - lastBytes_);
    timeout = static_cast<int>(std::max(Milliseconds(0), decoder_.EscapeDelay() - waited).count());
  }
  pollfd watched[] = {{input_, POLLIN, 0}, {signals_->WakeUpDescriptor(), POLLIN, 0}};
  const int ready = poll(watched, 2, timeout);
  if (ready < 0) {
    if (errno == EINTR) return;
    throw EndRequested(SIGHUP);
  }
  if (ready == 0) {
    for (std::string& key : decoder_.Expire()) keys_.push_back(std::move(key));
    return;
  }
  if (watched[0].revents == 0) return;  // a signal; answered next round

  const std::string bytes = ReadAllWaiting();
  if (bytes.empty()) return;
  const auto now = steady_clock::now();
  const auto since = std::chrono::duration_cast<Milliseconds>(now - lastBytes_);
  lastBytes_ = now;
  for (std::string& key : decoder_.Feed(bytes, since)) keys_.push_back(std::move(key));
}

// All that has come: the bytes of one key arrive together, and read apart on
// a busy host (one by one, or at the edge of a buffer, with keys held down or
// typed ahead) they could come apart over the escape delay.
std::string TerminalConsole::ReadAllWaiting() {
  std::string bytes;
  for (;;) {
    char chunk[256];
    const ssize_t got = read(input_, chunk, sizeof chunk);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return bytes;
    if (got <= 0) throw EndRequested(SIGHUP);  // the terminal has gone
    bytes.append(chunk, static_cast<std::size_t>(got));
    pollfd more = {.fd = input_, .events = POLLIN, .revents = 0};
    if (static_cast<std::size_t>(got) < sizeof chunk || poll(&more, 1, 0) <= 0) return bytes;
  }
}

std::string TerminalConsole::ReadKey(const Frame& frame) {
  for (;;) {
    AnswerSignals();
    const bool shown = Show(frame);
    if (!keys_.empty()) {
      if (shown) {
        std::string key = std::move(keys_.front());
        keys_.pop_front();
        return key;
      }
      keys_.clear();  // typed without seeing the screen
    }
    AwaitBytes();
  }
}

}  // namespace pawnloft::platform
