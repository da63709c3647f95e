// "Backup club data": copies the data files as they stand on disk (the club
// data file and every history file) to another directory.
#pragma once

#include "club/program.h"

namespace pawnloft {

// Asks for the target directory and copies every file of the data directory
// whose name ends in ".dat", in any letter case, over the files of the same
// names there.  Nothing is copied when the target is the data directory
// itself.  DataDirectory is left as it was.  A missing target directory or a
// file that cannot be copied is a failure (at 5500); files copied before it
// stay copied.
void BackupClubData(Program& p);

}  // namespace pawnloft
