// The built program in a real terminal (tmux): what it draws, the keys it
// understands, and the terminal it leaves behind on every way out.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/cp437.h"
#include "support/ansi_screen.h"
#include "support/child_run.h"
#include "support/report_lines.h"
#include "support/scenario.h"
#include "support/screen_text.h"
#include "support/temporary_directory.h"
#include "support/tmux_session.h"

namespace pawnloft::testing_support {
namespace {

const std::string kClubFile =
    "Riverside Chess Club\r\n03-14-2026\r\n 1 \r\n"
    "Alice Smith\r\nA1\r\n1 Main St\r\nTown, ST\r\n 1500 \r\n 3 \r\n 5 \r\n 0 \r\n 0 \r\n 0 \r\n";

const std::string kTitle = "PAWNLOFT.EXE    Version 2.55";

// A row as the terminal shows it, trailing blanks dropped, from CP437 text.
std::string Shown(const std::string& cp437) {
  std::string row = Cp437ToUtf8(cp437);
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// The program ("$0" on "$1"), then whether the terminal edits lines again and
// how the program ended.
const std::string kRunAndReport =
    "\"$0\" \"$1\"; status=$?; "
    "stty -a | grep -q ' icanon' && echo 'line editing on'; "
    "echo \"exit status $status\"; exec sleep 3600";

// Under a shell with job control: the program is stopped by Ctrl+Z; the
// shell tells whether the terminal edits lines again, waits at the gate in
// $STOP_GATE until the test lets it through, and `fg` takes the program up
// again.
const std::string kStopAndContinue =
    "set -m; \"$0\" \"$1\"; status=$?; "
    "stty -a | grep -q ' icanon' && echo 'line editing on'; echo \"stopped: $status\"; "
    "read -r _ < \"$STOP_GATE\"; fg >/dev/null; echo \"ended: $?\"; exec sleep 3600";

using Environment = std::vector<std::pair<std::string, std::string>>;

// Whether the process's group is the one its terminal sends keys to.
bool HasTheTerminal(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  std::istringstream fields(line.substr(line.rfind(')') + 1));
  std::string state;
  int parent = 0, group = 0, session = 0, terminal = 0, terminalGroup = 0;
  fields >> state >> parent >> group >> session >> terminal >> terminalGroup;
  return group > 0 && group == terminalGroup;
}

// The system call the process waits in, as the kernel tells it: its number
// (-1 when it runs) and its first arguments, which the kernel writes in hex.
struct SystemCall {
  long number = -1;
  unsigned long arguments[2] = {};
};

SystemCall SystemCallOf(int pid) {
  std::ifstream text("/proc/" + std::to_string(pid) + "/syscall");
  SystemCall call;
  // A process that runs shows "running", which would be read as 0, the
  // number of read(2).
  if (!(text >> call.number)) return {};
  text >> std::hex >> call.arguments[0] >> call.arguments[1];
  return call;
}

bool InSystemCall(int pid, long number) { return SystemCallOf(pid).number == number; }

// The bytes the process has read so far, from files, pipes and terminals.
long long BytesRead(int pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string name;
  long long count = 0;
  while (io >> name >> count) {
    if (name == "rchar:") return count;
  }
  return -1;
}

// Whether the program waits for a key: it polls the terminal and its
// wake-up pipe.
bool WaitsForAKey(int pid) {
  const SystemCall call = SystemCallOf(pid);
  return call.number == SYS_poll && call.arguments[1] == 2;
}

bool HoldsAProcessDescriptor(int pid) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    if (std::filesystem::read_symlink(entry.path(), error) == "anon_inode:[pidfd]") return true;
  }
  return false;
}

// Whether the program waits for a print job to end: it then holds the job's
// process descriptor and sleeps in poll.
bool WaitsForAPrintJob(int pid) { return InSystemCall(pid, SYS_poll) && HoldsAProcessDescriptor(pid); }

// Whether the program waits for a print job to take what is in its pipe: it
// then polls that one descriptor, where the wait for a key polls two.
bool WaitsForAPrintJobToTakeItsListing(int pid) {
  const SystemCall call = SystemCallOf(pid);
  return call.number == SYS_poll && call.arguments[1] == 1 && !HoldsAProcessDescriptor(pid);
}

// A FIFO that holds up whoever reads it until the test lets them through.
class Gate {
 public:
  Gate() { mkfifo(Path().c_str(), 0600); }
  // A test that failed half way leaves no one waiting.
  ~Gate() { Pass(); }
  Gate(const Gate&) = delete;
  Gate& operator=(const Gate&) = delete;

  std::string Path() const { return directory_ / "gate"; }
  // True when someone was waiting: opened and closed, the gate gives its
  // reader an end of file.
  bool Pass() const {
    const int gate = open(Path().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (gate < 0) return false;
    close(gate);
    return true;
  }

 private:
  TemporaryDirectory directory_;
};

// A print command that takes the listing into printed.txt, then waits at a
// gate until the test lets it through, and at its end writes done.txt.
class WaitingPrintJob {
 public:
  // The job takes its listing and then waits at the gate, or waits at the
  // gate before it takes anything.
  enum class Order { kTakeThenWait, kWaitThenTake };
  explicit WaitingPrintJob(Order order = Order::kTakeThenWait) : order_(order) {}

  std::string Setting() const {
    const std::string take = "cat > '" + (spool_ / "printed.txt") + "'";
    const std::string wait = "cat '" + gate_.Path() + "'";
    return "|" + (order_ == Order::kTakeThenWait ? take + "; " + wait : wait + "; " + take) + "; echo done > '" +
           (spool_ / "done.txt") + "'";
  }
  bool PassGate() const { return gate_.Pass(); }
  bool Done() const { return spool_.Exists("done.txt"); }
  std::string Printed() const { return spool_.ReadFile("printed.txt"); }

 private:
  Order order_;
  TemporaryDirectory spool_;
  Gate gate_;
};

// Member 1 of kClubFile on the roster, as the printer gets it.
const std::string kPrintedRoster = Lines({AtColumns({{15, "Alice Smith"}, {50, "ID = A1"}}),
                                          kZoneIndent + "1 Main St", kZoneIndent + "Town, ST"});

class Terminal : public ::testing::Test {
 protected:
  Terminal() { data_.WriteFile("pawnloft.dat", kClubFile); }

  // The directory as the program shows it: in capitals, as typed.
  std::string DirectoryText() const {
    std::string text = data_.Path().string() + "/";
    for (char& c : text) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
  }

  // Runs the program under bash, which afterwards tells how the program ended
  // and whether the terminal edits lines again, then waits.
  // `traps` is what the shell sets before it starts the program: trapped
  // signals come to the program with their default action, ignored ones
  // ignored.
  void Start(TmuxOptions options = {}, const std::string& traps = "trap : INT QUIT; ") {
    options.environment.insert(options.environment.begin(), {{"TERM", "xterm-256color"}, {"ESCDELAY", "100"}});
    const std::string script = traps + "ulimit -c 0; " + kRunAndReport;
    session_ = std::make_unique<TmuxSession>(
        std::vector<std::string>{"bash", "--norc", "-c", script, PAWNLOFT_EXECUTABLE, data_.Path().string() + "/"},
        options);
  }

