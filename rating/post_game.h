// Posting one game result and the closing menu of the game results.  Points,
// games and provisional ratings change at once; the changes of rated players
// are gathered as pending changes and applied only by "Set new ratings".
#pragma once

#include <cstdint>

#include "club/program.h"

namespace pawnloft {

// Failure 64 when the history file of either member would be refused.  The
// names are checked before anything is posted, so that a bad name never
// leaves a result in one player's file only.
void CheckHistoryFiles(const Program& p, std::int16_t first, std::int16_t second);

// Failure 6, with nothing changed, when a number that posting the result in
// p.game gives would not fit (a rating or a change beyond 16 bits).
void CheckPostingFits(Program& p);

// The failure PostGame would refuse the result in p.game with (a history
// file refused or not opening, a number beyond 16 bits), raised before
// anything of the club changes (only CurrentMember and RecordFileName are
// set).  A disk that fills meanwhile can still stop the posting.
void CheckPosting(Program& p);

// Posts the result in p.game (players, shares, game count) for GameKind:
// points and games, both players' ratings as whole numbers (provisional ones
// for unrated players), the two changes in change1/change2 and the pending
// changes, and a record in each player's history file.  Unless autoInput is
// set, the changes are shown in the points window and a key is awaited.
// Failure 6, with nothing changed, when a change or a pending change would
// not fit 16 bits.  A history file that fails takes the game back: the two
// rows are as they were, and the failure goes on to the caller.
void PostGame(Program& p);

// The closing menu.  "More game results" returns false (the caller goes on
// with the next pair); "Set new ratings" applies every pending change, saves
// the club data file and returns true; "Abort ratings change" returns true.
bool FinishGameResults(Program& p);

}  // namespace pawnloft
