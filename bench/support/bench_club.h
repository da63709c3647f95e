// What the benchmarks and probes work on: a scratch directory on the local
// disk, a program on the local file system with stand-ins for the rest, and a
// made-up club of realistic members.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "club/program.h"
#include "support/local_program.h"
#include "support/temporary_directory.h"

namespace pawnloft::bench {

// A fresh directory under $TMPDIR (or /tmp) holding an empty "club"
// directory, made the current directory; removed with its contents, and the
// previous current directory restored, when dropped.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& Path() const { return directory_.Path(); }

 private:
  testing_support::TemporaryDirectory directory_;
  std::filesystem::path previous_;
};

// The one scratch directory of the benchmark program, made on first use.
// The benchmarks name their files relative to the current directory, so a
// second scratch directory would move the files of the first under them.
ScratchDirectory& SharedScratchDirectory();

// The club directory as the command line names it: in capitals, while the
// directory on disk is "club", so every path goes through the case lookup the
// way it does in use.
inline constexpr char kClubDirectory[] = "CLUB/";
inline constexpr char kClubDirectoryOnDisk[] = "club/";

using testing_support::LocalProgram;

// Writes back whatever earlier benchmarks left unwritten, so that a
// benchmark that writes does not pay for the writes of the one before it.
// Called before each repetition of such a benchmark, outside its timing.
void SettleDisk();

// The bytes of a file by bare system calls: open, one read, close.
std::string ReadRawFile(const char* path);

// The built program, as the build names it, for the probes of the real
// executable.
const char* ProgramPath();

// A process's peak resident size so far, from /proc; 0 when it cannot be read.
long PeakKiBOf(pid_t pid);

// Fills ClubInfo and members 1..count with made-up members whose history
// file stems are all different ("Adams001", "Baker002", ...).
void FillClub(Program& p, int count);

}  // namespace pawnloft::bench