  // Runs the program under a shell with job control, so that Ctrl+Z can stop
  // it; the program leads a process group of its own there.
  void StartUnderJobControl(const std::string& script, Environment environment = {}) {
    environment.insert(environment.begin(), {{"TERM", "xterm-256color"}, {"STOP_GATE", stopGate_.Path()}});
    session_ = std::make_unique<TmuxSession>(
        std::vector<std::string>{"bash", "--norc", "-c", script, PAWNLOFT_EXECUTABLE, data_.Path().string() + "/"},
        TmuxOptions{.environment = environment});
  }

  // The program's process group, which the terminal sends the signals of its
  // keys and of a hang-up to; 0 unless the program leads it.
  int ProgramGroup() {
    const int program = ProgramPid();
    return program > 1 && getpgid(program) == program ? program : 0;
  }

  // From the main menu, member 1's roster to the printer; true once the
  // program waits for the print job.
  bool PrintTheRosterOfMemberOne() {
    for (const std::string key : {"l", "m", "1", "Enter", "p"}) session_->SendKeys({key});
    const int program = ProgramPid();
    return session_->WaitUntil([program] { return WaitsForAPrintJob(program); });
  }

  // The process id of the program, the child of the shell in the pane.
  int ProgramPid() { return FirstChildOf(session_->PanePid()); }

  static int FirstChildOf(int parent) {
    const std::string id = std::to_string(parent);
    std::ifstream children("/proc/" + id + "/task/" + id + "/children");
    int pid = 0;
    children >> pid;
    return pid;
  }

  // Waits for the program to end; its exit status, or -1 when it does not.
  int AwaitExitStatus() {
    int status = -1;
    session_->WaitUntil([&] {
      for (const std::string& row : session_->Rows()) {
        if (row.starts_with("exit status ")) status = std::stoi(row.substr(12));
      }
      return status >= 0;
    });
    return status;
  }

  std::vector<std::string> WelcomeRows(const std::string& datePrompt = ">") const {
    return {
        Shown(Overlay(BoxTop(1, 80), 20, "Welcome to " + kTitle)),
        Shown(Overlay(BoxMiddle(1, 80), 10, "Directory = " + DirectoryText())),
        Shown(Overlay(BoxMiddle(1, 80), 10, "Club = Riverside Chess Club")),
        Shown(Overlay(BoxMiddle(1, 80), 9, datePrompt + "Date = 03-14-2026")),
        Shown(BoxBottom(1, 80)),
    };
  }

  std::vector<std::string> MainMenuRows() const {
    const std::vector<std::string> items = {"(Q)uit", "(I)nitialize date", "(S)ave club data", "(R)ecall club data",
                                            "(B)ackup club data", "(J)ump to DOS", "(E)ditor",
                                            "(A)lphabetize/sort members", "(D)isplay statistics",
                                            "(P)layer's records", "(L)ist roster", "(C)alculator"};
    std::vector<std::string> rows = {Shown(Overlay(BoxTop(1, 40), 17, "Main menu"))};
    for (const std::string& item : items) rows.push_back(Shown(Overlay(BoxMiddle(1, 40), 10, item)));
    rows.push_back(Shown(BoxBottom(1, 40)));
    return rows;
  }

  bool ShowsWelcomeFrame() {
    return session_->WaitUntil([&] {
      const std::vector<std::string> rows = session_->Rows();
      return rows.size() >= 5 && std::vector<std::string>(rows.begin(), rows.begin() + 5) == WelcomeRows();
    });
  }

  // "Jump to DOS" from the main menu, until the shell has the terminal.
  // The screen is given back before the keys typed ahead are dropped, and
  // the shell starts after that: a command typed before the shell runs may
  // be dropped with them.
  void JumpToTheShell() {
    session_->SendKeys({"j"});
    ASSERT_TRUE(session_->WaitUntil([&] { return session_->Format("#{alternate_on}") == "0"; })) << session_->Dump();
    ASSERT_TRUE(session_->WaitUntil([&] { return FirstChildOf(ProgramPid()) > 1; })) << session_->Dump();
  }

  // The prompt of /bin/sh, alone on row `row`.
  bool ShowsShellPrompt(int row) {
    return session_->WaitUntil([&] {
      const std::vector<std::string> rows = session_->Rows();
      const auto index = static_cast<std::size_t>(row - 1);
      return rows.size() > index && (rows[index] == "#" || rows[index] == "$");
    });
  }

  // A command line typed at the shell.
  void RunInTheShell(const std::string& command) {
    session_->Type(command);
    session_->SendKeys({"Enter"});
  }

  // The shell's "exit", and back at the welcome frame.
  void LeaveTheShell() {
    RunInTheShell("exit");
    ASSERT_TRUE(ShowsWelcomeFrame()) << session_->Dump();
  }

  // Quit in the main menu, and Yes to the question.
  void QuitAndConfirm() {
    session_->SendKeys({"q"});
    ASSERT_TRUE(session_->WaitForText(16, 13, "Exit " + kTitle + " (Yes/<N>o)")) << session_->Dump();
    session_->SendKeys({"y"});
  }

  // Past the date prompt to the main menu.
  void OpenMainMenu() {
    ASSERT_TRUE(ShowsWelcomeFrame()) << session_->Dump();
    session_->SendKeys({"Enter"});
    ASSERT_TRUE(session_->WaitForText(6, 17, "Main menu")) << session_->Dump();
  }

  // Under kStopAndContinue, after `setup`: the shell escape into the shell
  // script `script`, which does no job control and so shares the program's
  // process group.
  void JumpToAShellWithoutJobControl(const TemporaryDirectory& dir, const std::string& script,
                                     const std::string& setup = "") {
    dir.WriteFile("shell", "#!/bin/sh\n" + script);
    ASSERT_EQ(chmod((dir.Path() / "shell").c_str(), 0755), 0);
    StartUnderJobControl(setup + kStopAndContinue, {{"SHELL", (dir.Path() / "shell").string()}});
    OpenMainMenu();
    JumpToTheShell();
  }

  // Under kStopAndContinue: once the program has stopped, the terminal is
  // the shell's again; then the shell is let through to `fg`.
  void ExpectStoppedAndContinue() {
    ASSERT_TRUE(session_->WaitForRow("stopped: " + std::to_string(128 + SIGTSTP))) << session_->Dump();
    ExpectTerminalGivenBack();
    ASSERT_TRUE(session_->WaitUntil([&] { return stopGate_.Pass(); })) << session_->Dump();
  }

  // After the program ended the terminal is as the shell had it: its own
  // screen, the cursor shown, auto-wrap on and line editing on.
  void ExpectTerminalGivenBack() {
    EXPECT_EQ(session_->Format("#{alternate_on} #{cursor_flag} #{wrap_flag}"), "0 1 1");
    const std::vector<std::string> rows = session_->Rows();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "line editing on"), rows.end()) << session_->Dump();
    for (const std::string& row : rows) EXPECT_EQ(row.find("Main menu"), std::string::npos) << row;
  }

