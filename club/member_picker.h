// The "Club members" picker every per-member command uses: a numbered list
// of names, page by page, and a choice by number, by the beginning of a name,
// or by one of the words ALL, AUTO and QUIT.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "club/program.h"

namespace pawnloft {

// Draws the window and shows the first page.
void ShowMemberList(Program& p);

// Shows up to 31 entries from ListPosition on and moves ListPosition past them.
void ShowMemberPage(Program& p);

// Reads the choice at the cursor, paging the list on the cursor keys.  The
// result, also left in CurrentMember, is 0 for nothing, 1..count for one
// member and anything larger for all members.
std::int16_t ReadMemberChoice(Program& p);

// The member list with `prompt` at row 24, `column`, and the choice read
// behind it into CurrentMember (see ReadMemberChoice).
std::int16_t PickMember(Program& p, int column, std::string_view prompt);

// The same; false when nothing was chosen.
bool AskForMembers(Program& p, int column, std::string_view prompt);

// Sets CurrentMember to each member in turn, as many as there are when the
// loop starts, and runs `showOne`, until it returns false.
void ForEveryMember(Program& p, const std::function<bool()>& showOne);

}  // namespace pawnloft
