// The name of a member's game history file, made from the member's name so
// that sorting or deleting other members never changes which file is whose.
// Members whose names give the same stem share one file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "club/program.h"

namespace pawnloft {

inline constexpr std::size_t kLongestRecordFileStem = 8;

// The part of a member's name that goes into the file name: everything before
// the first comma, or the whole name but its last character when there is no
// comma; at most kLongestRecordFileStem characters, in their letter case.  A
// view of the beginning of `name`.
std::string_view RecordFileStem(std::string_view name);

// RecordFileName = DataDirectory + the stem of CurrentMember's name + ".DAT".
// Touches no file.
void MemberFileName(Program& p);

// Whether a stem can name a history file: not one that would reach outside
// the data directory ("/" or "\" in it, or "." or ".."), that names the club
// data file in any letter case, or that holds a NUL, which no file name can.
bool IsRecordFileStem(std::string_view stem);

// Failure 64 (bad file name) for a stem that cannot name a history file.
// History files are never opened, listed or deleted without this check or
// the one of IsRecordFileStem.
void CheckRecordFileStem(std::string_view stem);

// Whether CurrentMember's name gives a history file at all; a member whose
// name gives none has no history to list or delete.
bool CanHaveRecordFile(const Program& p);

// The check for CurrentMember's history file.
void CheckRecordFileName(const Program& p);

// The checked name of `member`'s history file, also left in RecordFileName;
// CurrentMember becomes `member`.
std::string CheckedRecordFileOf(Program& p, std::int16_t member);

}  // namespace pawnloft