  // After Quit: the program ended with status 0 and left its farewell lines
  // at the top of the shell's screen, the terminal given back.
  void ExpectFarewellOnTheUsersScreen() {
    EXPECT_EQ(AwaitExitStatus(), 0) << session_->Dump();
    const std::vector<std::string> rows = session_->Rows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], std::string(14, ' ') + "Thank you for using " + kTitle);
    EXPECT_EQ(rows[1], std::string(14, ' ') + "   Written by 01/10/89      Club Volunteer");
    ExpectTerminalGivenBack();
  }

  // Where kStopAndContinue waits before `fg`.
  Gate stopGate_;
  TemporaryDirectory data_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(Terminal, WelcomeFrameAndMainMenuDrawAtTheirPlacesWhateverTheTerm) {
  for (const std::string term : {"xterm-256color", "screen"}) {
    SCOPED_TRACE(term);
    Start({.environment = {{"TERM", term}}});
    ASSERT_TRUE(ShowsWelcomeFrame()) << session_->Dump();
    EXPECT_EQ(session_->Format("#{alternate_on} #{cursor_y} #{cursor_x}"), "1 3 26");  // behind the date
    const AnsiScreen welcome = session_->Screen();
    EXPECT_EQ(welcome.At(1, 1), (AnsiCell{"╔", AnsiColourOf(14), AnsiColourOf(1)}));
    EXPECT_EQ(welcome.At(2, 10), (AnsiCell{"D", AnsiColourOf(14), AnsiColourOf(1)}));
    EXPECT_EQ(welcome.At(2, 5), (AnsiCell{" ", AnsiColourOf(14), AnsiColourOf(1)}));

    session_->SendKeys({"Enter"});
    ASSERT_TRUE(session_->WaitForText(6, 17, "Main menu")) << session_->Dump();
    const std::vector<std::string> rows = session_->Rows();
    ASSERT_GE(rows.size(), 19u);
    std::vector<std::string> expected = WelcomeRows(" ");
    for (const std::string& row : MainMenuRows()) expected.push_back(row);
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 19), expected);
    for (std::size_t row = 19; row < rows.size(); ++row) EXPECT_EQ(rows[row], "") << row + 1;
    const AnsiScreen menu = session_->Screen();
    EXPECT_EQ(menu.At(7, 11), (AnsiCell{"Q", AnsiColourOf(2), AnsiColourOf(4)}));  // highlighted
    EXPECT_EQ(menu.At(8, 11), (AnsiCell{"I", AnsiColourOf(4), AnsiColourOf(2)}));
    EXPECT_EQ(menu.At(19, 40), (AnsiCell{"╝", AnsiColourOf(4), AnsiColourOf(2)}));
    session_.reset();
  }
}

// The paging keys of the member list, as each TERM's terminal sends them: a
// page opened from its start goes up a page, and then the key moves on from
// the first member not shown (17 to 47 of 100).  The list fills the screen
// down to its bottom-right cell, and nothing scrolls.
TEST_F(Terminal, TheEditingKeysPageTheMemberListWhateverTheTerm) {
  data_.WriteFile("pawnloft.dat", ClubFileBytes("Riverside Chess Club", "03-14-2026", NumberedMembers(100)));
  struct Case {
    std::string key;
    std::string firstEntry;
  };
  const Case cases[] = {{"Up", "  18 ) Member 018"}, {"PPage", "  33 ) Member 033"}, {"Down", "  16 ) Member 016"},
                        {"NPage", "   1 ) Member 001"}, {"IC", "  17 ) Member 017"},  {"Home", "   1 ) Member 001"},
                        {"End", "  70 ) Member 070"}};
  for (const std::string term : {"xterm-256color", "screen"}) {
    SCOPED_TRACE(term);
    Start({.environment = {{"TERM", term}}});
    OpenMainMenu();
    session_->SendKeys({"l"});
    for (const Case& c : cases) {
      SCOPED_TRACE(c.key);
      session_->SendKeys({"m"});
      ASSERT_TRUE(session_->WaitForText(9, 2, "   1 ) Member 001")) << session_->Dump();
      const AnsiScreen first = session_->Screen();
      EXPECT_EQ(first.At(25, 80), (AnsiCell{"╝", AnsiColourOf(4), AnsiColourOf(2)}));
      EXPECT_EQ(first.At(23, 70), (AnsiCell{"<", AnsiColourOf(2), AnsiColourOf(4)}));
      EXPECT_EQ(session_->Rows()[0], WelcomeRows()[0]);
      session_->SendKeys({"PPage"});
      ASSERT_TRUE(session_->WaitForText(9, 2, "  17 ) Member 017")) << session_->Dump();
      session_->SendKeys({c.key});
      EXPECT_TRUE(session_->WaitForText(9, 2, c.firstEntry)) << session_->Dump();
      session_->SendKeys({"0", "Enter"});
      ASSERT_TRUE(session_->WaitForText(7, 45, "(Q)uit")) << session_->Dump();
    }
    session_.reset();
  }
}

// Colours the DOS screen has and a terminal may lack: a bright background
// (the deletion question, blue on yellow) and blinking text ("Printing",
// blue on cyan).
TEST_F(Terminal, BrightBackgroundsAndBlinkingTextShowWhateverTheTerm) {
  data_.WriteFile("Alice Sm.DAT", "");
  for (const std::string term : {"xterm-256color", "screen"}) {
    SCOPED_TRACE(term);
    const WaitingPrintJob job;
    Start({.environment = {{"TERM", term}, {"PAWNLOFT_PRINTER", job.Setting()}}});
    OpenMainMenu();
    for (const std::string key : {"p", "d", "1", "Enter"}) session_->SendKeys({key});
    ASSERT_TRUE(session_->WaitForText(11, 7, "Delete " + DirectoryText() + "Alice Sm.DAT (<Y>es/No)"))
        << session_->Dump();
    EXPECT_EQ(session_->Screen().At(11, 7), (AnsiCell{"D", AnsiColourOf(1), AnsiColourOf(14)}));
    session_->SendKeys({"n"});
    ASSERT_TRUE(session_->WaitForText(17, 29, "(L)ist member's record")) << session_->Dump();
    session_->SendKeys({"q"});
    ASSERT_TRUE(session_->WaitForText(6, 17, "Main menu")) << session_->Dump();

    ASSERT_TRUE(PrintTheRosterOfMemberOne()) << session_->Dump();
    EXPECT_EQ(session_->Screen().At(24, 4), (AnsiCell{"P", AnsiColourOf(1), AnsiColourOf(3), true}));
    EXPECT_TRUE(session_->WaitUntil([&] { return job.PassGate(); }));
    EXPECT_TRUE(data_.Exists("Alice Sm.DAT"));
    session_.reset();
  }
}

// The row of the main menu whose letter shows in the highlight's colours.
std::vector<int> HighlightedRows(const AnsiScreen& screen) {
  std::vector<int> rows;
  for (int row = 7; row <= 18; ++row) {
    const AnsiCell& letter = screen.At(row, 11);
    if (letter.foreground == AnsiColourOf(2) && letter.background == AnsiColourOf(4)) rows.push_back(row);
  }
  return rows;
}

TEST_F(Terminal, CursorKeysAndTabsMoveTheMenuHighlight) {
  Start();
  OpenMainMenu();
  struct Step {
    std::string key;
    int highlightedRow;
  };
  const Step steps[] = {
      {"Down", 8}, {"Down", 9},  {"Up", 8},   {"Tab", 9},   {"BTab", 8},  {"BTab", 7},
      {"Up", 18},  {"Down", 7},  {"Right", 8}, {"Left", 7}, {"Left", 18}, {"Tab", 7},
  };
  for (const Step& step : steps) {
    session_->SendKeys({step.key});
    EXPECT_TRUE(session_->WaitUntil([&] { return HighlightedRows(session_->Screen()) == std::vector{step.highlightedRow}; }))
        << step.key << " should highlight row " << step.highlightedRow << "\n"
        << session_->Dump();
  }
}

