#include "support/pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace pawnloft::testing_support {
namespace {

constexpr unsigned short kRows = 25;
constexpr unsigned short kColumns = 80;

// The environment of this process with `settings` in place of the
// variables they name.
std::vector<std::string> EnvironmentWith(const PtyProgram::Settings& settings) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    const auto named = [&text](const auto& setting) { return text.starts_with(setting.first + "="); };
    if (std::none_of(settings.begin(), settings.end(), named)) entries.emplace_back(text);
  }
  for (const auto& [name, value] : settings) entries.push_back(name + "=" + value);
  return entries;
}

// What execve takes: pointers to `words`, then a null pointer.
std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// In the child, between fork and exec: everything it needs is made before the
// fork, so only system calls are left here.
[[noreturn]] void BecomeProgram(const char* terminal, char* const argv[], char* const envp[], const char* directory) {
  ::setsid();
  const int slave = ::open(terminal, O_RDWR);  // the session's controlling terminal from now on
  if (slave < 0 || ::chdir(directory) != 0) ::_exit(126);
  ::dup2(slave, STDIN_FILENO);
  ::dup2(slave, STDOUT_FILENO);
  ::dup2(slave, STDERR_FILENO);
  if (slave > STDERR_FILENO) ::close(slave);
  ::execve(argv[0], argv, envp);
  ::_exit(127);
}

}  // namespace

PtyProgram::PtyProgram(const std::vector<std::string>& arguments, const std::string& directory,
                       const Settings& settings)
    : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
  if (!master_ || ::grantpt(master_.Get()) != 0 || ::unlockpt(master_.Get()) != 0) {
    throw std::runtime_error("cannot open a pseudo-terminal");
  }
  const winsize size{kRows, kColumns, 0, 0};
  ::ioctl(master_.Get(), TIOCSWINSZ, &size);
  const std::string terminal = ::ptsname(master_.Get());

  std::vector<std::string> words = arguments;
  const std::vector<char*> argv = Pointers(words);
  std::vector<std::string> environment = EnvironmentWith(settings);
  const std::vector<char*> envp = Pointers(environment);

  started_ = lastOutput_ = Clock::now();
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("cannot start the program");
  if (pid_ == 0) BecomeProgram(terminal.c_str(), argv.data(), envp.data(), directory.c_str());
}

PtyProgram::~PtyProgram() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::kill(pid_, SIGCONT);  // a stopped program takes its SIGTERM only when continued
    // Its farewell must be read, or it may wait on a full terminal.
    ReadUntilQuiet(std::chrono::milliseconds(50), std::chrono::seconds(2));
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

void PtyProgram::Type(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(master_.Get(), bytes.data(), bytes.size());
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
    const auto wait = std::min(quiet, duration_cast<milliseconds>(end - now));
    pollfd watched{master_.Get(), POLLIN, 0};
    const int ready = ::poll(&watched, 1, static_cast<int>(wait.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return out;
    char bytes[4096];
    const ssize_t got = ::read(master_.Get(), bytes, sizeof bytes);
    if (got <= 0) return out;  // EIO: the program has closed the terminal
    lastOutput_ = Clock::now();
    out.append(bytes, static_cast<std::size_t>(got));
  }
}

}  // namespace pawnloft::testing_support
