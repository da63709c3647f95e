#include "platform/system_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/child_run.h"
#include "support/environment_setting.h"
#include "support/failures.h"
#include "support/temporary_directory.h"

namespace pawnloft::platform {
namespace {

using testing_support::ErrorNumberOf;
using testing_support::FullDevice;
using testing_support::HasEnded;
using testing_support::PollUntil;
using testing_support::TemporaryDirectory;
using Kind = PrinterTarget::Kind;

// Prints each listing as one job and ends it.
void PrintJobs(SystemPrinter& printer, std::initializer_list<std::string_view> jobs) {
  for (const std::string_view job : jobs) {
    printer.Write(job);
    printer.EndJob();
  }
}

void WriteProgram(const TemporaryDirectory& dir, std::string_view relative, std::string_view script) {
  dir.WriteFile(relative, script);
  ::chmod((dir / relative).c_str(), 0755);
}

TEST(PrinterTarget, ComesFromTheSettingOrTheSpoolerOnThePath) {
  const TemporaryDirectory dir;
  WriteProgram(dir, "bin/lp", "#!/bin/sh\n");
  dir.WriteFile("plain/lp", "not a program");
  const std::string withLp = dir / "empty" + ":" + (dir / "bin");
  const std::string withoutLp = dir / "empty" + ":" + (dir / "plain");

  struct Case {
    const char* setting;
    std::string searchPath;
    PrinterTarget expected;
  };
  const Case cases[] = {
      {"/dev/lp0", withLp, {Kind::kFile, "/dev/lp0"}},
      {"listing.prn", withLp, {Kind::kFile, "listing.prn"}},
      {"|lpr -P hall", withLp, {Kind::kCommand, "lpr -P hall"}},
      {"| ", withLp, {Kind::kNone, ""}},
      {"|\t \t", withLp, {Kind::kNone, ""}},
      {nullptr, withLp, {Kind::kSpooler, dir / "bin/lp"}},
      {"", withLp, {Kind::kSpooler, dir / "bin/lp"}},
      {nullptr, withoutLp, {Kind::kNone, ""}},
      {nullptr, "", {Kind::kNone, ""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChoosePrinterTarget(c.setting, c.searchPath), c.expected)
        << (c.setting != nullptr ? c.setting : "(unset)") << " on " << c.searchPath;
  }
}

TEST(SystemPrinter, AppendsEveryJobToTheFile) {
  const TemporaryDirectory dir;
  dir.WriteFile("printer.txt", "earlier\r\n");
  SystemPrinter printer({Kind::kFile, dir / "printer.txt"});
  PrintJobs(printer, {"first\r\n", "second\r\n\f"});
  EXPECT_EQ(dir.ReadFile("printer.txt"), "earlier\r\nfirst\r\nsecond\r\n\f");
}

TEST(SystemPrinter, PipesEveryJobIntoTheCommand) {
  const TemporaryDirectory dir;
  SystemPrinter printer({Kind::kCommand, "cat >> '" + (dir / "spool.txt") + "'"});
  PrintJobs(printer, {"one\r\n", "two\r\n"});
  EXPECT_EQ(dir.ReadFile("spool.txt"), "one\r\ntwo\r\n");
}

TEST(SystemPrinter, HandsJobsToTheSpoolerWithItsMessagesKeptOffTheScreen) {
  const TemporaryDirectory dir;
  WriteProgram(dir, "bin/lp",
               "#!/bin/sh\n"
               "echo 'request id is hall-1'\n"
               "outputs=$(readlink /proc/$$/fd/1 /proc/$$/fd/2)\n"
               "cat >> '" + (dir / "spool.txt") + "'\n"
               "echo \"$outputs\" > '" + (dir / "outputs.txt") + "'\n");
  SystemPrinter printer(ChoosePrinterTarget(nullptr, dir / "bin"));
  PrintJobs(printer, {"roster\r\n\f"});
  EXPECT_EQ(dir.ReadFile("spool.txt"), "roster\r\n\f");
  EXPECT_EQ(dir.ReadFile("outputs.txt"), "/dev/null\n/dev/null\n");
}

// The keys that send signals reach the terminal's process group, ours: a
// job outside it is not stopped or ended by them.  Without a terminal, it
// cannot stop to read one either.
TEST(SystemPrinter, EveryJobLeadsASessionOfItsOwnWithoutTheTerminal) {
  const TemporaryDirectory dir;
  // Each job writes its process id, its group's, its session's and its
  // terminal's number.
  SystemPrinter printer(
      {Kind::kCommand, "cat > /dev/null; cut -d' ' -f1,5,6,7 /proc/$$/stat >> '" + (dir / "ids.txt") + "'"});
  PrintJobs(printer, {"one\r\n", "two\r\n"});
  std::istringstream ids(dir.ReadFile("ids.txt"));
  for (int job = 1; job <= 2; ++job) {
    pid_t process = 0;
    pid_t group = 0;
    pid_t session = 0;
    int terminal = -1;
    ASSERT_TRUE(ids >> process >> group >> session >> terminal) << ids.str();
    EXPECT_EQ(group, process) << "job " << job;
    EXPECT_EQ(session, process) << "job " << job;
    EXPECT_EQ(terminal, 0) << "job " << job;
  }
}

// Without PATH, the spooler is looked for where exec would look, never in
// the current directory.
TEST(PrinterTarget, WithoutAPathTheCurrentDirectoryIsNotSearched) {
  const TemporaryDirectory dir;
  WriteProgram(dir, "lp", "#!/bin/sh\n");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  PrinterTarget target;
  {
    const testing_support::EnvironmentSetting path("PATH", nullptr);
    const testing_support::EnvironmentSetting printer("PAWNLOFT_PRINTER", nullptr);
    target = PrinterTargetFromEnvironment();
  }
  std::filesystem::current_path(before);
  EXPECT_NE(target.where, dir / "lp");
  // The system's own directories, in exec's order.
  PrinterTarget expected;
  for (const char* spooler : {"/bin/lp", "/usr/bin/lp"}) {
    if (::access(spooler, X_OK) == 0) {
      expected = {Kind::kSpooler, spooler};
      break;
    }
  }
  EXPECT_EQ(target, expected) << target.where;
}

// An empty entry of a search path that is set stands for the current
// directory, as it does for exec.
TEST(PrinterTarget, AnEmptyEntryOfThePathIsTheCurrentDirectory) {
  const TemporaryDirectory dir;
  WriteProgram(dir, "lp", "#!/bin/sh\n");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  const std::string elsewhere = dir / "empty";
  std::vector<PrinterTarget> targets;
  for (const std::string& searchPath : {std::string(), ":" + elsewhere, elsewhere + "::" + elsewhere}) {
    targets.push_back(ChoosePrinterTarget(nullptr, searchPath));
  }
  std::filesystem::current_path(before);
  const PrinterTarget found{Kind::kSpooler, "./lp"};
  EXPECT_EQ(targets, (std::vector<PrinterTarget>{found, found, found}));
}

TEST(SystemPrinter, EndsAnOpenJobWhenDropped) {
  const TemporaryDirectory dir;
  {
    SystemPrinter printer({Kind::kCommand, "cat >> '" + (dir / "spool.txt") + "'"});
    printer.Write("unfinished\r\n");
  }
  EXPECT_EQ(dir.ReadFile("spool.txt"), "unfinished\r\n");
}

TEST(SystemPrinter, ReportsDeviceErrors) {
  const TemporaryDirectory dir;
  const std::string lotsOfText(1 << 20, 'x');
  const std::string shortText(3'000, 'x');  // held by the pipe at once
  struct Case {
    const char* what;
    PrinterTarget target;
    std::string_view text;
    int expected;
  };
  const Case cases[] = {
      {"no printer at all", {Kind::kNone, ""}, "x", error::kDeviceFault},
      {"a device that cannot be opened", {Kind::kFile, dir / "missing/lpt1"}, "x", error::kDeviceFault},
      {"a full device", {Kind::kFile, FullDevice()}, "x", error::kOutOfPaper},
      {"a spooler that fails", {Kind::kCommand, "cat > /dev/null; exit 3"}, "x", error::kDeviceIoError},
      {"a spooler killed by a signal", {Kind::kCommand, "cat > /dev/null; kill -9 $$"}, "x", error::kDeviceIoError},
      {"a spooler that stops reading", {Kind::kCommand, "exit 0"}, lotsOfText, error::kDeviceIoError},
      {"a spooler that goes before taking all of a short listing",
       {Kind::kCommand, "dd bs=100 count=1 of=/dev/null status=none"}, shortText, error::kDeviceIoError},
      {"a spooler that cannot be run", {Kind::kSpooler, dir / "missing/lp"}, "x", error::kDeviceFault},
      {"a FIFO nobody reads", {Kind::kFile, dir / "fifo"}, "x", error::kDeviceFault},
  };
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  for (const Case& c : cases) {
    SystemPrinter printer(c.target);
    EXPECT_EQ(ErrorNumberOf([&] { PrintJobs(printer, {c.text}); }), c.expected) << c.what;
  }
}

// A command or FIFO that takes nothing, or a command that does not end once
// it has taken its job, times out; the command is killed with what it
// started in its process group.
TEST(SystemPrinter, TimesOutAndKillsACommandThatDoesNotAnswer) {
  const TemporaryDirectory dir;
  const std::string lotsOfText(1 << 20, 'x');
  struct Case {
    const char* what;
    std::string command;
    std::string_view text;
  };
  // Each command writes its own process id and starts a program that
  // outlives it unless it is killed too, whose process id it writes as well.
  const std::string helper = "echo $$ > '" + (dir / "command") + "'; sleep 60 & echo $! > '" + (dir / "helper") +
                             "'; wait";
  const Case cases[] = {
      {"a command that reads nothing", helper, lotsOfText},
      {"a command that does not end", "cat > /dev/null; " + helper, "x"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir / "command");
    std::filesystem::remove(dir / "helper");
    SystemPrinter printer({Kind::kCommand, c.command}, std::chrono::milliseconds(300));
    EXPECT_EQ(ErrorNumberOf([&] { PrintJobs(printer, {c.text}); }), error::kDeviceTimeout) << c.what;
    // The command has been reaped; what it started ends with it.
    const pid_t command = std::stoi(dir.ReadFile("command"));
    EXPECT_EQ(::waitpid(command, nullptr, WNOHANG), -1) << c.what;
    EXPECT_EQ(errno, ECHILD) << c.what;
    const pid_t helperId = std::stoi(dir.ReadFile("helper"));
    EXPECT_TRUE(PollUntil([&] { return HasEnded(helperId); }, std::chrono::seconds(5))) << c.what;
  }

  // A device that takes nothing: a FIFO whose reader never reads.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  const UniqueFd reader(::open((dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK));
  SystemPrinter printer({Kind::kFile, dir / "fifo"}, std::chrono::milliseconds(300));
  EXPECT_EQ(ErrorNumberOf([&] { PrintJobs(printer, {lotsOfText}); }), error::kDeviceTimeout);
}

// A command that reads slowly but keeps reading is waited for however long
// the job takes: a job that fits the pipe at once, and one that fills it.
TEST(SystemPrinter, ACommandThatKeepsReadingSlowlyIsWaitedFor) {
  const TemporaryDirectory dir;
  struct Case {
    const char* what;
    std::size_t size;
    int chunk;
  };
  const Case cases[] = {
      {"a job the pipe holds", 3'000, 100},
      {"a job larger than the pipe", 100'000, 2'000},
  };
  for (const Case& c : cases) {
    const std::string job(c.size, 'x');
    const std::string out = dir / "spool.txt";
    std::filesystem::remove(out);
    // Takes a chunk every 50 ms, several times the patience in all.
    SystemPrinter printer({Kind::kCommand, "while taken=$(dd bs=" + std::to_string(c.chunk) +
                                               " count=1 status=none | tee -a '" + out +
                                               "' | wc -c); [ \"$taken\" -gt 0 ]; do sleep 0.05; done"},
                          std::chrono::milliseconds(300));
    EXPECT_NO_THROW(PrintJobs(printer, {job})) << c.what;
    EXPECT_EQ(dir.ReadFile("spool.txt"), job) << c.what;
  }
}

// Signals that interrupt the wait (a resized terminal) do not put the
// time-out off.
TEST(SystemPrinter, SignalsDoNotPutTheTimeOutOff) {
  struct sigaction noting {};
  noting.sa_handler = [](int) {};
  sigemptyset(&noting.sa_mask);
  struct sigaction before {};
  ASSERT_EQ(::sigaction(SIGWINCH, &noting, &before), 0);
  const pthread_t waiting = ::pthread_self();
  std::atomic<bool> printing = true;
  std::thread interrupter([&] {
    while (printing) {
      ::pthread_kill(waiting, SIGWINCH);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  // Without its patience kept, the wait would last as long as the command.
  SystemPrinter printer({Kind::kCommand, "exec sleep 5"}, std::chrono::milliseconds(300));
  EXPECT_EQ(ErrorNumberOf([&] { PrintJobs(printer, {std::string(1 << 20, 'x')}); }), error::kDeviceTimeout);
  printing = false;
  interrupter.join();
  ::sigaction(SIGWINCH, &before, nullptr);
}

TEST(SystemPrinter, StartsAFreshJobAfterAFailedOne) {
  const TemporaryDirectory dir;
  const std::string flag = dir / "broken";
  const std::string spool = "cat >> '" + (dir / "spool.txt") + "'";
  struct Case {
    const char* what;
    std::string command;  // fails while the flag file exists
    std::string failedJob;
    int expected;
    std::string spooled;
  };
  const Case cases[] = {
      {"a command that fails", spool + "; test ! -e '" + flag + "'", "lost\r\n", error::kDeviceIoError, "lost\r\n"},
      {"a command that times out before taking its job",
       "if test -e '" + flag + "'; then exec sleep 60; fi; " + spool, std::string(1 << 20, 'x'),
       error::kDeviceTimeout, ""},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir / "spool.txt");
    dir.WriteFile("broken", "");
    SystemPrinter printer({Kind::kCommand, c.command}, std::chrono::milliseconds(300));
    EXPECT_EQ(ErrorNumberOf([&] { PrintJobs(printer, {c.failedJob}); }), c.expected) << c.what;
    std::filesystem::remove(flag);
    PrintJobs(printer, {"kept\r\n"});
    EXPECT_EQ(dir.ReadFile("spool.txt"), c.spooled + "kept\r\n") << c.what;
  }
}

}  // namespace
}  // namespace pawnloft::platform
