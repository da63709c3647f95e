// Building the expected lines of listings in tests, and reading the screen
// pauses of a listing back.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/scenario.h"

namespace pawnloft::testing_support {

std::string Blanks(int count);

// The first print zone: where the lines of a listing on paper begin.
inline const std::string kZoneIndent(14, ' ');

// The line that ends a page on paper: the form feed alone.
inline const std::string kFormFeedLine = "\f\r\n";

// A line with each text starting at its column (counted from 1), blanks
// between them; the texts must come in column order and not overlap.
std::string AtColumns(std::initializer_list<std::pair<int, std::string_view>> texts);

// Lines of a printer or report file, each followed by CR LF.
std::string Lines(std::initializer_list<std::string_view> lines);

// "Member 01, Ann" for n = 1, and so on: the names of RatedMembers.
std::string RatedMemberName(int n);

// "Member 01, Ann", "Member 02, Ann", ... with ID "1", "2", ..., the address
// "<n> Main St", "Dover, DE" and the rating blocks 1500 10 20 1400 5 8.
std::vector<MemberLines> RatedMembers(int count);

// The heading of a club listing on paper for the club "Knight Riders" of
// 12-01-2026, whose first line reads `clubLine` up to its page number: page 1,
// or for a later page the form feed line and the continued heading.
std::string ClubHeading(std::string_view clubLine, int page);

// Members `first` to `last` of a club listing on paper, each `block(n)`
// after an empty line.
std::string PagedBlocks(int first, int last, std::string (*block)(int));

// The two destinations on paper: the printer, or the report file
// "Temp.prt" in the current directory.
enum class Paper { kPrinter, kFile };

// The keys that choose it at "Select device".
void ChoosePaper(Scenario& s, Paper paper);

// What was written there.  The report file is complete once the main menu is
// back, or the next listing has chosen its device.
std::string PaperText(Scenario& s, Paper paper);

// Names the cases of a test run on both: "Printer", "ReportFile".
struct PaperTestName {
  std::string operator()(const testing::TestParamInfo<Paper>& info) const;
};

// For every frame in which a key was awaited with `pauseText` at `pauseRow`,
// columns `first` to `last` of `row`: what each pause of a listing showed.
std::vector<std::string> TextsAtPauses(const Scenario& s, int pauseRow, std::string_view pauseText, int row,
                                       int first, int last);

}  // namespace pawnloft::testing_support
