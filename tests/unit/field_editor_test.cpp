#include "toolkit/field_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/keys.h"
#include "platform/scripted_console.h"
#include "support/screen_text.h"

namespace pawnloft {
namespace {

using testing_support::RowText;

// A field on row 5 after a label in black on light grey, as the member
// editor shows them.
class FieldEditorTest : public ::testing::Test {
 protected:
  FieldEditorTest() : screen(console) {}

  // Edits `value` at `column` with `keys`, then Enter unless they end in Esc.
  std::string Edit(std::string value, const std::vector<std::string>& keys, int column = 11) {
    screen.SetColours(0, 7);
    screen.MoveTo(5, column - 4);
    screen.Write("ID =");
    for (const std::string& key : keys) console.Press(key);
    if (keys.empty() || keys.back() != keys::kEscape) console.Press(keys::kEnter);
    EditField(screen, value);
    return value;
  }

  platform::ScriptedConsole console;
  Screen screen;
};

struct EditCase {
  const char* what;
  std::string value;
  std::vector<std::string> keys;
  std::string result;
  std::string shown;  // columns 11 to 16 afterwards: the screen is the field's store
};

TEST_F(FieldEditorTest, KeysEditTheTextOnTheScreen) {
  const std::string bs = keys::kBackspace;
  const std::vector<EditCase> cases = {
      {"Enter at once keeps the text", "abc", {}, "abc", "abc   "},
      {"Esc at once adds the mark", "abc", {keys::kEscape}, "abcQ", "abc   "},
      {"underscores come back as blanks", "a_b", {}, "a b", "a_b   "},
      {"an empty field grows as it is typed", "", {"x", "y"}, "xy", "xy    "},
      {"typing starts behind the value", "ab", {"c", "d"}, "abcd", "abcd  "},
      {"typing overwrites", "abcdef", {keys::kHome, "X", "Y"}, "XYcdef", "XYcdef"},
      {"a typed underscore is a blank", "ab", {"_", "c"}, "ab c", "ab_c  "},
      {"Backspace at the end", "abc", {bs}, "ab", "ab    "},
      {"Backspace in the middle closes the gap", "abcd", {keys::kLeft, keys::kLeft, bs}, "acd", "acd   "},
      {"Backspace on the start removes the last", "abc", {keys::kHome, bs}, "ab", "ab    "},
      {"Left on the start goes to the end", "abc", {keys::kHome, keys::kLeft, "X"}, "abcX", "abcX  "},
      {"Right on the end goes to the start", "abc", {keys::kRight, "X"}, "Xbc", "Xbc   "},
      {"End goes behind the text", "abc", {keys::kHome, keys::kEnd, "X"}, "abcX", "abcX  "},
      {"Right then Left", "abc", {keys::kHome, keys::kRight, keys::kRight, keys::kLeft, "X"}, "aXc", "aXc   "},
      {"Ins opens a blank at the cursor", "abc", {keys::kHome, keys::kInsert}, " abc", " abc  "},
      {"Ins then typing inserts", "abc", {keys::kHome, keys::kRight, keys::kInsert, "X"}, "aXbc", "aXbc  "},
      {"Ins at the end leaves a trailing blank", "ab", {keys::kInsert}, "ab ", "ab    "},
      {"Del removes the character at the cursor", "abc", {keys::kHome, keys::kDelete}, "bc", "bc    "},
      // The last character stays on the screen, outside the field.
      {"Del behind the text drops the last and wraps", "abc", {keys::kDelete, "X"}, "Xb", "Xbc   "},
      {"other extended and control keys do nothing", "ab", {keys::kPageUp, keys::kTab, "\x01", "c"}, "abc", "abc   "},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    screen.Clear();
    EXPECT_EQ(Edit(c.value, c.keys), c.result);
    EXPECT_EQ(RowText(screen, 5, 7, 16), "ID =" + c.shown);
  }
}

TEST_F(FieldEditorTest, TheFieldEndsAtColumnEighty) {
  // "abcd" fills columns 76 to 79; Ins pushes "d" into column 80, outside the
  // field, and typing past column 80 goes on at the start.
  EXPECT_EQ(Edit("abcd", {keys::kHome, keys::kInsert}, 76), " abc");
  EXPECT_EQ(RowText(screen, 5, 76, 80), " abcd");
  screen.Clear();
  EXPECT_EQ(Edit("ab", {"c", "d", "e"}, 77), "ebc");
  EXPECT_EQ(RowText(screen, 5, 77, 80), "ebcd");
}

TEST_F(FieldEditorTest, AValueLongerThanTheRoomKeepsWhatIsNotShown) {
  // Columns 76 to 79 show "abcd"; "efgh" comes back behind the edited part,
  // and what Ins pushes out of the shown part goes in front of it.
  EXPECT_EQ(Edit("abcdefgh", {keys::kEnd, keys::kBackspace}, 76), "abcefgh");
  screen.Clear();
  EXPECT_EQ(Edit("abcdefgh", {keys::kHome, keys::kInsert, keys::kRight, keys::kRight, keys::kInsert}, 76),
            " a bcdefgh");
  EXPECT_EQ(RowText(screen, 5, 76, 80), " a bc");
}

// Column 80 stands for the first character of the value behind the field:
// it comes into the field as the field shrinks, and typing over it replaces
// it, so that the value is what the screen shows.
TEST_F(FieldEditorTest, ColumnEightyStandsForTheRestOfALongValue) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    std::string result;
    std::string shown;  // columns 76 to 80
  };
  const Case cases[] = {
      {"Del after Ins", {keys::kHome, keys::kInsert, keys::kDelete}, "abcdefgh", "abcde"},
      {"Backspace at the end after Ins", {keys::kHome, keys::kInsert, keys::kEnd, keys::kBackspace}, " abdefgh",
       " abde"},
      {"typed over in column 80 after Ins", {keys::kHome, keys::kInsert, keys::kEnd, "x"}, " abcxefgh", " abcx"},
      {"typed at the end at once, then at the start", {"Z", "Y"}, "YbcdZfgh", "YbcdZ"},
      {"Del pulls the rest in", {keys::kHome, keys::kDelete, keys::kDelete}, "cdefgh", "cdefg"},
      {"Enter at once", {}, "abcdefgh", "abcde"},
      {"Ins in column 80", {keys::kEnd, keys::kInsert}, "abcd efgh", "abcd "},
      {"typed in column 80 after Ins there", {keys::kHome, keys::kInsert, keys::kEnd, keys::kInsert, "x"},
       " abcxdefgh", " abcx"},
      {"Del in column 80", {keys::kEnd, keys::kDelete}, "abcdfgh", "abcdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen.Clear();
    EXPECT_EQ(Edit("abcdefgh", c.keys, 76), c.result);
    EXPECT_EQ(RowText(screen, 5, 76, 80), c.shown);
  }
}

TEST_F(FieldEditorTest, BackspaceInAnEmptyFieldLeavesTheLabelAlone) {
  EXPECT_EQ(Edit("", {keys::kBackspace, "x"}), "x");
  EXPECT_EQ(RowText(screen, 5, 7, 12), "ID =x ");
}

TEST_F(FieldEditorTest, TheCursorCellShowsTheFieldColoursSwapped) {
  std::vector<platform::Frame> frames;
  console.OnKeyRequest([&frames](const platform::Frame& frame) { frames.push_back(frame); });
  EXPECT_EQ(Edit("abc", {keys::kHome}), "abc");
  ASSERT_EQ(frames.size(), 2U);
  const int normal = 0 + 16 * 7;
  const int highlighted = 7 + 16 * 0;
  EXPECT_EQ(testing_support::Attribute(frames[0], 5, 14), highlighted);  // behind the text
  EXPECT_EQ(testing_support::Attribute(frames[0], 5, 11), normal);
  EXPECT_EQ(testing_support::Attribute(frames[1], 5, 11), highlighted);  // after Home
  EXPECT_EQ(testing_support::Attribute(frames[1], 5, 14), normal);
  for (int column = 11; column <= 14; ++column) EXPECT_EQ(testing_support::Attribute(screen.Frame(), 5, column), normal);
  EXPECT_EQ(screen.Foreground(), 0);
  EXPECT_EQ(screen.Background(), 7);
  EXPECT_EQ(RowText(screen, 5, 7, 14), "ID =abc ");
}

TEST_F(FieldEditorTest, EditFieldTextReportsEscInsteadOfMarkingTheText) {
  screen.MoveTo(5, 11);
  console.Press("Q");
  console.Press(keys::kEscape);
  std::string text = "ab";
  EXPECT_EQ(EditFieldText(screen, text), FieldExit::kEscape);
  EXPECT_EQ(text, "abQ");  // the typed Q only

  console.Press(keys::kEnter);
  EXPECT_EQ(EditFieldText(screen, text), FieldExit::kEnter);
}

}  // namespace
}  // namespace pawnloft
