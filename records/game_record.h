// Game history files: one line per posted game, oldest first, seven
// comma-separated items.  Texts are written in double quotes, numbers in
// number text form without their blanks:
//   "01-10-1989"," 1","CLUB",1500,"Jones, Mary",1600,20
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "club/program.h"
#include "core/text_reader.h"

namespace pawnloft {

struct GameRecord {
  std::string date;             // the club date when the game was posted
  std::string result;           // the Res text, see ResultText
  std::string type;             // "CLUB" or "SPEED"
  std::int16_t rating = 0;      // the member's rating of that kind at the time
  std::string opponent;         // the opponent's name at the time
  std::int16_t opponentRating = 0;
  std::int16_t points = 0;      // the rating change, game count included
};

// The member's share of the point as it is recorded: for club games the share
// in number text form (" 1", " .5", " .75"), for speed games the whole
// percentage, a half going up, in three columns and a percent sign (" 60%",
// "100%", "  5%").
std::string ResultText(float share, bool speed);

// The line of a record, without its line end.  A double quote inside a text
// is written as an apostrophe, since the line has no way to hold it.
std::string FormatGameRecord(const GameRecord& record);

// The next record of a history file.  The three numbers are rounded to whole
// numbers (failure 6 beyond 16 bits); a record that ends early is failure 62.
GameRecord ReadGameRecord(TextReader& reader);

// One player's side of a game: the member, the member's share and change.
struct GameRecordSide {
  std::int16_t member;
  float share;
  std::int16_t change;
};

// Appends the record of one game to both players' history files, creating
// a file for a member's first game.  Each line holds the club date, the Res
// text of the player's share, GameTypeWord, both players' ratings of
// GameKind as they stand (the player's first), the other player's name and
// the player's change.  The game goes into both files or neither: both are
// open before either line is written, and a line that fails (a full disk)
// takes the other back.  Players who share a file get both lines in one
// append.  Failure 64, with nothing written, for a member
// whose file name would not be a history file of the data directory.
// CurrentMember is left at the second player, as the file names are found.
void AppendGameRecords(Program& p, const GameRecordSide& first, const GameRecordSide& second);

// Opens the history file of each of `members` for appending and closes it
// again, so that one which cannot take a line (read-only, a directory, a
// FIFO nobody reads) fails, as the append would, before a game is posted
// rather than half way through it.  A file made only for this is removed
// again.  Members who share a file have it opened once: making and removing
// a file makes the directory's listing be read again.
void CheckEveryGameRecordFileOpens(Program& p, std::span<const std::int16_t> members);

// The same for the files of both players of a game, open together as
// AppendGameRecords has them; a file the two share is opened once.
void CheckGameRecordFilesOpen(Program& p, std::int16_t first, std::int16_t second);

}  // namespace pawnloft
