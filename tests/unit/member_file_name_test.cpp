/*
 * Checks how a member's name is turned into the name of a record file and which stems are refused.
 * The table cases feed names straight to RecordFileStem, while the fixture fills a Program built
 * on in-memory services, picks a member through CurrentMember and reads the composed name back
 * from RecordFileName. Refusals are compared by error number, with 0 standing for no failure.
 */
#include "club/member_file_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/failure.h"
#include "support/failures.h"
#include "support/memory_file_system.h"

namespace pawnloft {
namespace {

struct StemCase {
  const char* name;
  const char* stem;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StemCase; a failing case then shows its name instead of raw bytes.
void PrintTo(const StemCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class RecordFileStemTest : public testing::TestWithParam<StemCase> {};

TEST_P(RecordFileStemTest, TakesTheNameUpToItsFirstCommaOrAllButItsLastCharacter) {
  EXPECT_EQ(RecordFileStem(GetParam().name), GetParam().stem);
}

// A stem also stops at eight characters: Williamson becomes Williams, and Abcdefghij loses its
// last letter and then one more. A comma in front gives an empty stem, and a space before the
// comma is kept.
INSTANTIATE_TEST_SUITE_P(
    Names, RecordFileStemTest,
    testing::Values(StemCase{"Smith, John", "Smith"}, StemCase{"Smith,John", "Smith"},
                    StemCase{"Williamson, Ann", "Williams"}, StemCase{"Smith", "Smit"}, StemCase{"Smithy", "Smith"},
                    StemCase{"Li", "L"}, StemCase{"X", ""}, StemCase{"Van Dyke, Jo", "Van Dyke"},
                    StemCase{", Jo", ""}, StemCase{"", ""}, StemCase{"Smith,", "Smith"},
                    StemCase{"O'Neil, Al, Jr", "O'Neil"}, StemCase{"Abcdefghij", "Abcdefgh"},
                    StemCase{"Abcdefghi", "Abcdefgh"}, StemCase{"mcKay , Bo", "mcKay "},
                    StemCase{"\x8e\x99zil, Ed", "\x8e\x99zil"}));

class MemberFileNameTest : public testing::Test {
 protected:
  // The count goes up before it serves as the index, so the first member lands in row 1.
  void AddMember(const std::string& name) {
    p.ClubInfo.memberCount = static_cast<std::int16_t>(p.ClubInfo.memberCount + 1);
    p.MemberTable[p.ClubInfo.memberCount].text[field::kName] = name;
  }

  std::string FileNameOf(std::int16_t member) {
    p.CurrentMember = member;
    MemberFileName(p);
    return p.RecordFileName;
  }

  // Declared before p, which is built from its services and so has to be destroyed first.
  testing_support::MemoryServices system;
  Program p{system.services};
};

TEST_F(MemberFileNameTest, PutsTheStemBetweenTheDataDirectoryAndTheExtension) {
  AddMember("Smith, John");
  AddMember("Li");
  AddMember(", Jo");
  p.DataDirectory = "C:\\CLUB\\";
  EXPECT_EQ(FileNameOf(1), "C:\\CLUB\\Smith.DAT");
  EXPECT_EQ(FileNameOf(2), "C:\\CLUB\\L.DAT");
  EXPECT_EQ(FileNameOf(3), "C:\\CLUB\\.DAT");
  p.DataDirectory = "";
  EXPECT_EQ(FileNameOf(1), "Smith.DAT");
}

TEST_F(MemberFileNameTest, MembersWithOneStemShareAFileWhateverTheirNumbers) {
  AddMember("Williams, Bob");
  AddMember("Smith, Jane");
  AddMember("Williamson, Ann");
  AddMember("Smith, John");
  EXPECT_EQ(FileNameOf(1), "Williams.DAT");
  EXPECT_EQ(FileNameOf(3), "Williams.DAT");
  EXPECT_EQ(FileNameOf(2), "Smith.DAT");
  EXPECT_EQ(FileNameOf(4), "Smith.DAT");
}

TEST_F(MemberFileNameTest, TouchesNoFile) {
  AddMember("Smith, John");
  FileNameOf(1);
  EXPECT_TRUE(system.files.files.empty());
}

int CheckFailure(std::string_view stem) {
  return testing_support::ErrorNumberOf([&] { CheckRecordFileStem(stem); }).value_or(0);
}

TEST(CheckRecordFileStem, RefusesStemsThatLeaveTheDataDirectoryOrNameTheClubFileOrNoFile) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the zero byte inside the last stem; a plain C string would end there.
  for (const std::string_view stem :
       {"../x"sv, "..\\x"sv, "/etc"sv, "a/b"sv, "\\"sv, "."sv, ".."sv, "PAWNLOFT"sv, "pawnloft"sv, "PawnLoft"sv,
        "Ad\0ms"sv}) {
    EXPECT_EQ(CheckFailure(stem), error::kBadFileName) << ::testing::PrintToString(stem);
  }
}

TEST(CheckRecordFileStem, AcceptsEveryOtherStem) {
  for (const char* stem : {"Smith", "", "...", ".x", "Van Dyke", "O'Neil", "PAWNLOF", "PAWNLOFX", "\x8e\x99zil"}) {
    EXPECT_EQ(CheckFailure(stem), 0) << stem;
  }
}

TEST_F(MemberFileNameTest, TheCheckLooksAtTheCurrentMembersStem) {
  AddMember("../x, y");
  AddMember("Pawnloft, Pat");
  AddMember("Pawnlofton, Sue");
  AddMember("Smith, John");
  // The directory plays no part in the check: Smith passes even with this one. Pawnlofton is
  // refused because its first eight letters match the refused stem PAWNLOFT, whatever their case.
  p.DataDirectory = "../";
  for (p.CurrentMember = 1; p.CurrentMember <= 3; ++p.CurrentMember) {
    EXPECT_EQ(testing_support::ErrorNumberOf([&] { CheckRecordFileName(p); }), error::kBadFileName)
        << p.CurrentMember;
  }
  p.CurrentMember = 4;
  EXPECT_NO_THROW(CheckRecordFileName(p));
}

}  // namespace
}  // namespace pawnloft
