/*
 * Checks the text ShowErrorMessage writes for a Failure, and that it takes a key before it
 * returns. Two tables feed one parameterised test: errors with wording of their own, and errors
 * shown by number and location. FailureOf turns a table entry into the Failure to show. The single
 * tests cover a message that fills the row and the layout within a given width, where
 * ErrorMessageRows tells how many rows are needed.
 */
#include "toolkit/error_message.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "support/screen_text.h"
#include "support/toolkit_bench.h"

namespace pawnloft::testing_support {
namespace {

struct MessageCase {
  int errorNumber;
  std::optional<LocationCode> location;
  std::string shown;  // from the cursor on, the prompt included
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << "error " << c.errorNumber; }

Failure FailureOf(const MessageCase& c) {
  Failure failure(c.errorNumber);
  if (c.location) failure.SetLocationIfUnset(*c.location);
  return failure;
}

class ShowErrorMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(ShowErrorMessageTest, WritesTheMessageAndThePromptAtTheCursorAndWaits) {
  const MessageCase& c = GetParam();
  ToolkitBench bench;
  bench.Type("x");
  bench.screen.MoveTo(24, 2);
  ShowErrorMessage(bench.screen, FailureOf(c));
  // The text starts in column 2, so 34 characters end in column 35; the row is read one cell
  // further on each side to catch stray output.
  const int last = 1 + static_cast<int>(c.shown.size());
  EXPECT_EQ(bench.Row(24, 1, last + 1), "." + c.shown + ".");
  EXPECT_EQ(bench.console.KeysLeft(), 0u);
}

// The leading blank separates the prompt from the words. Error 53 has two blanks there, so its
// case is spelled out in full.
const std::string kPrompt = " Press any key to continue";

INSTANTIATE_TEST_SUITE_P(
    InWords, ShowErrorMessageTest,
    testing::Values(MessageCase{5, 2100, "Illegal function call" + kPrompt},
                    MessageCase{52, 7000, "Bad file name" + kPrompt},
                    MessageCase{53, 2530, "File not found  Press any key to continue"},
                    MessageCase{61, 7000, "Disk is full.  Replace disk and try again." + kPrompt},
                    MessageCase{62, 2530, "Input past end of file." + kPrompt},
                    MessageCase{64, 7000, "Bad File name." + kPrompt},
                    MessageCase{67, 4700, "DOS directory overflow.  Too many files." + kPrompt},
                    MessageCase{71, 7000, "Disk error:  Disk not ready" + kPrompt},
                    MessageCase{75, 7000, "Bad path" + kPrompt}, MessageCase{76, 7000, "Bad path" + kPrompt}));

// The number alone decides the form: 70 and 9 come here although they share location 7000 with
// worded errors such as 71.
INSTANTIATE_TEST_SUITE_P(
    ByNumber, ShowErrorMessageTest,
    testing::Values(MessageCase{25, 1600, "Error # 25  at line #  1600  Press any key to continue"},
                    MessageCase{11, 0, "Error # 11  at line #  0  Press any key to continue"},
                    MessageCase{6, 2560, "Error # 6  at line #  2560  Press any key to continue"},
                    MessageCase{70, 7000, "Error # 70  at line #  7000  Press any key to continue"},
                    MessageCase{9, 7000, "Error # 9  at line #  7000  Press any key to continue"},
                    MessageCase{13, 110, "Error # 13  at line #  110  Press any key to continue"},
                    MessageCase{57, std::nullopt, "Error # 57  at line #  0  Press any key to continue"}));

TEST(ShowErrorMessage, TheLongestMessageFillsColumns2To79) {
  ToolkitBench bench;
  bench.Type("x");
  bench.screen.MoveTo(24, 2);
  Failure failure(72);
  failure.SetLocationIfUnset(7000);
  ShowErrorMessage(bench.screen, failure);
  // The words take 52 characters and the prompt 26, together the 78 columns from 2 to 79.
  EXPECT_EQ(bench.Row(24), ".Disk error: Disk-media error, try reformatting disk. Press any key to continue.");
}

// Within a window's width, words that leave no room for the prompt put it on
// the next row, at the same column; shorter ones keep to one row.
TEST(ShowErrorMessage, WithinAWidthALongMessageLeavesThePromptToTheNextRow) {
  ToolkitBench bench;
  // One key for each of the two messages shown below.
  bench.Type("x");
  bench.Type("x");
  const Failure tooManyFiles(67);
  // 40 characters of words and 26 of prompt make 66, more than 54, while "Bad path" needs only 34.
  EXPECT_EQ(ErrorMessageRows(tooManyFiles, 54), 2);
  bench.screen.MoveTo(17, 21);
  ShowErrorMessage(bench.screen, tooManyFiles, 54);
  // Dots behind the words show that the rest of the width is not blanked.
  EXPECT_EQ(bench.Row(17, 20, 75), "." + Overlay(std::string(54, '.'), 1, "DOS directory overflow.  Too many files.") + ".");
  EXPECT_EQ(bench.Row(18, 20, 75), "." + Overlay(std::string(54, '.'), 1, "Press any key to continue") + ".");

  const Failure badPath(76);
  EXPECT_EQ(ErrorMessageRows(badPath, 54), 1);
  bench.screen.MoveTo(20, 21);
  ShowErrorMessage(bench.screen, badPath, 54);
  EXPECT_EQ(bench.Row(20, 21, 54), "Bad path Press any key to continue");
  EXPECT_EQ(bench.console.KeysLeft(), 0u);
}

}  // namespace
}  // namespace pawnloft::testing_support