// On a host too busy to read each byte as it comes, the bytes of a cursor
// key still make one key: its letter must not act as a menu letter (B is
// Backup).
TEST_F(Terminal, ACursorKeyReadLateIsStillOneKey) {
  Start({}, "trap : INT QUIT; export LD_PRELOAD=" PAWNLOFT_SLOW_KEYBOARD " ASAN_OPTIONS=verify_asan_link_order=0; ");
  OpenMainMenu();
  session_->SendKeys({"Down"});
  EXPECT_TRUE(session_->WaitUntil([&] { return HighlightedRows(session_->Screen()) == std::vector{8}; }))
      << session_->Dump();
  session_->SendKeys({"Down"});
  EXPECT_TRUE(session_->WaitUntil([&] { return HighlightedRows(session_->Screen()) == std::vector{9}; }))
      << session_->Dump();
  EXPECT_EQ(session_->Dump().find("Backing up"), std::string::npos) << session_->Dump();
}

// Keys held down or typed ahead fill more than one read: a cursor key cut at
// the edge of one is still one key, however late the rest is read, and its
// letter never acts (A would open the sort menu).
TEST_F(Terminal, CursorKeysTypedAheadAreNeverCutIntoLetters) {
  Start({}, "trap : INT QUIT; export LD_PRELOAD=" PAWNLOFT_SLOW_KEYBOARD " ASAN_OPTIONS=verify_asan_link_order=0; ");
  OpenMainMenu();
  // 400 moves up through the 12 items end 8 below the first.
  session_->SendKeys(std::vector<std::string>(400, "Up"));
  EXPECT_TRUE(session_->WaitUntil([&] { return HighlightedRows(session_->Screen()) == std::vector{15}; }))
      << session_->Dump();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(HighlightedRows(session_->Screen()), std::vector{15}) << session_->Dump();
  EXPECT_EQ(session_->Dump().find("(N)ame"), std::string::npos) << session_->Dump();
}

// A scrolling region, insert mode and origin mode left on by another program
// (a full-screen program killed in the shell, say) do not move or push aside
// the screen.
TEST_F(Terminal, ModesLeftOnByAnotherProgramDoNotDisturbTheScreen) {
  Start({}, "printf '\\033[5;20r\\033[4h\\033[?6h'; trap : INT QUIT; ");
  OpenMainMenu();
  EXPECT_EQ(HighlightedRows(session_->Screen()), std::vector{7}) << session_->Dump();
  EXPECT_EQ(RowFrom(session_->Rows(), 19, 1).find(Shown(BoxBottom(1, 40))), 0U) << session_->Dump();
}

TEST_F(Terminal, ALoneEscIsAKeyOnceTheDelayHasPassed) {
  Start();
  ASSERT_TRUE(ShowsWelcomeFrame()) << session_->Dump();
  // At the date prompt any key but Enter clears the date and starts a new
  // one; Esc itself is no character of it.
  session_->SendKeys({"Escape"});
  EXPECT_TRUE(session_->WaitUntil([&] {
    return session_->Rows().at(3) == Shown(Overlay(BoxMiddle(1, 80), 9, " Date = _"));
  })) << session_->Dump();
  // Typed UTF-8 comes in as CP437 and goes out as UTF-8 again.
  session_->Type("é5");
  EXPECT_TRUE(session_->WaitForText(4, 9, " Date = é5_")) << session_->Dump();
}

// A terminal left with its keypad in application mode sends other codes
// for the keypad's keys; they type what the keys show all the same.
TEST_F(Terminal, TheKeypadTypesInApplicationModeToo) {
  Start({}, "printf '\\033='; trap : INT QUIT; ");
  ASSERT_TRUE(ShowsWelcomeFrame()) << session_->Dump();
  ASSERT_EQ(session_->Format("#{keypad_flag}"), "1");
  session_->SendKeys({"KP1", "KP2", "KP.", "KP5", "KP-"});
  EXPECT_TRUE(session_->WaitForText(4, 9, " Date = 12.5-_")) << session_->Dump();
}

TEST_F(Terminal, AFunctionKeyGoesOnFromAPause) {
  Start();
  OpenMainMenu();
  // A game of a member against herself is refused with a pause.
  for (const std::string key : {"e", "g", "1", "Enter", "1", "Enter", "n", "1", "Enter"}) session_->SendKeys({key});
  ASSERT_TRUE(session_->WaitForText(18, 22, "Same player twice. Press any key to continue")) << session_->Dump();
  session_->SendKeys({"F1"});
  // The next pair is asked for, and the key typed nothing into its field.
  EXPECT_TRUE(session_->WaitForText(24, 3, "Player #")) << session_->Dump();
  EXPECT_EQ(session_->Rows()[23], Shown(Overlay(Overlay(BoxMiddle(1, 80), 3, "Player #"), 40, "versus")))
      << session_->Dump();
  EXPECT_EQ(RowFrom(session_->Rows(), 18, 22).find("Same player twice."), std::string::npos) << session_->Dump();
}

// The closing menu of the game results calls the secretary with the
// terminal's bell; nothing before it in the dialogue rings.
TEST_F(Terminal, TheClosingMenuOfTheGameResultsRingsTheBell) {
  data_.WriteFile("pawnloft.dat", ClubFileBytes("Riverside Chess Club", "03-14-2026", NumberedMembers(2)));
  Start();
  ASSERT_EQ(session_->Format("#{monitor-bell}"), "1");
  OpenMainMenu();
  // Member 1 beats member 2 in a club game; the changes are shown, then the
  // next pair is asked for.
  for (const std::string key : {"e", "g", "1", "Enter", "2", "Enter", "n", "1", "Enter", "Enter"}) {
    session_->SendKeys({key});
  }
  ASSERT_TRUE(session_->WaitForRow(Shown(Overlay(Overlay(BoxMiddle(1, 80), 3, "Member 001"), 40, "versus  Member 002"))))
      << session_->Dump();
  ASSERT_TRUE(session_->WaitUntil([&] { return session_->Dump().find("Press any key to continue") != std::string::npos; }))
      << session_->Dump();
  session_->SendKeys({"x"});
  ASSERT_TRUE(session_->WaitForText(24, 3, "Player #")) << session_->Dump();
  EXPECT_EQ(session_->Format("#{window_bell_flag}"), "0");
  session_->SendKeys({"Enter"});
  ASSERT_TRUE(session_->WaitForText(16, 7, "(M)ore game results")) << session_->Dump();
  EXPECT_TRUE(session_->WaitUntil([&] { return session_->Format("#{window_bell_flag}") == "1"; }))
      << session_->Dump();
}

TEST_F(Terminal, TheShellEscapeHandsTheTerminalOverAndTheScreenComesBack) {
  Start({.columns = 80, .rows = 25, .environment = {{"SHELL", "/bin/sh"}, {"ENV", ""}}});
  OpenMainMenu();
  JumpToTheShell();
  // The shell reads lines as usual: the command echoes and runs.
  RunInTheShell("stty -a | grep -q ' icanon' && echo \"line editing $((2 * 3 > 5))\"");
  EXPECT_TRUE(session_->WaitForRow("line editing 1")) << session_->Dump();

  LeaveTheShell();
  EXPECT_EQ(session_->Format("#{alternate_on}"), "1");
  session_->SendKeys({"Enter"});
  EXPECT_TRUE(session_->WaitForText(6, 17, "Main menu")) << session_->Dump();
}

