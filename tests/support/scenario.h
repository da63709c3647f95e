// The whole program on the scripted keyboard, a temporary data directory and a
// fixed date: the way scenario tests run it.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "club/program.h"
#include "platform/local_file_system.h"
#include "platform/scripted_console.h"
#include "support/fake_services.h"
#include "support/temporary_directory.h"

namespace pawnloft::testing_support {

// One member as a club file holds it.
struct MemberLines {
  std::string name;
  std::string id;
  std::string address;
  std::string cityState;
  std::array<float, 6> numbers{};  // club rating, points, games, speed rating, points, games
};

// Members "Member 001", "Member 002", ... with no other data.
std::vector<MemberLines> NumberedMembers(int count);

// The names of members 1..count, in table order.
std::vector<std::string> MemberNames(const Program& p);

// The bytes of a club data file.
std::string ClubFileBytes(std::string_view clubName, std::string_view date, const std::vector<MemberLines>& members);

class Scenario;

// The screen as it stood at the last key awaited with `text` in `row`; a
// failed check when no screen showed it.
platform::Frame FrameShowing(const Scenario& s, int row, std::string_view text);

class Scenario {
 public:
  static constexpr std::string_view kToday = "12-23-2026";
  static constexpr std::string_view kClubDirectory = "club/";

  // Works in a fresh temporary directory that holds an empty "club"
  // directory; the current directory is restored afterwards.
  Scenario();
  // The same with the listings on paper going to `printer`, a real one; the
  // recording printer then stays empty.
  explicit Scenario(platform::Printer& printer);
  ~Scenario();
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  // Files, by paths relative to the temporary directory.
  void WriteFile(const std::string& path, std::string_view bytes) const { directory_.WriteFile(path, bytes); }
  std::string ReadFile(const std::string& path) const { return directory_.ReadFile(path); }
  bool Exists(const std::string& path) const { return directory_.Exists(path); }
  const std::filesystem::path& Root() const { return directory_.Path(); }
  void MakeDirectory(const std::string& path) const { std::filesystem::create_directory(Root() / path); }
  // The names of a directory's entries.
  std::set<std::string> FilesIn(const std::string& directory) const;
  void WriteClub(const std::vector<MemberLines>& members, std::string_view clubName = "Knight Riders",
                 std::string_view date = "12-01-2026") const;

  // Keys, queued for the next Run.
  Scenario& Type(std::string_view text);
  Scenario& Press(const std::string& key);
  Scenario& Enter();
  // Runs `action` when the program awaits the next key queued, before it is
  // taken: for what happens to the files while the program runs.
  Scenario& Then(std::function<void()> action);

  // Runs the program until it ends or the keys run out.  The program's own
  // start-up keys (the welcome frame's date) are the test's to type.
  void Run(std::string_view commandTail = kClubDirectory);
  // Runs one command routine on the club of the data directory, as the main
  // menu would after start-up, until it returns or the keys run out; true
  // when it returned.  Failures reach the test.
  bool RunCommand(const std::function<void(Program&)>& command);
  bool Ended() const { return ended_; }
  const std::vector<std::string>& Farewell() const { return farewell_; }

  // The screen as it stood when the n-th key (from 1) was awaited, and as
  // it stands when the last key ran out.
  const platform::Frame& FrameAtKey(std::size_t n) const;
  std::size_t KeyRequests() const { return frames_.size(); }
  const platform::Frame& Screen() const { return console_.LastFrame(); }
  std::string Row(int row, int firstColumn = 1, int lastColumn = 80) const;
  std::string TrimmedRow(int row) const;
  int AttributeAt(int row, int column) const;

  Program& program() { return program_; }
  platform::ScriptedConsole& Console() { return console_; }
  RecordingPrinter& Printer() { return printer_; }
  RecordingShell& Shell() { return shell_; }

 private:
  TemporaryDirectory directory_;
  std::filesystem::path previousDirectory_;
  platform::ScriptedConsole console_;
  platform::LocalFileSystem files_;
  RecordingPrinter printer_;
  platform::Printer& printerInUse_;
  RecordingShell shell_;
  FixedClock clock_{std::string(kToday)};
  platform::Services services_{console_, files_, printerInUse_, shell_, clock_};
  Program program_{services_};
  std::vector<platform::Frame> frames_;
  std::size_t keysQueued_ = 0;
  std::multimap<std::size_t, std::function<void()>> actionsBeforeKey_;  // by the key's index
  std::vector<std::string> farewell_;
  bool ended_ = false;
};

}  // namespace pawnloft::testing_support
