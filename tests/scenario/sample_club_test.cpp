// The sample club shipped in examples/club: the program reads it, writes it
// back byte for byte, and finds a member for every history file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "club/member_file_name.h"
#include "core/text.h"
#include "core/text_reader.h"
#include "records/game_record.h"
#include "support/scenario.h"

namespace pawnloft::testing_support {
namespace {

const std::filesystem::path kSample = PAWNLOFT_SAMPLE_CLUB;

// Binary mode keeps the CR LF line ends as they are, which the byte comparisons need. A file that
// can't be opened gives an empty string rather than an error.
std::string SampleFile(const std::string& name) {
  std::ifstream in(kSample / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whatever else lies in the directory counts as a history file, so a file of another kind added to
// the sample would fail the tests. The order is unspecified.
std::vector<std::string> HistoryFileNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kSample)) {
    if (entry.path().filename() != "PAWNLOFT.DAT") names.push_back(entry.path().filename());
  }
  return names;
}

// copy_file creates no directories and throws when the target exists, so the scenario's club
// directory must be there and must not yet hold these files.
void CopySample(const Scenario& s) {
  for (const auto& entry : std::filesystem::directory_iterator(kSample)) {
    std::filesystem::copy_file(entry.path(), s.Root() / "club" / entry.path().filename());
  }
}

TEST(SampleClub, LoadsAndIsSavedBackUnchanged) {
  Scenario s;
  CopySample(s);
  s.MakeDirectory("saved");
  s.Enter().Type("S").Type("saved").Enter();
  s.Run();
  const Program& p = s.program();
  EXPECT_EQ(p.ClubInfo.name, "Lakeside Knights Chess Club");
  EXPECT_EQ(p.ClubInfo.date, "11-28-2026");
  // Stops the test before entry 28 is read below from a table too short for it.
  ASSERT_GE(p.ClubInfo.memberCount, 40);

  int unrated = 0;
  for (int i = 1; i <= p.ClubInfo.memberCount; ++i) {
    const Member& member = p.MemberTable[i];
    if (member.number[field::kClubRating] == 0) ++unrated;
    if (i > 1) {
      // Neighbours are compared in upper case and must strictly ascend, so two names that differ
      // only in case fail as well. Entries count from 1, hence no comparison for the first.
      EXPECT_TRUE(TextLess(UpperCase(p.MemberTable[i - 1].Name()), UpperCase(member.Name()))) << member.Name();
    }
  }
  EXPECT_GT(unrated, 0);
  // The literal is split because a hex escape takes in all hex digits that follow: the "e" and the
  // "a" would otherwise become part of the escapes before them.
  EXPECT_EQ(p.MemberTable[28].Name(), "N\xA3\xA4" "ez, Luc\xA1" "a");  // CP437 letters

  EXPECT_EQ(s.ReadFile("saved/pawnloft.dat"), SampleFile("PAWNLOFT.DAT"));
}

TEST(SampleClub, EveryHistoryFileBelongsToAMemberAndReadsBack) {
  Scenario s;
  CopySample(s);
  // No key is needed: the club is already loaded when the program waits at the date prompt.
  s.Run();
  const Program& p = s.program();
  std::set<std::string> names;
  std::set<std::string> historyFiles;
  for (int i = 1; i <= p.ClubInfo.memberCount; ++i) {
    names.insert(p.MemberTable[i].Name());
    historyFiles.insert(std::string(RecordFileStem(p.MemberTable[i].Name())) + ".DAT");
  }

  // With no history files the loop below would pass without checking anything.
  ASSERT_GE(HistoryFileNames().size(), 5u);
  for (const std::string& file : HistoryFileNames()) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(historyFiles.contains(file));
    const std::string bytes = SampleFile(file);
    TextReader reader(bytes);
    std::string rewritten;
    while (!reader.AtEnd()) {
      const GameRecord record = ReadGameRecord(reader);
      EXPECT_TRUE(names.contains(record.opponent)) << record.opponent;
      EXPECT_TRUE(record.type == "CLUB" || record.type == "SPEED");
      // Each record gets its own CR LF, so a last line without one, or stray blanks the reader
      // drops, would show up as a difference in the bytes.
      rewritten += FormatGameRecord(record) + "\r\n";
    }
    EXPECT_EQ(rewritten, bytes);
  }
}

}  // namespace
}  // namespace pawnloft::testing_support
