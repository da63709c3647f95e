/*
 * Runs a program on the far side of a pseudo-terminal and exchanges bytes with it. The constructor
 * prepares the terminal, then forks: the child attaches itself and execs, while the parent keeps
 * the master end for typing and reading. Start and last-output times are recorded along the way,
 * and the destructor ends and reaps the child.
 */
#include "support/pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace pawnloft::bench {
namespace {

constexpr unsigned short kRows = 25;
constexpr unsigned short kColumns = 80;

// In the child, between fork and exec.
[[noreturn]] void BecomeProgram(const char* terminal, std::vector<char*>& argv, const std::string& directory,
                                const std::string& term) {
  ::setsid();
  // setsid comes first because only a session leader without a controlling terminal can acquire
  // one by opening it.
  const int slave = ::open(terminal, O_RDWR);  // the session's controlling terminal from now on
  // _exit skips the static destructors and stdio buffers copied from the parent, which would
  // otherwise take effect twice.
  if (slave < 0 || ::chdir(directory.c_str()) != 0) ::_exit(126);
  ::dup2(slave, STDIN_FILENO);
  ::dup2(slave, STDOUT_FILENO);
  ::dup2(slave, STDERR_FILENO);
  if (slave > STDERR_FILENO) ::close(slave);
  ::setenv("TERM", term.c_str(), 1);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

}  // namespace

PtyProgram::PtyProgram(const std::vector<std::string>& arguments, const std::string& directory,
                       const std::string& term) {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    throw std::runtime_error("cannot open a pseudo-terminal");
  }
  // Set before the fork, so the program finds this size on its first query.
  const winsize size{kRows, kColumns, 0, 0};
  ::ioctl(master_, TIOCSWINSZ, &size);
  const std::string terminal = ::ptsname(master_);

  std::vector<std::string> words = arguments;
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // Taken before the fork, so a start-up time measured from here includes fork and exec.
  started_ = lastOutput_ = Clock::now();
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("cannot start the program");
  if (pid_ == 0) BecomeProgram(terminal.c_str(), argv, directory, term);
}

PtyProgram::~PtyProgram() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    // Its farewell must be read, or it may wait on a full terminal.
    ReadUntilQuiet(std::chrono::milliseconds(50), std::chrono::seconds(2));
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  ::close(master_);
}

void PtyProgram::Type(std::string_view bytes) {
  // A write may take only part of the bytes, so the loop sends the rest; empty input writes
  // nothing.
  while (!bytes.empty()) {
    const ssize_t written = ::write(master_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw std::runtime_error("cannot type into the pseudo-terminal");
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string PtyProgram::ReadUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  std::string out;
  const Clock::time_point end = Clock::now() + limit;
  for (;;) {
    const Clock::time_point now = Clock::now();
    if (now >= end) return out;
    // Each read restarts the quiet wait, but the limit caps it: with 300 ms quiet and 100 ms left,
    // poll waits 100 ms.
    const auto wait = std::min(quiet, duration_cast<milliseconds>(end - now));
    pollfd watched{master_, POLLIN, 0};
    const int ready = ::poll(&watched, 1, static_cast<int>(wait.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return out;
    char bytes[4096];
    const ssize_t got = ::read(master_, bytes, sizeof bytes);
    if (got <= 0) return out;  // EIO: the program has closed the terminal
    // Stamped at the read, so LastOutput leaves out the quiet wait that follows.
    lastOutput_ = Clock::now();
    out.append(bytes, static_cast<std::size_t>(got));
  }
}

const char* ProgramPath() { return PAWNLOFT_EXECUTABLE; }

long PeakKiBOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    // A process that has ended but is not yet reaped has no such line, which gives 0.
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

}  // namespace pawnloft::bench
