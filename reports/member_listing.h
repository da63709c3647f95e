// What the member listings share: going through the members chosen with the
// break pause of the screen, and the paged layout on paper.
#pragma once

#include <functional>
#include <string_view>

#include "club/program.h"
#include "core/failure.h"

namespace pawnloft {

// The whole per-member listing: AskForMembers at row 24, `column`, then
// SelectDevice, and `showOne` for the chosen member or for every member in
// turn until a break at a screen pause.  A printer job is handed over in
// `showOne`'s own section, `listingCode`, as the end of what it printed.
void ListMembers(Program& p, int column, std::string_view prompt, LocationCode listingCode,
                 const std::function<void()>& showOne);

// Writes "(B)reak or" at `row`, `column` and waits for a key, which is left
// in InputText.
void BreakPause(Program& p, int row, int column);

// True when the key of the last screen pause asked to stop the listing.
bool BreakRequested(const Program& p);

// The club-wide listing on the printer or in the report file: the heading,
// `membersPerPage` blocks a page with a form feed and a continuation heading
// between pages, an empty line before every block and a form feed at the end.
struct PageLayout {
  int membersPerPage;
  std::string_view titleWord;  // behind the club name in the heading
};
void ListInPages(Program& p, const PageLayout& layout, const std::function<void()>& writeBlock);

// A line holding the form feed character alone: the end of a page on paper.
void WriteFormFeedLine(OutputChannel& out);

// The whole club listing: SelectDevice, then every member with pauses on the
// screen, or ListInPages on paper.
void ListClub(Program& p, const PageLayout& layout, const std::function<void()>& showOne);

// CurrentMember's block: drawn by `onScreen` when the listing goes to the
// screen, otherwise written by `onPaper` on the report channel.
using ScreenBlock = void (*)(Program&, const Member&);
using PaperBlock = void (*)(OutputChannel&, const Member&);
void ShowMemberBlock(Program& p, ScreenBlock onScreen, PaperBlock onPaper);

}  // namespace pawnloft