// Keys typed ahead of the shell escape are dropped with the terminal's other
// unread input when it is handed over: neither the shell nor, once the shell
// is left, the date prompt gets them.
TEST_F(Terminal, KeysTypedAheadOfTheShellEscapeAreDropped) {
  Start({.environment = {{"SHELL", "/bin/sh"}, {"ENV", ""}}});
  OpenMainMenu();
  session_->Type("jecho typed ahead\r");  // one write
  EXPECT_TRUE(ShowsShellPrompt(1)) << session_->Dump();
  RunInTheShell("echo shell");
  EXPECT_TRUE(session_->WaitForRow("shell")) << session_->Dump();
  for (const std::string& row : session_->Rows()) EXPECT_EQ(row.find("typed"), std::string::npos) << row;
  LeaveTheShell();
}

// A terminal without a second screen keeps what the program showed last: the
// shell escape leaves the cursor on the bottom row, and the exit a cleared
// screen with the farewell lines at its top.
TEST_F(Terminal, WithoutASecondScreenTheShellStartsAtTheBottomAndTheExitClears) {
  Start({.secondScreen = false, .environment = {{"SHELL", "/bin/sh"}, {"ENV", ""}}});
  OpenMainMenu();
  session_->SendKeys({"j"});
  EXPECT_TRUE(ShowsShellPrompt(25)) << session_->Dump();
  LeaveTheShell();
  session_->SendKeys({"Enter"});
  ASSERT_TRUE(session_->WaitForText(6, 17, "Main menu")) << session_->Dump();
  QuitAndConfirm();
  ExpectFarewellOnTheUsersScreen();
}

// There, a signal that ends the program leaves the shell below the frame,
// not inside it.
TEST_F(Terminal, WithoutASecondScreenASignalLeavesTheShellBelowTheFrame) {
  Start({.secondScreen = false, .environment = {}});
  OpenMainMenu();
  const int program = ProgramPid();
  ASSERT_GT(program, 1);
  ASSERT_EQ(kill(program, SIGTERM), 0);
  EXPECT_EQ(AwaitExitStatus(), 128 + SIGTERM) << session_->Dump();
  const std::vector<std::string> rows = session_->Rows();
  // Written from the bottom row on, the shell's two lines scrolled the frame up.
  ASSERT_EQ(rows.size(), 25u) << session_->Dump();
  EXPECT_EQ(rows[22], "line editing on") << session_->Dump();
  EXPECT_EQ(rows[23], "exit status 143") << session_->Dump();
  EXPECT_EQ(rows[16], Shown(BoxBottom(1, 40))) << session_->Dump();
}

// Under setsid the terminal belongs to another session, whose shell would
// get the signals of Ctrl+C and Ctrl+Z: the program says so and ends.
TEST_F(Terminal, ATerminalOfAnotherSessionIsRefused) {
  StartUnderJobControl("setsid -w \"$0\" \"$1\"; echo \"exit status $?\"; exec sleep 3600");
  EXPECT_EQ(AwaitExitStatus(), 1) << session_->Dump();
  EXPECT_EQ(session_->Rows().at(0), "pawnloft: the terminal must be the controlling terminal of the program");
}

// A terminal that calls itself dumb cannot show the screen: the program says
// so and ends, leaving the terminal as it was.
TEST_F(Terminal, ADumbTerminalIsRefusedWithAReason) {
  Start({.environment = {{"TERM", "dumb"}}});
  EXPECT_EQ(AwaitExitStatus(), 1) << session_->Dump();
  EXPECT_EQ(session_->Rows().at(0), "pawnloft: this terminal (TERM=dumb) cannot show the screen");
  ExpectTerminalGivenBack();
}

TEST_F(Terminal, QuitLeavesTheFarewellLinesOnTheUsersScreen) {
  Start();
  OpenMainMenu();
  QuitAndConfirm();
  ExpectFarewellOnTheUsersScreen();
}

