// The sort menu: the whole table ordered by one field.
#include "club/member_sort.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/scenario.h"
#include "support/screen_text.h"

namespace pawnloft::testing_support {
namespace {

// Each field orders these four differently.
const std::vector<MemberLines> kFour = {
    {"delta", "2", "C street", "Austin", {1550, 0.5F, 3, 1450, 3, 4}},
    {"alpha", "3", "B street", "Dover", {1400, 2.5F, 9, 1250, 4.5F, 2}},
    {"Charlie", "4", "A street", "Boise", {1600, 1, 7, 1150, 0.5F, 8}},
    {"Bravo", "1", "D street", "Chicago", {1500, 3.5F, 5, 1350, 1.5F, 6}},
};

// Texts sort upwards and numbers downwards. In the number cases SortKey is the place in the
// member's six numbers, counted from 1: the normal game fills 1 to 3 and speed 4 to 6. "RS" thus
// sorts on the fourth number, 1450, 1350, 1250, 1150. "N" and "RN" both leave SortKey at 1, so the
// key alone does not tell a text sort from a number sort.
TEST(SortMenu, SortsByEachFieldOfBothBlocks) {
  struct SortCase {
    std::string keys;
    int sortKey;
    std::vector<std::string> order;
  };
  const std::vector<SortCase> cases = {
      {"N", 1, {"alpha", "Bravo", "Charlie", "delta"}},  // letter case ignored
      {"I", 2, {"Bravo", "delta", "alpha", "Charlie"}},
      {"A", 3, {"Charlie", "alpha", "delta", "Bravo"}},
      {"C", 4, {"delta", "Charlie", "Bravo", "alpha"}},
      {"RN", 1, {"Charlie", "delta", "Bravo", "alpha"}},  // highest first
      {"PN", 2, {"Bravo", "alpha", "Charlie", "delta"}},
      {"GN", 3, {"alpha", "Charlie", "Bravo", "delta"}},
      {"RS", 4, {"delta", "Bravo", "alpha", "Charlie"}},
      {"PS", 5, {"alpha", "delta", "Bravo", "Charlie"}},
      {"GS", 6, {"Charlie", "Bravo", "delta", "alpha"}},
  };
  for (const SortCase& c : cases) {
    Scenario s;
    s.WriteClub(kFour);
    s.Enter().Type("A").Type(c.keys);
    s.Run();
    EXPECT_EQ(MemberNames(s.program()), c.order) << c.keys;
    EXPECT_EQ(s.program().SortKey, c.sortKey) << c.keys;
    EXPECT_EQ(s.program().InputText, "") << c.keys;
    // The main menu's own line must show again once the sort is done.
    EXPECT_EQ(s.Row(16, 1, 40), Overlay(BoxMiddle(1, 40), 10, "(P)layer's records")) << c.keys;
  }
}

// The keys end after "R", so the run stops with the game type window still open.
TEST(SortMenu, ARatingAsksForTheGameType) {
  Scenario s;
  s.WriteClub(kFour);
  s.Enter().Type("A").Type("R");
  s.Run();
  // Overlay counts from the left edge of the piece, so place 6 is screen column 65.
  EXPECT_EQ(s.Row(10, 60, 80), Overlay(BoxTop(60, 80), 6, "Game type"));
  EXPECT_EQ(s.Row(11, 60, 80), Overlay(BoxMiddle(60, 80), 3, "(N)ormal"));
  EXPECT_EQ(s.Row(12, 60, 80), Overlay(BoxMiddle(60, 80), 3, "(S)peed"));
}

// The menu's window and Quit back to the main menu are checked with the other
// command menus (command_menus_test.cpp).
TEST(SortMenu, QuitLeavesTheTableAsItWas) {
  Scenario s;
  s.WriteClub(kFour);
  s.Enter().Type("A").Type("Q");
  s.Run();
  EXPECT_EQ(MemberNames(s.program()), (std::vector<std::string>{"delta", "alpha", "Charlie", "Bravo"}));
  // SortKey is 1 here although nothing was sorted, so only the unchanged order of names shows that
  // Quit did no work.
  EXPECT_EQ(s.program().SortKey, 1);
}

// Comparing the whole file catches a sort that moves the sorted field but leaves a member's other
// texts or numbers behind.
TEST(SortMenu, WholeMembersTravelToTheSavedFile) {
  Scenario s;
  s.WriteClub(kFour);
  s.Enter().Type("A").Type("PS").Type("S").Enter();
  s.Run();
  EXPECT_EQ(s.ReadFile("club/PAWNLOFT.DAT"),
            ClubFileBytes("Knight Riders", "12-01-2026", {kFour[1], kFour[0], kFour[3], kFour[2]}));
}

// SortByText is called directly, so the caller sets SortKey first; 3 is the street, the third
// text. No menu is drawn afterwards to cover the notice window.
TEST(SortByText, ShowsItsNoticeWindowAndLeavesItBlank) {
  Scenario s;
  s.WriteClub(kFour);
  ASSERT_TRUE(s.RunCommand([](Program& p) {
    p.SortKey = 3;
    SortByText(p);
  }));
  EXPECT_EQ(MemberNames(s.program()), (std::vector<std::string>{"Charlie", "alpha", "delta", "Bravo"}));
  const Screen& screen = s.program().screen;
  EXPECT_EQ(RowText(screen, 16, 20, 40), BoxTop(20, 40));
  EXPECT_EQ(RowText(screen, 17, 20, 40), BoxMiddle(20, 40));
  EXPECT_EQ(RowText(screen, 18, 20, 40), BoxBottom(20, 40));
  EXPECT_EQ(Attribute(screen.Frame(), 17, 25), 7 + 16 * 4);
}

// The names carry three digits with leading zeros, so text order equals number order and
// NumberedMembers already gives the expected result.
TEST(SortByText, FiveHundredMembersInReverseOrder) {
  std::vector<MemberLines> members = NumberedMembers(500);
  std::reverse(members.begin(), members.end());
  Scenario s;
  s.WriteClub(members);
  ASSERT_TRUE(s.RunCommand([](Program& p) {
    p.SortKey = 1;
    SortByText(p);
  }));
  std::vector<std::string> ascending;
  for (const MemberLines& member : NumberedMembers(500)) ascending.push_back(member.name);
  EXPECT_EQ(MemberNames(s.program()), ascending);
}

}  // namespace
}  // namespace pawnloft::testing_support
