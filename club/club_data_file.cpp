#include "club/club_data_file.h"

#include <algorithm>
#include <utility>

#include "club/member_rows.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "core/numbers.h"
#include "core/text_reader.h"
#include "toolkit/input.h"
#include "toolkit/window.h"

namespace pawnloft {
namespace {

constexpr LocationCode kClubDataFileCode = 7000;
// Enough for most members, so that the text is seldom moved while it grows.
constexpr std::size_t kBytesPerMemberGuess = 160;

bool IsMissingFile(const Failure& failure) {
  return failure.ErrorNumber() == error::kFileNotFound || failure.ErrorNumber() == error::kPathNotFound;
}

// A number line of the file; anything but a number is a damaged file.
double ReadNumberLine(TextReader& reader) {
  const auto value = WholeNumber(reader.ReadLineView());
  if (!value) Fail(error::kTypeMismatch);
  return *value;
}

// Members 1 to `count`, each value taken as soon as it is read.  Should the
// file break off, the values it did not give are emptied: the rows would
// otherwise still hold members of the club loaded before, which the next save
// would write under this club's name.
void ReadMembers(TextReader& reader, MemberTable& table, int count) {
  int i = 1;
  int textsRead = 0;
  int numbersRead = 0;
  try {
    for (; i <= count; ++i) {
      Member& member = table[i];
      textsRead = numbersRead = 0;
      for (int f = field::kName; f <= field::kCityState; ++f, ++textsRead) {
        member.text[static_cast<std::size_t>(f)] = reader.ReadLineView();
      }
      for (int f = field::kClubRating; f <= field::kSpeedGames; ++f, ++numbersRead) {
        member.number[static_cast<std::size_t>(f)] = ToSingle(ReadNumberLine(reader));
      }
    }
  } catch (...) {  // a Failure, or memory running out on the way
    Member& broken = table[i];
    std::fill(broken.text.begin() + field::kName + textsRead, broken.text.end(), std::string());
    std::fill(broken.number.begin() + field::kClubRating + numbersRead, broken.number.end(), 0.0F);
    for (int rest = i + 1; rest <= count; ++rest) ClearMemberData(table, rest);
    throw;
  }
}

// The head (name, date and count) is taken only whole: a file that gives no
// count the table can hold is refused as a whole, so the club keeps its own
// name and date as well.  From there on each value is taken as soon as it is
// read: a damaged file leaves the club as far as it was read.
void ReadClubDataFile(Program& p, const std::string& directory, bool& headTaken) {
  TextReader reader(p.services.files.ReadFile(directory + "PAWNLOFT.DAT"));
  std::string name = reader.ReadLine();
  std::string date = reader.ReadLine();
  const std::int16_t count = ToInteger16(ReadNumberLine(reader));
  if (count < 0 || count > MemberCapacity) Fail(error::kSubscriptOutOfRange);
  p.ClubInfo = {std::move(name), std::move(date), count};
  headTaken = true;
  ReadMembers(reader, p.MemberTable, count);
}

std::string ClubDataText(const Program& p) {
  std::string text;
  text.reserve(kBytesPerMemberGuess * static_cast<std::size_t>(p.ClubInfo.memberCount + 1));
  const auto line = [&text](std::string_view value) { text.append(value).append(kLineEnd); };
  // A number line holds the number as it is printed, with its blank after it.
  const auto numberLine = [&text](float value) {
    AppendNumberText(text, value);
    text.append(" ").append(kLineEnd);
  };
  line(p.ClubInfo.name);
  line(p.ClubInfo.date);
  numberLine(p.ClubInfo.memberCount);
  for (int i = 1; i <= p.ClubInfo.memberCount; ++i) {
    const Member& member = p.MemberTable[i];
    for (int f = field::kName; f <= field::kCityState; ++f) line(member.text[static_cast<std::size_t>(f)]);
    for (int f = field::kClubRating; f <= field::kSpeedGames; ++f) {
      numberLine(member.number[static_cast<std::size_t>(f)]);
    }
  }
  return text;
}

}  // namespace

void LoadClubData(Program& p, const std::string& directory) {
  // Until a file's head is taken, the club in memory is still the one of the
  // directory it came from, where saves and history lines must go on going.
  const std::string clubDirectory = p.DataDirectory;
  bool headTaken = false;
  try {
    p.DataDirectory = directory;
    for (;;) {
      try {
        InSection(kClubDataFileCode, [&] { ReadClubDataFile(p, p.DataDirectory, headTaken); });
        return;
      } catch (const Failure& failure) {
        if (!IsMissingFile(failure)) throw;
      }
      RecoverMissingClubData(p);
    }
  } catch (const Failure&) {
    if (!headTaken) p.DataDirectory = clubDirectory;
    throw;
  }
}

void SaveClubData(Program& p, const std::string& directory) {
  InSection(kClubDataFileCode, [&] {
    const std::string fileName = directory + "pawnloft.dat";
    auto file = p.services.files.OpenReplacement(fileName);
    p.screen.Write("Saving data to " + fileName);
    // The message stands while the file is written (a slow disk, a share).
    p.screen.Present();
    file->Write(ClubDataText(p));
    file->Close();
  });
}

void RecoverMissingClubData(Program& p) {
  InSection(kClubDataFileCode, [&] {
    DrawBox(p.screen, {20, 80, 6, 10, 1, 3});
    p.screen.MoveTo(7, 24);
    p.screen.Write("PAWNLOFT.DAT not found in default directory!");
    const std::string remembered = p.DataDirectory;
    p.screen.MoveTo(8, 24);
    AskDirectory(p.screen, p.DataDirectory);
    if (p.DataDirectory != remembered) return;

    auto file = p.services.files.OpenReplacement(p.DataDirectory + "Pawnloft.dat");
    p.screen.MoveTo(9, 24);
    const std::string clubName = ConsoleLineInput(p.screen, "Club name = ");
    file->Write(clubName + kLineEnd + p.services.clock.Today() + kLineEnd + NumberItem(0) + kLineEnd);
    file->Close();
  });
}

}  // namespace pawnloft