TEST_F(Terminal, SignalsAndCrashesGiveTheTerminalBackFirst) {
  struct Case {
    std::string what;
    int signal;        // sent with kill, or
    std::string keys;  // typed
    int exitStatus;
  };
  const Case cases[] = {
      {"SIGTERM", SIGTERM, "", 128 + SIGTERM},
      {"SIGHUP", SIGHUP, "", 128 + SIGHUP},
      {"SIGUSR1", SIGUSR1, "", 128 + SIGUSR1},
      {"SIGALRM", SIGALRM, "", 128 + SIGALRM},
      {"SIGPWR", SIGPWR, "", 128 + SIGPWR},
      {"a real-time signal", SIGRTMIN + 1, "", 128 + SIGRTMIN + 1},
      {"Ctrl+C", 0, "C-c", 128 + SIGINT},
      {"SIGXCPU", SIGXCPU, "", 128 + SIGXCPU},
      {"Ctrl+\\", 0, "C-\\", 128 + SIGQUIT},
      // A crash gives the terminal back, then ends the program as it would
      // have without the program's handler.
      {"SIGABRT", SIGABRT, "", 128 + SIGABRT},
      {"SIGSYS", SIGSYS, "", 128 + SIGSYS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    OpenMainMenu();
    if (c.signal != 0) {
      const int program = ProgramPid();
      ASSERT_GT(program, 1);  // never the whole process group
      ASSERT_EQ(kill(program, c.signal), 0);
    } else {
      session_->SendKeys({c.keys});
    }
    EXPECT_EQ(AwaitExitStatus(), c.exitStatus) << session_->Dump();
    ExpectTerminalGivenBack();
    session_.reset();
  }
}

// Started with Ctrl+\'s signal or SIGUSR1 ignored, the program leaves them
// so: neither ends it nor takes the terminal from under it.
TEST_F(Terminal, SignalsIgnoredByTheCallerStayIgnored) {
  Start({}, "trap '' QUIT USR1; ");
  OpenMainMenu();
  session_->SendKeys({"C-\\"});
  const int program = ProgramPid();
  ASSERT_GT(program, 1);
  ASSERT_EQ(kill(program, SIGUSR1), 0);
  session_->SendKeys({"Down"});
  ASSERT_TRUE(session_->WaitUntil([&] { return HighlightedRows(session_->Screen()) == std::vector{8}; }))
      << session_->Dump();
  EXPECT_EQ(session_->Format("#{alternate_on}"), "1");
  QuitAndConfirm();
  EXPECT_EQ(AwaitExitStatus(), 0) << session_->Dump();
  ExpectTerminalGivenBack();
}

// Ended by a signal while a dialogue is open: the terminal is given back,
// the exit status tells the signal, and the data directory is as it was,
// the club file byte for byte and no file left beside it.
TEST_F(Terminal, ASignalInTheMiddleOfADialogueLeavesTheClubAsItWas) {
  const std::string twoMembers =
      "Riverside Chess Club\r\n03-14-2026\r\n 2 \r\n"
      "Alice Smith\r\nA1\r\n1 Main St\r\nTown, ST\r\n 1500 \r\n 3 \r\n 5 \r\n 0 \r\n 0 \r\n 0 \r\n"
      "Bert Jones\r\nB2\r\n2 Main St\r\nTown, ST\r\n 1600 \r\n 4 \r\n 6 \r\n 0 \r\n 0 \r\n 0 \r\n";
  struct Dialogue {
    std::string what;
    std::vector<std::string> keys;  // from the main menu
    std::string shown;              // a row holds this once the keys are taken
  };
  const Dialogue dialogues[] = {
      {"game results, the points awaiting confirmation", {"e", "g", "1", "Enter", "2", "Enter", "n", "1", "Enter"},
       "Okay (<Y>/N)"},
      {"a new member's name half typed", {"e", "n", "Z", "e", "d"}, "Member's name = Zed"},
  };
  for (const int signal : {SIGTERM, SIGHUP}) {
    for (const Dialogue& dialogue : dialogues) {
      SCOPED_TRACE(dialogue.what + ", signal " + std::to_string(signal));
      data_.WriteFile("pawnloft.dat", twoMembers);
      Start();
      OpenMainMenu();
      for (const std::string& key : dialogue.keys) session_->SendKeys({key});
      ASSERT_TRUE(session_->WaitUntil([&] {
        for (const std::string& row : session_->Rows()) {
          if (row.find(dialogue.shown) != std::string::npos) return true;
        }
        return false;
      })) << session_->Dump();
      const int program = ProgramPid();
      ASSERT_GT(program, 1);
      ASSERT_EQ(kill(program, signal), 0);
      EXPECT_EQ(AwaitExitStatus(), 128 + signal) << session_->Dump();
      ExpectTerminalGivenBack();
      EXPECT_EQ(data_.ReadFile("pawnloft.dat"), twoMembers);
      EXPECT_EQ(data_.Entries(), std::vector<std::string>{"pawnloft.dat"});
      session_.reset();
    }
  }
}

// A new club file is open while its club's name is asked: ended there by
// Ctrl+C or Ctrl+\, the empty data directory stays empty (a crash there is
// seen to in the file layer's own tests).
TEST_F(Terminal, EndingWhileANewClubIsNamedLeavesNoFileBehind) {
  struct Case {
    std::string key;
    int exitStatus;
  };
  const Case cases[] = {{"C-c", 128 + SIGINT}, {"C-\\", 128 + SIGQUIT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::filesystem::remove(data_.Path() / "pawnloft.dat");
    Start();
    ASSERT_TRUE(session_->WaitForText(8, 24, "Directory = " + DirectoryText())) << session_->Dump();
    session_->SendKeys({"Enter"});
    ASSERT_TRUE(session_->WaitForText(9, 24, "Club name = ")) << session_->Dump();
    session_->SendKeys({c.key});
    EXPECT_EQ(AwaitExitStatus(), c.exitStatus) << session_->Dump();
    ExpectTerminalGivenBack();
    EXPECT_EQ(data_.Entries(), std::vector<std::string>{});
    session_.reset();
  }
}

// A report file named after a FIFO that nobody reads keeps the listing
// waiting in open(2); an ending signal still ends the program, the club
// untouched.
TEST_F(Terminal, ASignalEndsAWaitForAFileThatNeverOpens) {
  const std::string report = (data_.Path() / "report.prt").string();
  ASSERT_EQ(mkfifo(report.c_str(), 0600), 0);
  Start();
  OpenMainMenu();
  for (const std::string key : {"d", "c", "f"}) session_->SendKeys({key});
  ASSERT_TRUE(session_->WaitForText(24, 4, "Filename = ")) << session_->Dump();
  const int program = ProgramPid();
  ASSERT_GT(program, 1);
  session_->Type(report);
  session_->SendKeys({"Enter"});
  ASSERT_TRUE(session_->WaitUntil([program] { return InSystemCall(program, SYS_openat); }))
      << session_->Dump();
  ASSERT_EQ(kill(program, SIGTERM), 0);
  EXPECT_EQ(AwaitExitStatus(), 128 + SIGTERM) << session_->Dump();
  ExpectTerminalGivenBack();
  EXPECT_EQ(data_.ReadFile("pawnloft.dat"), kClubFile);
}

TEST_F(Terminal, CtrlZStopsWithTheTerminalGivenBackAndContinuingRedraws) {
  StartUnderJobControl(kStopAndContinue);
  ASSERT_TRUE(ShowsWelcomeFrame()) << session_->Dump();
  session_->SendKeys({"C-z"});
  ASSERT_NO_FATAL_FAILURE(ExpectStoppedAndContinue());
  // The shell continues the program in the foreground: it takes the terminal
  // back and draws its whole screen again.
  ASSERT_TRUE(ShowsWelcomeFrame()) << session_->Dump();
  EXPECT_EQ(session_->Format("#{alternate_on}"), "1");
  OpenMainMenu();
  QuitAndConfirm();
  EXPECT_TRUE(session_->WaitForRow("ended: 0")) << session_->Dump();
}

// An Esc still waiting for the escape delay when the program is stopped is
// dropped with the other keys typed ahead: it would clear the date once the
// program is continued.
TEST_F(Terminal, AnEscWaitingWhenTheProgramStopsIsDropped) {
  StartUnderJobControl(kStopAndContinue, {{"ESCDELAY", "1500"}});
  ASSERT_TRUE(ShowsWelcomeFrame()) << session_->Dump();
  const int program = ProgramPid();
  ASSERT_GT(program, 1);
  const long long readBefore = BytesRead(program);
  session_->SendKeys({"Escape"});
  // Read, not left in the terminal, whose unread keys the stop drops anyway.
  ASSERT_TRUE(session_->WaitUntil([&] { return BytesRead(program) > readBefore && WaitsForAKey(program); }))
      << session_->Dump();
  session_->SendKeys({"C-z"});
  ASSERT_NO_FATAL_FAILURE(ExpectStoppedAndContinue());
  ASSERT_TRUE(ShowsWelcomeFrame()) << session_->Dump();
  std::this_thread::sleep_for(std::chrono::milliseconds(2000));
  EXPECT_TRUE(ShowsWelcomeFrame()) << session_->Dump();
}

// A print command has no terminal: one that asks for something there (a
// spooler asking for a password) fails at once instead of stopping for ever.
TEST_F(Terminal, APrintCommandThatAsksOnTheTerminalFails) {
  Start({.environment = {{"PAWNLOFT_PRINTER", "|cat > /dev/null; read answer < /dev/tty"}}});
  OpenMainMenu();
  for (const std::string key : {"l", "m", "1", "Enter", "p"}) session_->SendKeys({key});
  EXPECT_TRUE(session_->WaitForText(24, 2, "Error # 57  at line #  6200  Press any key to continue"))
      << session_->Dump();
  session_->SendKeys({"x"});
  EXPECT_TRUE(session_->WaitForText(6, 17, "Main menu")) << session_->Dump();
}

// In the tests of a print, the keys' signals are sent as the terminal sends
// them, to the program's whole process group, so that they are certain to
// have come before the job passes its gate.
TEST_F(Terminal, CtrlZDuringAPrintStopsTheProgramOnceTheJobIsHandedOver) {
  const WaitingPrintJob job;
  StartUnderJobControl(kStopAndContinue, {{"PAWNLOFT_PRINTER", job.Setting()}});
  OpenMainMenu();
  ASSERT_TRUE(PrintTheRosterOfMemberOne()) << session_->Dump();
  const int group = ProgramGroup();
  ASSERT_GT(group, 1);
  ASSERT_EQ(kill(-group, SIGTSTP), 0);  // Ctrl+Z
  // The job is not stopped along with the program: it goes on to its end.
  EXPECT_TRUE(session_->WaitUntil([&] { return job.PassGate(); }));
  EXPECT_TRUE(session_->WaitUntil([&] { return job.Done(); }));
  EXPECT_EQ(job.Printed(), kPrintedRoster);
  ASSERT_NO_FATAL_FAILURE(ExpectStoppedAndContinue());
  EXPECT_TRUE(session_->WaitForText(6, 51, "Roster")) << session_->Dump();
}

// A signal that ends the program while a job has not yet taken its listing
// leaves the listing to the job: the job takes all of it once it reads.
TEST_F(Terminal, AnEndingSignalBeforeAJobTakesItsListingLeavesItToPrint) {
  const WaitingPrintJob job(WaitingPrintJob::Order::kWaitThenTake);
  StartUnderJobControl("set -m; " + kRunAndReport, {{"PAWNLOFT_PRINTER", job.Setting()}});
  OpenMainMenu();
  for (const std::string key : {"l", "m", "1", "Enter", "p"}) session_->SendKeys({key});
  const int program = ProgramPid();
  ASSERT_TRUE(session_->WaitUntil([&] { return WaitsForAPrintJobToTakeItsListing(program); })) << session_->Dump();
  const int group = ProgramGroup();
  ASSERT_GT(group, 1);
  ASSERT_EQ(kill(-group, SIGINT), 0);  // Ctrl+C
  EXPECT_EQ(AwaitExitStatus(), 128 + SIGINT) << session_->Dump();
  ExpectTerminalGivenBack();
  EXPECT_TRUE(session_->WaitUntil([&] { return job.PassGate(); }));
  EXPECT_TRUE(session_->WaitUntil([&] { return job.Done(); }));
  EXPECT_EQ(job.Printed(), kPrintedRoster);
}

// Whether the process waits in system call `number` (a read or a write) on
// the file at `path`.
bool WaitsOnFile(int pid, long number, const std::string& path) {
  const SystemCall call = SystemCallOf(pid);
  if (call.number != number) return false;
  std::error_code error;
  const std::string fd = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(call.arguments[0]);
  const std::filesystem::path file = std::filesystem::read_symlink(fd, error);
  return !error && file == path;
}

bool WritesTo(int pid, const std::string& path) { return WaitsOnFile(pid, SYS_write, path); }
bool ReadsFrom(int pid, const std::string& path) { return WaitsOnFile(pid, SYS_read, path); }

// A printer device that takes nothing (a terminal nobody reads) holds the
// program in a write: a signal that ends the program ends it there.
TEST_F(Terminal, AnEndingSignalEndsAWriteToADeviceThatTakesNothing) {
  const int printer = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(printer, 0);
  ASSERT_EQ(grantpt(printer), 0);
  ASSERT_EQ(unlockpt(printer), 0);
  const std::string device = ptsname(printer);
  // Club statistics of 500 members fill far more than the device holds.
  data_.WriteFile("pawnloft.dat", ClubFileBytes("Riverside Chess Club", "03-14-2026", NumberedMembers(500)));
  Start({.environment = {{"PAWNLOFT_PRINTER", device}}});
  OpenMainMenu();
  for (const std::string key : {"d", "c", "p"}) session_->SendKeys({key});
  const int program = ProgramPid();
  ASSERT_TRUE(session_->WaitUntil([&] { return WritesTo(program, device); })) << session_->Dump();
  ASSERT_EQ(kill(program, SIGTERM), 0);
  EXPECT_EQ(AwaitExitStatus(), 128 + SIGTERM) << session_->Dump();
  ExpectTerminalGivenBack();
  ::close(printer);
}

TEST_F(Terminal, AnEndingSignalDuringAPrintEndsTheProgramAndTheJobPrintsOn) {
  struct Case {
    std::string what;
    int signal;
    bool toTheGroup;  // as the terminal sends it, or to the program alone
    bool stoppedFirst = false;  // a Ctrl+Z came before it, still unanswered
  };
  const Case cases[] = {
      {"Ctrl+C", SIGINT, true},
      {"a hang-up of the terminal", SIGHUP, true},
      {"SIGTERM", SIGTERM, false},
      {"Ctrl+Z, then Ctrl+C", SIGINT, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WaitingPrintJob job;
    StartUnderJobControl("set -m; " + kRunAndReport, {{"PAWNLOFT_PRINTER", job.Setting()}});
    OpenMainMenu();
    ASSERT_TRUE(PrintTheRosterOfMemberOne()) << session_->Dump();
    const int group = ProgramGroup();
    ASSERT_GT(group, 1);
    if (c.stoppedFirst) {
      ASSERT_EQ(kill(-group, SIGTSTP), 0);
    }
    ASSERT_EQ(kill(c.toTheGroup ? -group : group, c.signal), 0);
    EXPECT_EQ(AwaitExitStatus(), 128 + c.signal) << session_->Dump();
    ExpectTerminalGivenBack();
    // The job was left to go on: it comes to the gate and ends as it would have.
    EXPECT_TRUE(session_->WaitUntil([&] { return job.PassGate(); }));
    EXPECT_TRUE(session_->WaitUntil([&] { return job.Done(); }));
    EXPECT_EQ(job.Printed(), kPrintedRoster);
    session_.reset();
  }
}

// A shell that stops leaves no one reading the terminal: the program stops
// along with it, and `fg` brings back the shell, reading commands again.
TEST_F(Terminal, AStoppedShellStopsTheProgramAndFgTakesTheShellUpAgain) {
  const TemporaryDirectory home;
  struct Case {
    std::string shell;
    std::string stop;
  };
  const Case cases[] = {{"/bin/sh", "kill -STOP $$"}, {"/bin/bash", "suspend"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shell + ": " + c.stop);
    StartUnderJobControl(kStopAndContinue, {{"SHELL", c.shell}, {"ENV", ""}, {"HOME", home.Path().string()}});
    OpenMainMenu();
    JumpToTheShell();
    RunInTheShell(c.stop);
    ASSERT_NO_FATAL_FAILURE(ExpectStoppedAndContinue());

    // Typed ahead maybe, so the answer gets a row of its own behind the prompt.
    RunInTheShell("echo; echo \"back $((6 * 7))\"");
    EXPECT_TRUE(session_->WaitForRow("back 42")) << session_->Dump();
    LeaveTheShell();
    OpenMainMenu();
    QuitAndConfirm();
    EXPECT_TRUE(session_->WaitForRow("ended: 0")) << session_->Dump();
    session_.reset();
  }
}

// A shell without job control stays in the program's process group: Ctrl+Z
// stops both, and one `fg` brings both back.  Stopped on its own after
// that, the shell still stops the program with it.
TEST_F(Terminal, AShellWithoutJobControlComesBackWithOneFg) {
  const TemporaryDirectory dir;
  JumpToAShellWithoutJobControl(dir, "read line\necho \"read $line\"\nkill -STOP $$\necho continued\n");
  const int program = ProgramPid();
  const int shell = FirstChildOf(program);
  ASSERT_GT(shell, 1);
  ASSERT_TRUE(session_->WaitUntil([&] { return InSystemCall(shell, SYS_read); })) << session_->Dump();
  // Ctrl+Z's stop, as it comes when it reaches the program first: the
  // program stops at once (the terminal was the user's, so it stops as if it
  // had no handler); the shell's stop comes and goes before the program can
  // see it, as `fg` continues both.
  ASSERT_EQ(kill(program, SIGTSTP), 0);
  ASSERT_TRUE(session_->WaitForRow("stopped: " + std::to_string(128 + SIGTSTP))) << session_->Dump();
  ASSERT_EQ(kill(shell, SIGSTOP), 0);
  ASSERT_EQ(kill(shell, SIGCONT), 0);
  ASSERT_TRUE(session_->WaitUntil([&] { return stopGate_.Pass(); })) << session_->Dump();
  RunInTheShell("hello");
  EXPECT_TRUE(session_->WaitForRow("read hello")) << session_->Dump();
  EXPECT_TRUE(session_->WaitForRow("ended: " + std::to_string(128 + SIGTSTP))) << session_->Dump();
  for (const std::string& row : session_->Rows()) EXPECT_NE(row, "continued");
}

// The other order: the program sees the shell's stop, and Ctrl+Z stops the
// program before it acts on it.  The `fg` that continued the program
// continued the shell too, so one is enough.
TEST_F(Terminal, AShellWithoutJobControlStoppedBeforeTheProgramComesBackWithOneFg) {
  const TemporaryDirectory dir;
  JumpToAShellWithoutJobControl(dir, "read line\necho \"read $line\"\nread line\n",
                                "export LD_PRELOAD=" PAWNLOFT_LATE_STOP_REPORT " ASAN_OPTIONS=verify_asan_link_order=0; ");
  const int program = ProgramPid();
  const int shell = FirstChildOf(program);
  ASSERT_GT(shell, 1);
  ASSERT_EQ(kill(shell, SIGSTOP), 0);
  // The program has seen it, and pauses.
  ASSERT_TRUE(session_->WaitUntil([&] {
    return InSystemCall(program, SYS_clock_nanosleep) || InSystemCall(program, SYS_nanosleep);
  })) << session_->Dump();
  ASSERT_EQ(kill(program, SIGTSTP), 0);
  ASSERT_TRUE(session_->WaitForRow("stopped: " + std::to_string(128 + SIGTSTP))) << session_->Dump();
  ASSERT_TRUE(session_->WaitUntil([&] { return stopGate_.Pass(); })) << session_->Dump();
  RunInTheShell("hello");
  EXPECT_TRUE(session_->WaitForRow("read hello")) << session_->Dump();
  RunInTheShell("");
  EXPECT_TRUE(ShowsWelcomeFrame()) << session_->Dump();
}

// A shell killed outright leaves the terminal to its process group, which
// is gone, or to the job it was running, orphaned now: the program takes the
// terminal back rather than stop at its next output, and goes on.
TEST_F(Terminal, AShellKilledOutrightLeavesTheProgramGoingOn) {
  const TemporaryDirectory home;
  // The job reads the terminal: once the terminal is taken from it, its
  // reads fail and it ends.
  for (const std::string job : {"", "cat"}) {
    SCOPED_TRACE("running: " + job);
    StartUnderJobControl("set -m; \"$0\" \"$1\"; echo \"exit status $?\"; exec sleep 3600",
                         {{"SHELL", "/bin/bash"}, {"ENV", ""}, {"HOME", home.Path().string()}});
    OpenMainMenu();
    JumpToTheShell();
    RunInTheShell("echo \"ready $((6 * 7))\"");
    ASSERT_TRUE(session_->WaitForRow("ready 42")) << session_->Dump();
    const int program = ProgramPid();
    const int shell = FirstChildOf(program);
    ASSERT_GT(shell, 1);
    int running = 0;
    if (!job.empty()) {
      RunInTheShell(job);
      // The job itself, waiting in a read of the terminal: the shell's
      // child has the terminal before it has become the job.
      const std::string terminal = std::filesystem::read_symlink("/proc/" + std::to_string(program) + "/fd/0");
      ASSERT_TRUE(session_->WaitUntil([&] {
        running = FirstChildOf(shell);
        return running > 1 && HasTheTerminal(running) && ReadsFrom(running, terminal);
      })) << session_->Dump();
    }
    ASSERT_EQ(kill(shell, SIGKILL), 0);
    ASSERT_TRUE(ShowsWelcomeFrame()) << session_->Dump();
    // Keys are typed only once the job has gone, which could take one.
    if (running > 1) {
      EXPECT_TRUE(PollUntil([&] { return HasEnded(running); }));
    }
    OpenMainMenu();
    QuitAndConfirm();
    EXPECT_EQ(AwaitExitStatus(), 0) << session_->Dump();
    session_.reset();
  }
}

// Started with the hang-up ignored, the program still ends once its terminal
// has gone: a read that finds the end of the terminal's input is the end of
// the keys.
TEST_F(Terminal, ATerminalThatGoesEndsTheProgramThatIgnoresTheHangUp) {
  Start({}, "trap '' HUP; trap : INT QUIT; ");
  OpenMainMenu();
  const int shell = session_->PanePid();
  const int program = ProgramPid();
  ASSERT_GT(program, 1);
  session_.reset();
  const bool ended = PollUntil([&] { return HasEnded(program); });
  EXPECT_TRUE(ended);
  // The shell ignores the hang-up too and is ended here, with the program
  // should it still run.
  if (!ended) kill(program, SIGKILL);
  kill(shell, SIGKILL);
}

TEST_F(Terminal, ATooSmallTerminalShowsANoticeUntilItIsLargeEnough) {
  Start({.columns = 70, .rows = 20, .environment = {}});
  ASSERT_TRUE(session_->WaitForRow("This one has 70 columns")) << session_->Dump();
  EXPECT_TRUE(session_->WaitForRow("and 20 rows."));
  // Keys typed meanwhile are not taken blind.  The key is read, and the next
  // one waited for, before the terminal grows.
  const int program = ProgramPid();
  ASSERT_GT(program, 1);
  const long long readBefore = BytesRead(program);
  session_->SendKeys({"Enter"});
  ASSERT_TRUE(session_->WaitUntil([&] { return BytesRead(program) > readBefore && WaitsForAKey(program); }))
      << session_->Dump();

  session_->Resize(80, 25);
  ASSERT_TRUE(ShowsWelcomeFrame()) << session_->Dump();

  // A larger terminal shows the screen at its top left and nothing else.
  // Grown from the notice, so that what it shows is drawn anew.
  session_->Resize(70, 20);
  ASSERT_TRUE(session_->WaitForRow("This one has 70 columns")) << session_->Dump();
  session_->Resize(100, 30);
  std::vector<std::string> expected = WelcomeRows();
  expected.resize(30);
  EXPECT_TRUE(session_->WaitUntil([&] {
    return session_->Rows() == expected && session_->Format("#{cursor_y} #{cursor_x}") == "3 26";
  })) << session_->Dump() << "cursor " << session_->Format("#{cursor_y} #{cursor_x}");
}

}  // namespace
}  // namespace pawnloft::testing_support
