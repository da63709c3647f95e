/*
 * Drives the program from queued keys and records the screen at each key request. Type, Press and
 * Then fill the queue before Run or RunCommand starts; while the program runs, the key request
 * hook stores a frame and fires the actions due at that key. Running out of keys is an expected
 * ending, told apart by a false result. The stored frames remain for the test to read afterwards.
 */
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/pawnloft.h"
#include "club/club_data_file.h"
#include "core/keys.h"
#include "core/number_text.h"
#include "core/text.h"
#include "support/screen_text.h"

namespace pawnloft::testing_support {

std::vector<MemberLines> NumberedMembers(int count) {
  std::vector<MemberLines> members;
  for (int i = 1; i <= count; ++i) {
    std::string digits = std::to_string(i);
    // Pads to three digits: 7 becomes 007, while 1000 stays as it is. The size test keeps the
    // unsigned subtraction from wrapping.
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    members.push_back({"Member " + digits, "", "", "", {}});
  }
  return members;
}

std::vector<std::string> MemberNames(const Program& p) {
  std::vector<std::string> names;
  for (int i = 1; i <= p.ClubInfo.memberCount; ++i) names.push_back(p.MemberTable[i].Name());
  return names;
}

std::string ClubFileBytes(std::string_view clubName, std::string_view date, const std::vector<MemberLines>& members) {
  std::string bytes;
  const auto line = [&bytes](std::string_view text) {
    bytes += text;
    bytes += "\r\n";
  };
  line(clubName);
  line(date);
  // The count stands ahead of the member records, which take ten lines each: two members make 3 +
  // 2 x 10 = 23 lines.
  line(NumberItem(static_cast<float>(members.size())));
  for (const MemberLines& member : members) {
    line(member.name);
    line(member.id);
    line(member.address);
    line(member.cityState);
    for (const float number : member.numbers) line(NumberItem(number));
  }
  return bytes;
}

platform::Frame FrameShowing(const Scenario& s, int row, std::string_view text) {
  for (std::size_t n = s.KeyRequests(); n >= 1; --n) {
    if (RowText(s.FrameAtKey(n), row).find(text) != std::string::npos) return s.FrameAtKey(n);
  }
  // ADD_FAILURE does not end the test, so the caller goes on with a default frame.
  ADD_FAILURE() << "no screen showed \"" << text << "\" in row " << row;
  return {};
}

Scenario::Scenario() : Scenario(printer_) {}

Scenario::Scenario(platform::Printer& printer)
    : previousDirectory_(std::filesystem::current_path()), printerInUse_(printer) {
  std::filesystem::create_directory(Root() / "club");
  std::filesystem::current_path(Root());
  console_.OnKeyRequest([this](const platform::Frame& frame) {
    // Each request takes the next key, so the n-th one awaits key n - 1.
    const auto [first, last] = actionsBeforeKey_.equal_range(frames_.size());
    // Stored before the actions run, so an action that asks for KeyRequests finds this request
    // counted.
    frames_.push_back(frame);
    for (auto action = first; action != last; ++action) action->second();
  });
}

Scenario::~Scenario() {
  std::error_code ignored;
  // Has to come before the members are destroyed, since directory_ then removes the directory that
  // was current.
  std::filesystem::current_path(previousDirectory_, ignored);
}

void Scenario::WriteClub(const std::vector<MemberLines>& members, std::string_view clubName,
                         std::string_view date) const {
  WriteFile("club/PAWNLOFT.DAT", ClubFileBytes(clubName, date, members));
}

std::set<std::string> Scenario::FilesIn(const std::string& directory) const {
  const std::vector<std::string> entries = directory_.Entries(directory);
  return {entries.begin(), entries.end()};
}

Scenario& Scenario::Type(std::string_view text) {
  console_.Type(text);
  keysQueued_ += text.size();
  return *this;
}

Scenario& Scenario::Press(const std::string& key) {
  console_.Press(key);
  ++keysQueued_;
  return *this;
}

Scenario& Scenario::Then(std::function<void()> action) {
  // After Type("ab") and Enter() the index is 3, so the action runs at the fourth request; actions
  // with equal indexes run in the order they were added.
  actionsBeforeKey_.emplace(keysQueued_, std::move(action));
  return *this;
}

Scenario& Scenario::Enter() { return Press(keys::kEnter); }

void Scenario::Run(std::string_view commandTail) {
  try {
    farewell_ = RunPawnloft(program_, commandTail);
    ended_ = true;
  } catch (const platform::ScriptEnded&) {
    ended_ = false;
  }
}

bool Scenario::RunCommand(const std::function<void(Program&)>& command) {
  program_.DataDirectory = "CLUB/";
  LoadClubData(program_, program_.DataDirectory);
  try {
    command(program_);
    return true;
  } catch (const platform::ScriptEnded&) {
    return false;
  }
}

// An n of 0 wraps to a huge index, for which at() throws just as it does past the last request. A
// further request may reallocate frames_ and leave the returned reference dangling.
const platform::Frame& Scenario::FrameAtKey(std::size_t n) const { return frames_.at(n - 1); }

std::string Scenario::Row(int row, int firstColumn, int lastColumn) const {
  return RowText(Screen(), row, firstColumn, lastColumn);
}

std::string Scenario::TrimmedRow(int row) const { return testing_support::TrimmedRow(Screen(), row); }

int Scenario::AttributeAt(int row, int column) const { return Attribute(Screen(), row, column); }

}  // namespace pawnloft::testing_support
