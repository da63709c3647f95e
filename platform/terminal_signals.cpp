#include "platform/terminal_signals.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include "platform/continue_signal.h"
#include "platform/end_signal.h"
#include "platform/removed_on_crash.h"

namespace pawnloft::platform {
namespace {

// Besides the usual three, the signals whose default is to end the program
// quietly end it as SIGTERM does, with the terminal given back; so do the
// real-time signals (see ForEachNoteSignal), and Ctrl+\'s SIGQUIT and
// SIGXCPU, which others send, though their default is a core dump: taken at
// the next safe point, they leave no game posted to one history file only.
// SIGPROF and SIGVTALRM are left to profilers.
constexpr std::array kNoteSignals = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGXCPU, SIGUSR1,  SIGUSR2,
                                     SIGALRM, SIGPWR,  SIGSTKFLT, SIGIO,   SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};

// The real-time signals are numbered only at run time.
template <typename Each>
void ForEachNoteSignal(Each&& each) {
  for (const int signal : kNoteSignals) each(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) each(signal);
}

// Signals that only others send (Ctrl+\ among them) and that the program
// takes only because their default would end it.  Ignored by whoever
// started the program (a script that traps them away, say), they stay
// ignored: handled, they would end the program against that wish, or give
// the terminal back and carry on without it.
bool LeftAloneWhenIgnored(int signal) {
  constexpr std::array kSentByOthers = {SIGUSR1, SIGUSR2, SIGALRM, SIGPWR, SIGIO, SIGSTKFLT, SIGQUIT, SIGXCPU};
  return std::find(kSentByOthers.begin(), kSentByOthers.end(), signal) != kSentByOthers.end() ||
         (signal >= SIGRTMIN && signal <= SIGRTMAX);
}

// What the handlers see: a signal handler can reach nothing but state at
// file scope.
using Flag = std::atomic<int>;
static_assert(Flag::is_always_lock_free && std::atomic<unsigned>::is_always_lock_free,
              "signal handlers may only use lock-free atomics");

struct HandlerState {
  Flag active = 0;
  Flag handedOver = 0;
  Flag endSignal = 0;
  Flag stop = 0;
  Flag continued = 0;
  std::atomic<unsigned> timesContinued = 0;
  Flag resized = 0;
  Flag fileToRemoveNoted = 0;  // fileToRemove holds a whole path
  int input = -1;
  int output = -1;
  int wakeUp = -1;
  termios saved{};
  char giveBack[64] = {};
  std::size_t giveBackLength = 0;
  char fileToRemove[PATH_MAX] = {};
  struct sigaction previous[NSIG] = {};
};

HandlerState state;

void WakeUp() {
  const char byte = 1;
  // A full pipe already holds a wake-up.
  [[maybe_unused]] const auto written = write(state.wakeUp, &byte, 1);
}

void OnNoteSignal(int signal) {
  const int savedErrno = errno;
  switch (signal) {
    case SIGTSTP:
      state.stop = 1;
      break;
    case SIGCONT:
      state.continued = 1;
      ++state.timesContinued;
      break;
    case SIGWINCH:
      state.resized = 1;
      break;
    default:  // a signal to end the program
      state.endSignal = signal;
      break;
  }
  WakeUp();
  errno = savedErrno;
}

void OnCrashSignal(int signal) {
  if (state.active && !state.handedOver) {
    [[maybe_unused]] const auto written = write(state.output, state.giveBack, state.giveBackLength);
    tcsetattr(state.input, TCSANOW, &state.saved);
  }
  if (state.fileToRemoveNoted) unlink(state.fileToRemove);
  // Whatever handled the signal before (the default: end the program) takes
  // it from here; a crash ends the program even if it was ignored before.
  struct sigaction next = state.previous[signal];
  if (next.sa_handler == SIG_IGN) next.sa_handler = SIG_DFL;
  sigaction(signal, &next, nullptr);
  raise(signal);
}

void TakeWith(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a signal must end the wait for a key.
  action.sa_flags = 0;
  sigaction(signal, &action, nullptr);
}

void Install(int signal, void (*handler)(int)) {
  sigaction(signal, nullptr, &state.previous[signal]);
  if (state.previous[signal].sa_handler == SIG_IGN && LeftAloneWhenIgnored(signal)) return;
  TakeWith(signal, handler);
}

}  // namespace

TerminalSignals::TerminalSignals(int input, int output, const termios& saved, const std::string& giveBack) {
  if (state.active) throw std::logic_error("the terminal's signals are handled already");
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error(std::strerror(errno));
  wakeUpRead_ = UniqueFd(ends[0]);
  wakeUpWrite_ = UniqueFd(ends[1]);

  state.input = input;
  state.output = output;
  state.wakeUp = wakeUpWrite_.Get();
  state.saved = saved;
  state.giveBackLength = std::min(giveBack.size(), sizeof state.giveBack);
  std::memcpy(state.giveBack, giveBack.data(), state.giveBackLength);
  for (Flag* flag : {&state.endSignal, &state.stop, &state.continued, &state.resized, &state.handedOver}) *flag = 0;
  state.active = 1;
  ForEachNoteSignal([](int signal) { Install(signal, OnNoteSignal); });
  for (const int signal : kCrashSignals) Install(signal, OnCrashSignal);
}

TerminalSignals::~TerminalSignals() {
  ForEachNoteSignal([](int signal) { sigaction(signal, &state.previous[signal], nullptr); });
  for (const int signal : kCrashSignals) sigaction(signal, &state.previous[signal], nullptr);
  state.active = 0;
  state.wakeUp = -1;
}

SignalNotes TerminalSignals::Take() {
  char drain[64];
  while (read(wakeUpRead_.Get(), drain, sizeof drain) > 0) {
  }
  SignalNotes notes;
  notes.endSignal = state.endSignal;
  notes.stop = state.stop.exchange(0) != 0;
  notes.continued = state.continued.exchange(0) != 0;
  notes.resized = state.resized.exchange(0) != 0;
  return notes;
}

bool EndSignalPending() { return state.endSignal != 0; }

unsigned TimesContinued() { return state.timesContinued; }

void NoteFileToRemoveOnCrash(const std::string& systemPath) {
  // Unmarked while it is copied, so that a crash meanwhile reads no torn path.
  state.fileToRemoveNoted = 0;
  if (systemPath.size() >= sizeof state.fileToRemove) return;
  std::memcpy(state.fileToRemove, systemPath.c_str(), systemPath.size() + 1);
  state.fileToRemoveNoted = 1;
}

void ForgetFileToRemoveOnCrash() { state.fileToRemoveNoted = 0; }

// Ctrl+Z is taken by the handler while the terminal is the program's.
// While it is the user's, it stops the program as it stops any program, and
// only where the system would stop one: not in a process group that no shell
// could continue (the program started without job control around it).
void TerminalSignals::SetHandedOver(bool handedOver) {
  state.handedOver = handedOver ? 1 : 0;
  TakeWith(SIGTSTP, handedOver ? SIG_DFL : OnNoteSignal);
}

void TerminalSignals::StopHere() {
  struct sigaction ours {};
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(SIGTSTP, &byDefault, &ours);
  raise(SIGTSTP);  // returns once the program is continued
  sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace pawnloft::platform
