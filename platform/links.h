// Symbolic links on the way to a file.  Only links of the user's own or of
// root's are followed: a link that another user made in a directory that
// user may write could otherwise steer the program's writes (a save, a
// game's line, a backup copy) into any file the user may write, and its reads
// out of any file the user may read.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

namespace pawnloft::platform {

// open(2) of the system path `path`, through the links at its end only as
// far as they may be followed; -1 with errno EACCES at a link that may not,
// and EBADF at the system's link to a descriptor the program opened itself.
int OpenBehindTrustedLinks(const std::string& path, int flags, unsigned mode = 0);

// open(2) of `name`, a name already found behind the links, refusing a link
// put there since with errno EACCES, as one that may not be followed.
int OpenNonLink(const std::string& name, int flags, unsigned mode = 0);

// The system path `path` names behind any symbolic links: the file a link
// leads to, also when nothing is there yet, so that a file is written where
// the links lead and the links keep leading to it.  A link into a directory
// that is not there (a folder not mounted) is failure 76, rather than a file
// made in the link's place, which would part the data from where the link
// keeps it; a link that may not be followed is failure 70.  The system's
// link to a descriptor (/dev/fd/3) is itself the end: no file can be made
// in its place.
std::string FileBehindLinks(const std::string& path);

// FileBehindLinks, but the system's link to a descriptor gives the name of
// the file the descriptor has open (the link itself for a pipe, which no name
// spells): the name that tells what that file is.
std::string NameOfFileBehindLinks(const std::string& path);

// The status of `name`, a name already found behind the links, without
// following a link: nothing when there is no such file, failure 70 for a
// link put there since.
std::optional<struct stat> StatusOfNonLink(const std::string& name);

}  // namespace pawnloft::platform
