// The menus the main menu opens: each one's window, items and colours, and
// Quit back to the main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario.h"
#include "support/screen_text.h"

namespace pawnloft::testing_support {
namespace {

const std::vector<MemberLines> kOneMember = {
    {"Adams, Ann", "101", "1 Elm St", "Dover, DE", {1500, 10, 20, 1400, 5, 8}},
};

struct MenuCase {
  const char* name;
  const char* key;  // the main menu's letter for it
  struct {
    int left, right, top, bottom;
  } box;
  const char* title;  // on the top edge; "" for none
  int titleColumn;  // counted within the box, from 1
  std::vector<std::string> items;  // from the row below the top edge on
  int itemColumn;  // counted within the box, from 1
  struct {
    int row, column, attribute;
  } colours;  // of one cell of the box
  bool blanksTheRest;  // rows 6 to 25 are blank on black around the box
};

// A row of the box, from its left edge to its right.
std::string WindowRow(const MenuCase& c, int row) {
  const int left = c.box.left;
  const int right = c.box.right;
  if (row == c.box.top) return Overlay(BoxTop(left, right), c.titleColumn, c.title);
  if (row == c.box.bottom) return BoxBottom(left, right);
  const std::size_t item = static_cast<std::size_t>(row - c.box.top - 1);
  if (item < c.items.size()) return Overlay(BoxMiddle(left, right), c.itemColumn, c.items[item]);
  return BoxMiddle(left, right);
}

TEST(CommandMenus, ShowTheirItemsAndQuitLeadsBackToTheMainMenu) {
  const MenuCase cases[] = {
      {.name = "Edit menu",
       .key = "E",
       .box = {41, 80, 6, 12},
       .title = "Edit menu",
       .titleColumn = 11,
       .items = {"(Q)uit", "(G)ame results", "(N)ew member", "(D)elete member", "(E)dit member"},
       .itemColumn = 5,
       .colours = {7, 45, 4 + 16 * 7},
       .blanksTheRest = true},
      {.name = "Statistics menu",
       .key = "D",
       .box = {41, 80, 6, 11},
       .title = "Statistics menu",
       .titleColumn = 11,
       .items = {"(Q)uit", "(M)ember's statistics", "(C)lub statistics"},
       .itemColumn = 5,
       .colours = {8, 47, 3 + 16 * 5},
       .blanksTheRest = true},
      {.name = "Roster",
       .key = "L",
       .box = {41, 80, 6, 11},
       .title = "Roster",
       .titleColumn = 11,
       .items = {"(Q)uit", "(M)ember's roster data", "(C)lub roster data"},
       .itemColumn = 5,
       .colours = {8, 47, 0 + 16 * 11},
       .blanksTheRest = true},
      {.name = "Player's records menu",
       .key = "P",
       .box = {25, 60, 15, 19},
       .title = "Player's records menu",
       .titleColumn = 6,
       .items = {"(Q)uit", "(L)ist member's record", "(D)elete member's record"},
       .itemColumn = 5,
       .colours = {17, 31, 1 + 16 * 7},
       .blanksTheRest = true},
      // Drawn over the main menu, a blank row below its items.
      {.name = "Sort menu",
       .key = "A",
       .box = {30, 50, 7, 17},
       .title = "",
       .titleColumn = 1,
       .items = {"(Q)uit", "(N)ame", "(I)D", "(A)ddress", "(C)ity, State", "(R)ating", "(P)oints", "(G)ames"},
       .itemColumn = 3,
       .colours = {9, 31, 10 + 16 * 6},
       .blanksTheRest = false},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    s.WriteClub(kOneMember);
    s.Enter().Type(c.key).Type("Q");
    s.Run();
    ASSERT_EQ(s.KeyRequests(), 4U);  // the date, the letter, Quit, and the main menu again

    const platform::Frame& menu = s.FrameAtKey(3);
    for (int row = c.box.top; row <= c.box.bottom; ++row) {
      EXPECT_EQ(RowText(menu, row, c.box.left, c.box.right), WindowRow(c, row)) << "row " << row;
    }
    EXPECT_EQ(Attribute(menu, c.colours.row, c.colours.column), c.colours.attribute);
    if (c.blanksTheRest) {
      for (int row = 6; row <= 25; ++row) {
        const bool windowRow = row >= c.box.top && row <= c.box.bottom;
        const std::string expected =
            windowRow ? Overlay(std::string(80, ' '), c.box.left, WindowRow(c, row)) : std::string(80, ' ');
        EXPECT_EQ(RowText(menu, row), expected) << "row " << row;
        for (int column = 1; column <= 80; ++column) {
          if (windowRow && column >= c.box.left && column <= c.box.right) continue;
          EXPECT_EQ(Attribute(menu, row, column) / 16, 0) << "row " << row << ", column " << column;
        }
      }
    }

    EXPECT_FALSE(s.Ended());
    EXPECT_EQ(s.Row(6, 17, 25), "Main menu");
    EXPECT_EQ(s.Row(16, 1, 40), Overlay(BoxMiddle(1, 40), 10, "(P)layer's records"));  // no exit question
    EXPECT_EQ(s.Row(6, 41, 80), std::string(40, ' '));
    // The main menu as it was first shown, its highlight on Quit again.
    const platform::Frame& mainMenu = s.FrameAtKey(2);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(s.Row(row), RowText(mainMenu, row)) << "row " << row;
    for (int row = 6; row <= 19; ++row) {
      for (int column = 1; column <= 40; ++column) {
        EXPECT_EQ(s.AttributeAt(row, column), Attribute(mainMenu, row, column))
            << "row " << row << ", column " << column;
      }
    }
    EXPECT_EQ(s.program().InputText, "");
  }
}

}  // namespace
}  // namespace pawnloft::testing_support
