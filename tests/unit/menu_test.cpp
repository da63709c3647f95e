/*
 * Drives ChooseFromMenu with scripted keys on a simulated screen and checks the letter it returns,
 * the cells it leaves behind and the colours that are current afterwards. Keys are queued in a
 * ToolkitBench before the selector runs, because it reads them while it holds control. Choose then
 * prepares the window of a MenuPlace, puts the cursor where the first item belongs and makes the
 * call; one test does these steps by hand to set other colours. The two ChoiceCase tables cover
 * movement, the single tests mainly what is drawn.
 */
#include "toolkit/menu.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/keys.h"
#include "support/screen_text.h"
#include "support/toolkit_bench.h"
#include "toolkit/window.h"

namespace pawnloft::testing_support {
namespace {

using Keys = std::vector<std::string>;

// Numbers the texts from 1: texts[0] goes to items[1], and items[0] stays as the list was
// constructed.
MenuItemList Items(const std::vector<std::string>& texts) {
  MenuItemList items;
  for (std::size_t i = 0; i < texts.size(); ++i) items[i + 1] = texts[i];
  return items;
}

// The twelve first letters all differ, so a returned letter identifies one item and with it the
// position the moves ended on.
const MenuItemList kMainMenu =
    Items({"Quit", "Initialize date", "Save club data", "Recall club data", "Backup club data", "Jump to DOS",
           "Editor", "Alphabetize/sort members", "Display statistics", "Player's records", "List roster",
           "Calculator"});

// Eight items from row 21: five in the first column (rows 21-25, letters in
// column 3) and three in the second (rows 21-23, letters in column 23).
const MenuItemList kTwoColumns = Items({"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel"});

// Five items from row 21 fill the first column to the bottom row; the second
// column is counted but holds nothing.
const MenuItemList kFullColumn = Items({"Alpha", "Bravo", "Charlie", "Delta", "Echo"});

// Menus reaching the bottom row are put on a blanked rectangle: a frame's
// bottom edge there would be read as items.
struct MenuPlace {
  // Borrowed, not owned: the list must outlive the call to Choose.
  const MenuItemList* items;
  TextWindow window;
  bool framed;
  int row;  // where the cursor stands when the selector is called
  int column;
};

// The window reads left, right, top, bottom, foreground, background. Its frame on rows 6 and 19
// leaves rows 7 to 18, exactly enough for twelve items. With the cursor in column 10 the opening
// bracket stands there and the letter in column 11.
const MenuPlace kMainMenuPlace{&kMainMenu, {1, 40, 6, 19, 4, 2}, true, 7, 10};
const MenuPlace kTwoColumnPlace{&kTwoColumns, {1, 60, 20, 25, 1, 3}, false, 21, 2};
const MenuPlace kFullColumnPlace{&kFullColumn, {1, 60, 20, 25, 1, 3}, false, 21, 2};

// Queue the keys before calling this. They must end in a choice, unless the caller expects them to
// run out.
std::string Choose(ToolkitBench& bench, const MenuPlace& place) {
  const TextWindow& w = place.window;
  if (place.framed) {
    DrawBox(bench.screen, w);
  } else {
    // Changes the foreground alone, by handing the screen its own background back; the window's
    // background goes to ClearWindow instead.
    bench.screen.SetColours(w.foreground, bench.screen.Background());
    ClearWindow(bench.screen, w.left, w.right, w.top, w.bottom, w.background);
  }
  // Must come after the drawing, since the selector lays out its items from the cursor's position.
  bench.screen.MoveTo(place.row, place.column);
  return ChooseFromMenu(bench.screen, *place.items);
}

struct ChoiceCase {
  const char* name;
  const MenuPlace* place;
  Keys keys;
  std::string choice;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case's name in a
// failure instead of its raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ChooseFromMenuTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseFromMenuTest, ReturnsTheLetterOfTheChosenItem) {
  ToolkitBench bench;
  for (const std::string& key : GetParam().keys) bench.Press(key);
  EXPECT_EQ(Choose(bench, *GetParam().place), GetParam().choice);
  // Shows that the last key made the choice. Had an earlier one ended the menu, the keys after it
  // would still be waiting, even if the returned letter happened to be right.
  EXPECT_EQ(bench.console.KeysLeft(), 0u);
}

const std::string kEnter = keys::kEnter;

// With a single column, Right and Tab have no neighbour in the row and so move down, Left and
// Shift-Tab up. Two Lefts from Quit wrap to Calculator and then reach List roster, hence "L";
// twelve Downs over twelve items end on Quit again.
INSTANTIATE_TEST_SUITE_P(
    OneColumn, ChooseFromMenuTest,
    testing::Values(ChoiceCase{"SmallLetter", &kMainMenuPlace, {"s"}, "S"},
                    ChoiceCase{"CapitalLetter", &kMainMenuPlace, {"C"}, "C"},
                    ChoiceCase{"EnterOnTheFirstItem", &kMainMenuPlace, {kEnter}, "Q"},
                    ChoiceCase{"Down", &kMainMenuPlace, {keys::kDown, kEnter}, "I"},
                    ChoiceCase{"DownTwice", &kMainMenuPlace, {keys::kDown, keys::kDown, kEnter}, "S"},
                    ChoiceCase{"UpFromTheFirstGoesToTheLast", &kMainMenuPlace, {keys::kUp, kEnter}, "C"},
                    ChoiceCase{"DownFromTheLastGoesToTheFirst", &kMainMenuPlace,
                               {keys::kUp, keys::kDown, kEnter}, "Q"},
                    ChoiceCase{"TwelveTimesDownComesRound", &kMainMenuPlace,
                               {keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown,
                                keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, kEnter},
                               "Q"},
                    ChoiceCase{"TabActsLikeDown", &kMainMenuPlace, {keys::kTab, keys::kTab, kEnter}, "S"},
                    ChoiceCase{"RightActsLikeDown", &kMainMenuPlace, {keys::kRight, kEnter}, "I"},
                    ChoiceCase{"ShiftTabActsLikeUp", &kMainMenuPlace, {keys::kShiftTab, kEnter}, "C"},
                    ChoiceCase{"ShiftTabUndoesATab", &kMainMenuPlace,
                               {keys::kTab, keys::kTab, keys::kShiftTab, kEnter}, "I"},
                    ChoiceCase{"LeftActsLikeUp", &kMainMenuPlace, {keys::kLeft, keys::kLeft, kEnter}, "L"},
                    ChoiceCase{"LeftUndoesARightAndWrapsRound", &kMainMenuPlace,
                               {keys::kRight, keys::kLeft, keys::kLeft, kEnter}, "C"},
                    ChoiceCase{"KeysOfNoItemChangeNothing", &kMainMenuPlace,
                               {"9", "7", "x", "z", keys::kEscape, keys::kHome, keys::kPageUp, keys::kPageDown,
                                "\x01", " ", kEnter},
                               "Q"},
                    ChoiceCase{"ALetterAfterMoves", &kMainMenuPlace, {keys::kDown, keys::kDown, "e"}, "E"}),
    [](const auto& test) { return std::string(test.param.name); });

// The grid is A F, B G, C H, D blank, E blank. Sideways moves go through it row by row and skip
// blanks: Right from D passes the blank and reaches E. Vertical moves stay in their column: Up
// from F passes the blanks on rows 25 and 24 and stops at H.
INSTANTIATE_TEST_SUITE_P(
    TwoColumns, ChooseFromMenuTest,
    testing::Values(
        ChoiceCase{"RightToTheSecondColumn", &kTwoColumnPlace, {keys::kRight, kEnter}, "F"},
        ChoiceCase{"RightFromTheLastColumnToTheNextRow", &kTwoColumnPlace, {keys::kRight, keys::kRight, kEnter}, "B"},
        ChoiceCase{"RightOverABlankToTheNextRow", &kTwoColumnPlace,
                   {keys::kDown, keys::kDown, keys::kDown, keys::kRight, kEnter}, "E"},
        ChoiceCase{"RightFromTheLastRowToTheFirst", &kTwoColumnPlace, {keys::kUp, keys::kRight, kEnter}, "A"},
        ChoiceCase{"TabLikeRight", &kTwoColumnPlace, {keys::kTab, keys::kTab, keys::kTab, kEnter}, "G"},
        ChoiceCase{"LeftFromTheFirstSkipsBlanksOfTheLastRow", &kTwoColumnPlace, {keys::kLeft, kEnter}, "E"},
        ChoiceCase{"LeftFromTheFirstColumnToThePreviousRow", &kTwoColumnPlace, {keys::kDown, keys::kLeft, kEnter},
                   "F"},
        ChoiceCase{"LeftWithinARow", &kTwoColumnPlace, {keys::kDown, keys::kRight, keys::kLeft, kEnter}, "B"},
        ChoiceCase{"ShiftTabLikeLeft", &kTwoColumnPlace, {keys::kShiftTab, keys::kShiftTab, kEnter}, "D"},
        ChoiceCase{"DownOntoABlankGoesToTheFirstRow", &kTwoColumnPlace,
                   {keys::kRight, keys::kDown, keys::kDown, keys::kDown, kEnter}, "F"},
        ChoiceCase{"UpFromTheFirstRowSkipsBlanks", &kTwoColumnPlace, {keys::kRight, keys::kUp, kEnter}, "H"},
        ChoiceCase{"UpFromTheFirstColumnGoesToTheBottomRow", &kTwoColumnPlace, {keys::kUp, kEnter}, "E"},
        ChoiceCase{"DownFromTheBottomRow", &kTwoColumnPlace, {keys::kUp, keys::kDown, kEnter}, "A"},
        ChoiceCase{"LetterOfTheSecondColumn", &kTwoColumnPlace, {"h"}, "H"},
        ChoiceCase{"RightIntoTheEmptyColumn", &kFullColumnPlace, {keys::kRight, kEnter}, "B"},
        ChoiceCase{"LeftFromTheEmptyColumn", &kFullColumnPlace, {keys::kLeft, kEnter}, "E"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ChooseFromMenu, ShowsTheMainMenuItemsWithTheirLettersInParentheses) {
  ToolkitBench bench;
  bench.Type("q");
  Choose(bench, kMainMenuPlace);
  const std::vector<std::string> shown = {
      "(Q)uit", "(I)nitialize date", "(S)ave club data", "(R)ecall club data", "(B)ackup club data",
      "(J)ump to DOS", "(E)ditor", "(A)lphabetize/sort members", "(D)isplay statistics", "(P)layer's records",
      "(L)ist roster", "(C)alculator"};
  for (int i = 0; i < 12; ++i) {
    const int row = 7 + i;
    // The expected row is built in layers: 80 dots for the untouched screen, the frame's sides
    // over columns 1 to 40, then the item from column 10. Comparing the full width also catches
    // stray writes to the right of the frame.
    EXPECT_EQ(bench.Row(row), Overlay(Overlay(std::string(80, '.'), 1, BoxMiddle(1, 40)), 10, shown[static_cast<std::size_t>(i)]));
    // An attribute is foreground + 16 * background, here 36. Quit's row is included, so its
    // highlight must be gone once the choice is made.
    EXPECT_EQ(bench.AttributeAt(row, 11), 4 + 16 * 2) << row;
  }
  EXPECT_EQ(bench.Row(19, 1, 40), BoxBottom(1, 40));
}

TEST(ChooseFromMenu, HighlightsTheLetterInTheCellsColoursExchanged) {
  ToolkitBench bench;
  bench.Press(keys::kDown);
  // Down without Enter leaves the selector waiting when the keys run out, which is the moment the
  // highlight can be seen; false means that no choice was made.
  EXPECT_FALSE(bench.RunUntilKeysRunOut([&] { Choose(bench, kMainMenuPlace); }));
  EXPECT_EQ(bench.AttributeAt(7, 11), 4 + 16 * 2);
  // Red and green trade places in this one cell, 2 + 16 * 4 = 66, while the brackets on both sides
  // keep 36.
  EXPECT_EQ(bench.AttributeAt(8, 11), 2 + 16 * 4);
  EXPECT_EQ(bench.AttributeAt(8, 10), 4 + 16 * 2);
  EXPECT_EQ(bench.AttributeAt(8, 12), 4 + 16 * 2);
  EXPECT_EQ(bench.Row(8, 10, 12), "(I)");
}

TEST(ChooseFromMenu, RemovesTheHighlightAndLeavesTheItemsColoursCurrent) {
  ToolkitBench bench;
  bench.Press(keys::kDown).Press(kEnter);
  // Draws the menu without Choose, so that the colours can be changed between the frame and the
  // items.
  DrawBox(bench.screen, {1, 40, 6, 19, 4, 2});
  bench.screen.MoveTo(7, 10);
  bench.screen.SetColours(9, 6);  // the item texts take these colours
  EXPECT_EQ(ChooseFromMenu(bench.screen, kMainMenu), "I");
  EXPECT_EQ(bench.AttributeAt(8, 11), 9 + 16 * 6);
  EXPECT_EQ(bench.screen.Foreground(), 9);
  EXPECT_EQ(bench.screen.Background(), 6);
}

TEST(ChooseFromMenu, LaysOutASecondColumnTwentyColumnsToTheRight) {
  ToolkitBench bench;
  bench.Type("a");
  Choose(bench, kTwoColumnPlace);
  // "(A)lpha" takes 7 cells and 13 blanks follow, so the second item's bracket stands in column 2
  // + 20 = 22 and its letter in column 23.
  EXPECT_EQ(bench.Row(21, 2, 30), "(A)lpha             (F)oxtrot");
  EXPECT_EQ(bench.Row(23, 2, 28), "(C)harlie           (H)otel");
  EXPECT_EQ(bench.Row(24, 2, 28), "(D)elta                    ");
  EXPECT_EQ(bench.Row(25, 2, 7), "(E)cho");
}

// Items that would go beyond column 80 are not laid out, and their letters
// choose nothing; Tab looks beyond the screen and finds no item there.
TEST(ChooseFromMenu, ItemsBeyondTheLastColumnAreLeftOut) {
  ToolkitBench bench;
  bench.Type("g").Press(keys::kTab).Press(kEnter);
  // Six items fit on rows 20 to 25. Golf and Hotel would start in column 60 + 20 = 80 with their
  // letters in column 81, so "g" is ignored, and Tab from Alpha goes on to Bravo.
  EXPECT_EQ(Choose(bench, {&kTwoColumns, {50, 80, 19, 25, 1, 3}, false, 20, 60}), "B");
  EXPECT_EQ(bench.Row(20, 60, 66), "(A)lpha");
  EXPECT_EQ(bench.Row(25, 60, 68), "(F)oxtrot");
}

TEST(ChooseFromMenu, AOneCharacterItemShowsOnlyItsLetter) {
  ToolkitBench bench;
  bench.Press(keys::kDown).Press(kEnter);
  // Needs a name of its own because the MenuPlace below keeps a pointer to it. The lower-case
  // texts also show that the letter is capitalised on the screen and in the result.
  const MenuItemList items = Items({"x", "quit"});
  EXPECT_EQ(Choose(bench, {&items, {1, 20, 1, 5, 7, 0}, true, 2, 3}), "Q");
  EXPECT_EQ(bench.Row(2, 3, 7), "(X)  ");
  EXPECT_EQ(bench.Row(3, 3, 8), "(Q)uit");
}

}  // namespace
}  // namespace pawnloft::testing_support
