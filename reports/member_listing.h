// What the member listings share: choosing the members, going through them
// with the break pause of the screen, and the paged layout on paper.
#pragma once

#include <functional>
#include <string_view>

#include "club/program.h"

namespace pawnloft {

// The member list with `prompt` at row 24, `column`, and the choice read
// behind it into CurrentMember.  False when nothing was chosen.
bool AskForMembers(Program& p, int column, std::string_view prompt);

// Sets CurrentMember to each member in turn, as many as there are when the
// loop starts, and runs `showOne`, until it returns false.
void ForEveryMember(Program& p, const std::function<bool()>& showOne);

// `showOne` for every member in turn until a break at a screen pause.
void ListEveryMember(Program& p, const std::function<void()>& showOne);

// After AskForMembers and SelectDevice: `showOne` for the chosen member, or
// ListEveryMember when all were chosen.
void ListChosenMembers(Program& p, const std::function<void()>& showOne);

// The whole per-member listing: AskForMembers at row 24, `column`, then
// SelectDevice and ListChosenMembers.
void ListMembers(Program& p, int column, std::string_view prompt, const std::function<void()>& showOne);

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
