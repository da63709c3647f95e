// The club data file: club name, club date, member count and ten lines per
// member, read and written whole.
#pragma once

#include <string>

#include "club/program.h"

namespace pawnloft {

// Reads the club data file of `directory` into ClubInfo and the members' text
// and number fields, and makes `directory` the DataDirectory.  When the file
// or its directory is missing, the user is asked for another directory or a
// new club is created (RecoverMissingClubData), and the load starts again
// from the directory chosen there.
// A load that fails before it takes anything from a file leaves the club and
// DataDirectory as they were.
void LoadClubData(Program& p, const std::string& directory);

// Writes the club data file of `directory` from ClubInfo and the members,
// after showing "Saving data to " and the file name at the cursor.  The old
// file is replaced only when the new one is complete.
void SaveClubData(Program& p, const std::string& directory);

// Asks for another directory; when the user keeps DataDirectory, creates a new
// club file there with no members.
void RecoverMissingClubData(Program& p);

}  // namespace pawnloft
