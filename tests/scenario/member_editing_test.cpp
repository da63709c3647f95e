// The edit menu: new members, deleting and editing members.
#include "club/member_editing.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/failure.h"
#include "core/keys.h"
#include "support/scenario.h"
#include "support/screen_text.h"

namespace pawnloft::testing_support {
namespace {

// A window row holding only its border and blanks. Tests overlay the expected text on it and
// compare all 80 columns, so a stray leftover anywhere in the row fails the test.
const std::string kRowInside = BoxMiddle(1, 80);
// A row without even a border, which tells a closed window from one that is merely empty.
const std::string kBlankRow(80, ' ');

// The six numbers are club rating, club points, club games, then speed rating, speed points, speed
// games. The three names are in alphabetical order, with room for "carter, cy" between the last
// two.
const MemberLines kAdams = {"Adams, Ann", "101", "1 Elm St", "Dover, DE", {1500, 10, 20, 1400, 5, 8}};
const MemberLines kBaker = {"Baker, Bea", "102", "2 Oak St", "Salem, OR", {1600, 2.5F, 4, 0, 0, 0}};
const MemberLines kDavis = {"Davis, Dan", "104", "4 Ash St", "Provo, UT", {1200, 1, 3, 1100, 0.5F, 1}};

// The first frame, from the n-th key request on, whose `row` holds `text`
// from `column` on.
std::optional<std::size_t> FrameShowing(const Scenario& s, int row, int column, std::string_view text,
                                        std::size_t from = 1) {
  // The last column is inclusive: "Speed rating = " has 15 characters, so from column 4 it ends at
  // 4 + 15 - 1 = 18.
  const int last = column + static_cast<int>(text.size()) - 1;
  // Frames count from 1, one for each key request. The number is returned rather than the frame,
  // so that a later search can start from it.
  for (std::size_t n = from; n <= s.KeyRequests(); ++n) {
    if (RowText(s.FrameAtKey(n), row, column, last) == text) return n;
  }
  return std::nullopt;
}

TEST(EditMenu, GameResultsRunsTheDialogueAndComesBackToTheEditMenu) {
  Scenario s;
  s.WriteClub({kAdams, kBaker});
  // Enter keeps the date, E and G open the dialogue, the next Enter names no player and so ends
  // the pairs, and A gives up the ratings change.
  s.Enter().Type("E").Type("G").Enter().Type("A");
  s.Run();
  EXPECT_EQ(s.Console().Bells(), 1);  // the closing menu was reached
  EXPECT_EQ(s.Row(6, 41, 80), Overlay(BoxTop(41, 80), 11, "Edit menu"));
  EXPECT_EQ(s.program().MemberTable[1].number[field::kClubRating], 1500);
}

TEST(AddMembers, ANewMemberIsAskedForAndPlacedByName) {
  Scenario s;
  s.WriteClub({kBaker, kDavis});
  // The row the new member takes still holds a member of a larger club
  // recalled before; none of it may come with the new member.
  s.Enter().Then([&s] { s.program().MemberTable[3].number = {0, 1300, 7, 9, 1200, 3, 5}; });
  s.Type("E").Type("N");
  // Six answers, each ended by Enter. The small "c" must still sort between Baker and Davis,
  // though plain byte order would put it after both. The "x" given as speed rating is read as 0.
  s.Type("carter, cy\r103\r3 Elm St\rDover, DE\r1450\rx\r");
  s.Enter();  // no second member
  s.Type("Q").Type("S").Enter();
  s.Run();

  const MemberLines carter = {"carter, cy", "103", "3 Elm St", "Dover, DE", {1450, 0, 0, 0, 0, 0}};
  // Comparing the whole file also catches numbers left over in the reused row: a surviving 7, 9,
  // 1200, 3 or 5 would be saved with the new member.
  EXPECT_EQ(s.ReadFile("club/PAWNLOFT.DAT"), ClubFileBytes("Knight Riders", "12-01-2026", {kBaker, carter, kDavis}));

  // This is the last of the six questions, so in its first frame the five earlier answers are all
  // still on screen.
  const auto asked = FrameShowing(s, 23, 4, "Speed rating = ");
  ASSERT_TRUE(asked);
  const platform::Frame& frame = s.FrameAtKey(*asked);
  EXPECT_EQ(RowText(frame, 18), Overlay(BoxTop(1, 80), 10, "New member editor"));
  EXPECT_EQ(RowText(frame, 19), Overlay(Overlay(kRowInside, 3, "Member's name = carter, cy"), 55, "ID = 103"));
  EXPECT_EQ(RowText(frame, 20), Overlay(kRowInside, 9, "Address = 3 Elm St"));
  EXPECT_EQ(RowText(frame, 21), Overlay(kRowInside, 5, "City, State = Dover, DE"));
  EXPECT_EQ(RowText(frame, 22), Overlay(kRowInside, 5, "Club rating = 1450"));
  EXPECT_EQ(RowText(frame, 23), Overlay(kRowInside, 4, "Speed rating = "));
  EXPECT_EQ(RowText(frame, 25), BoxBottom(1, 80));
  EXPECT_EQ(Attribute(frame, 19, 3), 0 + 16 * 7);

  // The search starts at the last question because the first, still empty name question would
  // match too. The second blank after the equals sign keeps "carter, cy" from matching.
  const auto again = FrameShowing(s, 19, 3, "Member's name =  ", *asked);
  ASSERT_TRUE(again);  // a fresh window for the next member
  EXPECT_EQ(RowText(s.FrameAtKey(*again), 20), kRowInside);
}

TEST(AddMembers, NoNameEndsTheDialogueWithoutAddingAnything) {
  // A name typed and then erased must count the same as one never typed.
  for (const std::string name : {"\r", "x\b\r"}) {
    Scenario s;
    s.WriteClub({kBaker});
    s.Enter().Type("E").Type("N").Type(name);
    s.Run();
    EXPECT_EQ(MemberNames(s.program()), std::vector<std::string>{"Baker, Bea"}) << name;
    EXPECT_EQ(s.Row(6, 41, 80), Overlay(BoxTop(41, 80), 11, "Edit menu")) << name;
    EXPECT_EQ(s.Row(19), kBlankRow) << name;
  }
}

TEST(AddMembers, TheFiveHundredthMemberClosesTheDialogue) {
  Scenario s;
  s.WriteClub(NumberedMembers(499));
  // The name and five empty answers fill the last free row. No further Enter is queued, because
  // the dialogue has to close without asking for another name.
  s.Enter().Type("E").Type("N").Type("Zed\r\r\r\r\r\r");
  s.Run();
  EXPECT_EQ(s.program().ClubInfo.memberCount, 500);
  EXPECT_EQ(s.program().MemberTable[500].Name(), "Zed");
  EXPECT_EQ(s.Row(6, 41, 80), Overlay(BoxTop(41, 80), 11, "Edit menu"));
  EXPECT_EQ(s.Row(19), kBlankRow);
}

TEST(AddMembers, WithAFullTableNewMemberDoesNothing) {
  Scenario s;
  s.WriteClub(NumberedMembers(500));
  s.Enter().Type("E").Type("N");
  s.Run();
  // A question for a name would have added a key request.
  EXPECT_EQ(s.KeyRequests(), 4U);  // the date, the main menu, the edit menu twice
  EXPECT_EQ(RowText(s.FrameAtKey(4), 18), RowText(s.FrameAtKey(3), 18));
  EXPECT_EQ(s.Row(18), kBlankRow);
  EXPECT_EQ(s.program().ClubInfo.memberCount, 500);
}

TEST(DeleteMember, RemovesTheChosenMemberAndClosesTheGap) {
  struct DeleteCase {
    std::string choice;
    std::vector<std::string> left;
  };
  // With three members the list numbers "All" as 4, and the word itself is accepted as well. An
  // empty answer deletes nobody.
  const std::vector<DeleteCase> cases = {
      {"1\r", {"Baker, Bea", "Davis, Dan"}}, {"2\r", {"Adams, Ann", "Davis, Dan"}},
      {"3\r", {"Adams, Ann", "Baker, Bea"}}, {"4\r", {}},
      {"ALL\r", {}},                         {"\r", {"Adams, Ann", "Baker, Bea", "Davis, Dan"}},
  };
  for (const DeleteCase& c : cases) {
    Scenario s;
    s.WriteClub({kAdams, kBaker, kDavis});
    s.Type(c.choice);
    ASSERT_TRUE(s.RunCommand(DeleteMember)) << c.choice;
    EXPECT_EQ(MemberNames(s.program()), c.left) << c.choice;
    const MemberTable& table = s.program().MemberTable;
    // Rows given up by the deletion must equal a fresh Member. After choice 2 two names are left,
    // so row 3 is checked; after 4 all three rows are; after an empty answer the loop does not
    // run.
    for (int i = static_cast<int>(c.left.size()) + 1; i <= 3; ++i) {
      EXPECT_EQ(table[i].text, Member{}.text) << c.choice << " " << i;
      EXPECT_EQ(table[i].number, Member{}.number) << c.choice << " " << i;
    }
  }
}

TEST(DeleteMember, TheFollowingMembersMoveUpWithAllTheirFields) {
  Scenario s;
  s.WriteClub({kAdams, kBaker, kDavis});
  s.Enter().Type("E").Type("D").Type("1\r").Type("Q").Type("S").Enter();
  s.Run();
  EXPECT_EQ(s.ReadFile("club/PAWNLOFT.DAT"), ClubFileBytes("Knight Riders", "12-01-2026", {kBaker, kDavis}));
  const auto asked = FrameShowing(s, 24, 11, "Delete member #");
  ASSERT_TRUE(asked);
  EXPECT_EQ(RowText(s.FrameAtKey(*asked), 9), Overlay(kRowInside, 2, "   1 ) Adams, Ann"));
}

TEST(EditMemberFields, ShowsTheTenFieldsInPlace) {
  Scenario s;
  s.WriteClub({kAdams});
  // One Enter for each of the ten fields, accepting it as shown.
  s.Type(std::string(10, '\r'));
  ASSERT_TRUE(s.RunCommand([](Program& p) {
    // The editor works on CurrentMember, which has to be set here because no member list is shown
    // first.
    p.CurrentMember = 1;
    EditMemberFields(p);
  }));
  const Screen& screen = s.program().screen;
  EXPECT_EQ(RowText(screen, 17), Overlay(BoxTop(1, 80), 11, "Member editor"));
  EXPECT_EQ(RowText(screen, 18), Overlay(Overlay(kRowInside, 10, "Name = Adams, Ann"), 56, "ID = 101"));
  EXPECT_EQ(RowText(screen, 19), Overlay(kRowInside, 7, "Address = 1 Elm St"));
  EXPECT_EQ(RowText(screen, 20), Overlay(kRowInside, 3, "City, State = Dover, DE"));
  EXPECT_EQ(RowText(screen, 21), kRowInside);
  EXPECT_EQ(RowText(screen, 22), Overlay(Overlay(Overlay(kRowInside, 3, "Club rating  =  1500"), 29, "Club points =  10"),
                                         51, "Speed points =  5"));
  EXPECT_EQ(RowText(screen, 23), Overlay(Overlay(Overlay(kRowInside, 3, "Speed rating =  1400"), 29, "Club games  =  20"),
                                         51, "Speed games  =  8"));
  EXPECT_EQ(RowText(screen, 25), BoxBottom(1, 80));
  EXPECT_EQ(Attribute(screen.Frame(), 22, 18), 0 + 16 * 7);
  // Accepting a number unchanged must store the same value again.
  EXPECT_EQ(s.program().MemberTable[1].number[field::kClubRating], 1500);
}

TEST(EditMembers, EveryFieldIsEditedAndSavedAsTyped) {
  Scenario s;
  s.WriteClub({kAdams, kBaker});
  s.Enter().Type("E").Type("E").Type("1\r");
  s.Press(keys::kHome).Type("Z\r");                                            // name: overwritten, not re-sorted
  // The cursor starts behind the existing text, so the 7 is appended and 101 becomes 1017. Esc
  // keeps what was typed in a text field.
  s.Type("7").Press(keys::kEscape);                                            // ID: left with Esc
  s.Press(keys::kHome).Press(keys::kRight).Press(keys::kInsert).Type("0\r");  // address
  // Two backspaces remove "DE" from the end.
  s.Type("\b\bNJ\r");                                                          // city, state
  s.Enter();                                                                   // club rating stays
  // The "x" lands behind 1400 and is ignored when the number is read.
  s.Type("x\r");                                                               // speed rating: a letter behind
  s.Press(keys::kHome).Type(" 12.5\r");                                        // club points
  s.Press(keys::kEscape);                                                      // club games: Esc keeps the number
  // The field holds a leading blank and the 5, hence two deletions before the new number.
  s.Press(keys::kHome).Press(keys::kDelete).Press(keys::kDelete).Type("7.5\r");  // speed points
  // The 0 goes behind the 8, giving 80.
  s.Press(keys::kEnd).Type("0\r");                                             // speed games
  s.Type("Q").Type("S").Enter();
  s.Run();

  // Zdams stays ahead of Baker in the file, since editing a name does not move the member.
  const MemberLines edited = {"Zdams, Ann", "1017", "10 Elm St", "Dover, NJ", {1500, 12.5F, 20, 1400, 7.5F, 80}};
  EXPECT_EQ(s.ReadFile("club/PAWNLOFT.DAT"), ClubFileBytes("Knight Riders", "12-01-2026", {edited, kBaker}));
  EXPECT_TRUE(FrameShowing(s, 24, 11, "Edit member #"));
}

TEST(EditMembers, ANumberAboveTheCountEditsEveryMemberInTurn) {
  Scenario s;
  s.WriteClub({kAdams, kBaker});
  s.Type("3\r");
  // Per member: Enter keeps the name, 9 is appended to the ID, and eight more Enters pass the
  // remaining fields, ten in all.
  for (int member = 1; member <= 2; ++member) s.Type("\r9\r" + std::string(8, '\r'));
  ASSERT_TRUE(s.RunCommand(EditMembers));
  EXPECT_EQ(s.program().MemberTable[1].text[field::kId], "1019");
  EXPECT_EQ(s.program().MemberTable[2].text[field::kId], "1029");
  EXPECT_EQ(s.program().CurrentMember, 2);
}

TEST(EditMembers, QuitChangesNothing) {
  Scenario s;
  s.WriteClub({kAdams});
  s.Type("0\r");
  ASSERT_TRUE(s.RunCommand(EditMembers));
  EXPECT_EQ(RowText(s.program().screen, 10), Overlay(kRowInside, 2, "   2 ) All"));
  // Row 17 would carry the editor's top border; it is still the inside of the list window, so no
  // editor was opened.
  EXPECT_EQ(RowText(s.program().screen, 17), kRowInside);
}

// A new member whose rating does not fit stays, with the texts typed, in
// its place by name; the club's other members are untouched.
TEST(MemberEditing, ANumberTooLargeForTheTableFailsWithOverflowInItsSection) {
  struct OverflowCase {
    const char* what;
    std::string keys;
    std::function<void(Program&)> command;
    int location;
    std::vector<std::string> names;
  };
  // 1e39 is beyond the largest float, about 3.4e38. In the edited rating it is typed behind the
  // existing 1500, which makes the number larger still. Four Enters pass the text fields before
  // each rating.
  const std::vector<OverflowCase> cases = {
      {"new member's rating", "Aaa\r\r\r\r1e39\r", AddMembers, 2100, {"Aaa", "Adams, Ann"}},
      {"edited rating", "1\r\r\r\r\r1e39\r", EditMembers, 2400, {"Adams, Ann"}},
  };
  for (const OverflowCase& c : cases) {
    Scenario s;
    s.WriteClub({kAdams});
    s.Type(c.keys);
    try {
      s.RunCommand(c.command);
      // Reached only if the command returns normally, which would mean the number was accepted.
      ADD_FAILURE() << c.what;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.ErrorNumber(), 6) << c.what;
      EXPECT_EQ(failure.Location(), c.location) << c.what;
    }
    EXPECT_EQ(MemberNames(s.program()), c.names) << c.what;
    // Adams is last in both expected lists, so the list's size is also her row: 2 after "Aaa" is
    // added, 1 when she is edited herself. Her rating must survive the failed entry in either
    // case.
    const Member& adams = s.program().MemberTable[static_cast<int>(c.names.size())];
    EXPECT_EQ(adams.number[field::kClubRating], 1500) << c.what;
  }
}

}  // namespace
}  // namespace pawnloft::testing_support
