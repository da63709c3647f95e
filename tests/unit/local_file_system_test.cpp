#include "platform/local_file_system.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix_io.h"
#include "platform/terminal_signals.h"
#include "support/child_run.h"
#include "support/failures.h"
#include "support/file_status_hook.h"
#include "support/temporary_directory.h"

namespace pawnloft::platform {
namespace {

using testing_support::ChecksInChild;
using testing_support::ErrorNumberOf;
using testing_support::ExitCodeInChild;
using testing_support::FailingFileStatus;
using testing_support::FileStatusHook;
using testing_support::FullDevice;
using testing_support::LiftFileSizeLimit;
using testing_support::LimitFileSize;
using testing_support::TemporaryDirectory;
using Names = std::vector<std::string>;

class LocalFiles : public ::testing::Test {
 protected:
  // A path inside the test directory in the program's form.
  std::string At(std::string_view relative) const { return dir / relative; }

  void Write(std::unique_ptr<OutputFile> file, std::string_view bytes) {
    file->Write(bytes);
    file->Close();
  }

  // Runs `step` in a child that may write at most `limit` bytes to a file;
  // the error number it failed with, or 0.
  int ErrorUnderFileSizeLimit(rlim_t limit, const std::function<void()>& step) {
    return ExitCodeInChild([&] {
      const rlimit small = {limit, limit};
      if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return 254;
      return ErrorNumberOf(step).value_or(0);
    });
  }

  // The file holds `contents`, with this owner, group and mode.
  void ExpectFile(const char* relative, const std::string& contents, uid_t owner, gid_t group, mode_t mode) {
    struct stat status {};
    ASSERT_EQ(::stat((dir / relative).c_str(), &status), 0) << relative;
    EXPECT_EQ(dir.ReadFile(relative), contents);
    EXPECT_EQ(status.st_uid, owner);
    EXPECT_EQ(status.st_gid, group);
    EXPECT_EQ(status.st_mode & 07777, mode);
  }

  TemporaryDirectory dir;
  LocalFileSystem files;
};

TEST_F(LocalFiles, FindsEveryComponentWhateverItsCase) {
  dir.WriteFile("pawnloft.dat", "club");
  dir.WriteFile("club/members/smith.dat", "smith");
  dir.WriteFile("Mixed.DAT", "first");
  dir.WriteFile("mixed.dat", "second");
  // Copied from DOS, which wrote accented letters in capitals too.
  dir.WriteFile("ÉTÉ/ÄÅÆÇÉÑÖÜ.DAT", "accented");
  struct Case {
    std::string path;
    std::string expected;
  };
  const Case cases[] = {
      {At("pawnloft.dat"), "club"},
      {At("PAWNLOFT.DAT"), "club"},
      {At("Pawnloft.dat"), "club"},
      {At("CLUB/MEMBERS/SMITH.DAT"), "smith"},
      {dir.Path().string() + "\\CLUB\\Members\\smith.DAT", "smith"},
      {At("club\\\\members//smith.dat"), "smith"},
      // Of several files that differ only in case, every spelling reaches the
      // first in byte order.
      {At("Mixed.DAT"), "first"},
      {At("mixed.dat"), "first"},
      {At("MIXED.DAT"), "first"},
      // The same names in small letters, in CP437.
      {At("\x82t\x82/\x84\x86\x91\x87\x82\xa4\x94\x81.dat"), "accented"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files.ReadFile(c.path), c.expected) << c.path;
  }
}

TEST_F(LocalFiles, FindsNamesRelativeToTheCurrentDirectory) {
  dir.WriteFile("club/pawnloft.dat", "club");
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  const std::string read = files.ReadFile("CLUB\\PAWNLOFT.DAT");
  const Names listed = files.ListFiles("Club\\");
  std::filesystem::current_path(previous);
  EXPECT_EQ(read, "club");
  EXPECT_EQ(listed, Names{"pawnloft.dat"});
}

TEST_F(LocalFiles, WritesToTheFileThatIsThereInAnotherCase) {
  dir.WriteFile("club/pawnloft.dat", "old club");
  dir.WriteFile("club/smith.dat", "game 1\r\n");
  dir.WriteFile("club/notes.txt", "old notes");
  Write(files.OpenReplacement(At("CLUB/PAWNLOFT.DAT")), "new club");
  Write(files.OpenForAppend(At("CLUB/SMITH.DAT")), "game 2\r\n");
  Write(files.OpenForOutput(At("CLUB/NOTES.TXT")), "new");
  // A name that is not there in any case is created as given.
  Write(files.OpenForAppend(At("CLUB/JONES.DAT")), "game 1\r\n");

  EXPECT_EQ(dir.Entries("club"), (Names{"JONES.DAT", "notes.txt", "pawnloft.dat", "smith.dat"}));
  EXPECT_EQ(dir.ReadFile("club/pawnloft.dat"), "new club");
  EXPECT_EQ(dir.ReadFile("club/smith.dat"), "game 1\r\ngame 2\r\n");
  EXPECT_EQ(dir.ReadFile("club/notes.txt"), "new");
  EXPECT_EQ(dir.ReadFile("club/JONES.DAT"), "game 1\r\n");
}

// The club file is read as "PAWNLOFT.DAT", saved as "pawnloft.dat" and made
// as "Pawnloft.dat": with two of them on disk, what is saved must be what the
// next load reads.
TEST_F(LocalFiles, EverySpellingOfANameWithCaseTwinsReachesOneFile) {
  dir.WriteFile("club/PAWNLOFT.DAT", "old upper");
  dir.WriteFile("club/pawnloft.dat", "old lower");
  Write(files.OpenReplacement(At("club/pawnloft.dat")), "saved\r\n");
  EXPECT_EQ(files.ReadFile(At("club/PAWNLOFT.DAT")), "saved\r\n");
  Write(files.OpenForAppend(At("club/Pawnloft.dat")), "more\r\n");
  EXPECT_EQ(files.ReadFile(At("club/pawnloft.dat")), "saved\r\nmore\r\n");
  EXPECT_EQ(dir.ReadFile("club/pawnloft.dat"), "old lower");
}

TEST_F(LocalFiles, SeesFilesMadeAfterAnEarlierLookup) {
  dir.WriteFile("club/smith.dat", "smith");
  EXPECT_EQ(files.ReadFile(At("club/SMITH.DAT")), "smith");
  dir.WriteFile("club/jones.dat", "jones");
  EXPECT_EQ(files.ReadFile(At("club/JONES.DAT")), "jones");
  std::filesystem::remove(dir / "club/smith.dat");
  EXPECT_EQ(ErrorNumberOf([&] { files.ReadFile(At("club/SMITH.DAT")); }), error::kFileNotFound);
}

// A spelling remembered from an earlier listing that has gone since is not
// used: the file is made again under the name given.
TEST_F(LocalFiles, AFileGoneSinceALookupIsMadeAgainAsNamed) {
  dir.WriteFile("club/Gone.dat", "old");
  EXPECT_EQ(files.ReadFile(At("club/GONE.DAT")), "old");
  std::filesystem::remove(dir / "club/Gone.dat");
  Write(files.OpenForAppend(At("club/GONE.DAT")), "new");
  EXPECT_EQ(dir.Entries("club"), (Names{"GONE.DAT"}));
}

// When the first of two case twins goes, its name reaches the other one.
TEST_F(LocalFiles, AppendsToTheNextTwinWhenTheFirstHasGone) {
  dir.WriteFile("club/SMITH.DAT", "upper\r\n");
  dir.WriteFile("club/smith.dat", "lower\r\n");
  Write(files.OpenForAppend(At("club/Smith.dat")), "1\r\n");
  // Removed within one tick of the directory's clock (tmpfs, an old kernel),
  // so that the directory's time stamp stays as it was.
  struct stat before {};
  ASSERT_EQ(::stat((dir / "club").c_str(), &before), 0);
  std::filesystem::remove(dir / "club/SMITH.DAT");
  const timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "club").c_str(), times, 0), 0);
  Write(files.OpenForAppend(At("club/Smith.dat")), "2\r\n");
  EXPECT_EQ(dir.Entries("club"), Names{"smith.dat"});
  EXPECT_EQ(dir.ReadFile("club/smith.dat"), "lower\r\n2\r\n");
}

// A directory found once is not looked up again for every file, yet what
// changes in it, or in the spellings around it, is seen by the next lookup
// that cannot go through it.
TEST_F(LocalFiles, SeesDirectoriesChangedAfterAnEarlierOpen) {
  dir.WriteFile("club/smith.dat", "smith\r\n");
  Write(files.OpenForAppend(At("CLUB/SMITH.DAT")), "2\r\n");

  // A directory found once is kept while its files open through it, even
  // when its exact spelling turns up meanwhile; the next lookup that takes
  // the long way (here a name the directory does not hold) finds the exact
  // spelling, and every later one goes there.
  dir.WriteFile("CLUB/smith.dat", "other\r\n");
  Write(files.OpenForAppend(At("CLUB/SMITH.DAT")), "3\r\n");
  Write(files.OpenForAppend(At("CLUB/JONES.DAT")), "1\r\n");
  Write(files.OpenForAppend(At("CLUB/SMITH.DAT")), "4\r\n");
  EXPECT_EQ(dir.ReadFile("club/smith.dat"), "smith\r\n2\r\n3\r\n");
  EXPECT_EQ(dir.ReadFile("CLUB/smith.dat"), "other\r\n4\r\n");
  EXPECT_EQ(dir.Entries("CLUB"), (Names{"JONES.DAT", "smith.dat"}));

  // A directory that has gone is a missing path, not a file made elsewhere.
  std::filesystem::remove_all(dir / "CLUB");
  std::filesystem::remove_all(dir / "club");
  EXPECT_EQ(ErrorNumberOf([&] { files.OpenForAppend(At("CLUB/SMITH.DAT")); }), error::kPathNotFound);

  // Made again in another spelling, it is found again.
  dir.WriteFile("Club/Smith.DAT", "again\r\n");
  Write(files.OpenForAppend(At("CLUB/SMITH.DAT")), "4\r\n");
  Write(files.OpenForAppend(At("CLUB/JONES.DAT")), "1\r\n");
  EXPECT_EQ(dir.ReadFile("Club/Smith.DAT"), "again\r\n4\r\n");
  EXPECT_EQ(dir.Entries("Club"), (Names{"JONES.DAT", "Smith.DAT"}));
  EXPECT_EQ(dir.Entries(), (Names{"Club"}));
}

// A replacement (as a save makes) always looks its directory up anew, and the
// appends after it follow it, so the club file and the histories written
// after it never end up in two directories.
TEST_F(LocalFiles, AppendsFollowTheDirectoryOfTheLastReplacement) {
  dir.WriteFile("club/smith.dat", "smith\r\n");
  Write(files.OpenForAppend(At("CLUB/SMITH.DAT")), "2\r\n");
  dir.WriteFile("CLUB/smith.dat", "other\r\n");
  Write(files.OpenReplacement(At("CLUB/PAWNLOFT.DAT")), "club\r\n");
  Write(files.OpenForAppend(At("CLUB/SMITH.DAT")), "3\r\n");
  EXPECT_EQ(dir.ReadFile("club/smith.dat"), "smith\r\n2\r\n");
  EXPECT_EQ(dir.ReadFile("CLUB/smith.dat"), "other\r\n3\r\n");
  EXPECT_EQ(dir.Entries("CLUB"), (Names{"PAWNLOFT.DAT", "smith.dat"}));
}

// A file that ends inside a line (cut short, or edited by hand) has that line
// ended before the first append, so the appended line is a line of its own.
TEST_F(LocalFiles, AnAppendEndsALastLineLeftUnended) {
  struct Case {
    std::string before;
    std::string after;  // after two appends of "x\r\n"
  };
  const Case cases[] = {
      {"a\r\n", "a\r\nx\r\nx\r\n"},
      {"\"a\",1", "\"a\",1\r\nx\r\nx\r\n"},
      {"a\r", "a\r\nx\r\nx\r\n"},
      {"a\n", "a\nx\r\nx\r\n"},
      {"a\r\n\x1a", "a\r\n\x1ax\r\nx\r\n"},
      {"a\x1a", "a\x1a\r\nx\r\nx\r\n"},
      {"a\r\x1a", "a\r\x1a\nx\r\nx\r\n"},
      {"\x1a", "\x1ax\r\nx\r\n"},
      {"a\r\n\x1a\x1a", "a\r\n\x1a\x1ax\r\nx\r\n"},
      {"a\x1a\x1a", "a\x1a\x1a\r\nx\r\nx\r\n"},
      // Closed with a whole block of Ctrl-Zs, longer than a first look back.
      {"a" + std::string(127, '\x1a'), "a" + std::string(127, '\x1a') + "\r\nx\r\nx\r\n"},
      {"a\r\n" + std::string(127, '\x1a'), "a\r\n" + std::string(127, '\x1a') + "x\r\nx\r\n"},
      {std::string(40, '\x1a'), std::string(40, '\x1a') + "x\r\nx\r\n"},
      {"", "x\r\nx\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.before));
    LocalFileSystem fresh;
    dir.WriteFile("smith.dat", c.before);
    for (int i = 0; i < 2; ++i) Write(fresh.OpenForAppend(At("SMITH.DAT")), "x\r\n");
    EXPECT_EQ(dir.ReadFile("smith.dat"), c.after);
  }
}

// Only the first append to a file looks at its end, until the program changes
// files otherwise, the user's shell has run or the program has been stopped
// and continued: then an unended line written meanwhile is ended too.
TEST_F(LocalFiles, AFileChangedSinceTheLastAppendHasItsLineEndedAgain) {
  const std::function<void()> changes[] = {
      [&] { files.FilesMayHaveChanged(); },
      [&] {
        const UniqueFd terminal(::open("/dev/null", O_RDWR));
        const TerminalSignals signals(terminal.Get(), terminal.Get(), termios{}, "");
        ::raise(SIGCONT);
      },
      [&] { files.RemoveFile(At("SMITH.DAT")); },
      [&] { Write(files.OpenReplacement(At("PAWNLOFT.DAT")), "club\r\n"); },
  };
  for (const auto& change : changes) {
    dir.WriteFile("smith.dat", "a\r\n");
    Write(files.OpenForAppend(At("SMITH.DAT")), "x\r\n");
    change();
    dir.WriteFile("smith.dat", "edited");
    Write(files.OpenForAppend(At("SMITH.DAT")), "y\r\n");
    EXPECT_EQ(dir.ReadFile("smith.dat"), "edited\r\ny\r\n");
  }
}

// Opening for an append and closing again checks that the file can be
// appended to; a file made for it goes again, one that was there stays as
// it was, an unended last line too, until something is appended.
TEST_F(LocalFiles, AnAppendOfNothingLeavesNoFileItMadeAndChangesNoFile) {
  dir.WriteFile("club/smith.dat", "");
  dir.WriteFile("club/brown.dat", "a");
  files.OpenForAppend(At("club/JONES.DAT"))->Close();
  files.OpenForAppend(At("club/SMITH.DAT"))->Close();
  files.OpenForAppend(At("club/BROWN.DAT"))->Close();
  EXPECT_EQ(dir.Entries("club"), (Names{"brown.dat", "smith.dat"}));
  EXPECT_EQ(dir.ReadFile("club/brown.dat"), "a");
  Write(files.OpenForAppend(At("club/BROWN.DAT")), "x\r\n");
  EXPECT_EQ(dir.ReadFile("club/brown.dat"), "a\r\nx\r\n");
}

// The line end is written and kept before the append starts: an append that
// fails is taken back to the ended line.
TEST_F(LocalFiles, ALineEndedForAFailedAppendStaysEnded) {
  dir.WriteFile("smith.dat", "a");
  EXPECT_EQ(ErrorUnderFileSizeLimit(4, [&] { Write(files.OpenForAppend(At("SMITH.DAT")), "long line\r\n"); }),
            error::kDiskFull);
  EXPECT_EQ(dir.ReadFile("smith.dat"), "a\r\n");
  // Room for the CR only: the next append adds the LF, and only that.
  dir.WriteFile("brown.dat", "a");
  EXPECT_EQ(ErrorUnderFileSizeLimit(2, [&] { Write(files.OpenForAppend(At("BROWN.DAT")), "x\r\n"); }),
            error::kDiskFull);
  EXPECT_EQ(dir.ReadFile("brown.dat"), "a\r");
  Write(files.OpenForAppend(At("BROWN.DAT")), "x\r\n");
  EXPECT_EQ(dir.ReadFile("brown.dat"), "a\r\nx\r\n");
}

// Marks a file as one that may only grow, for as long as it lives; false
// where the file system or the user may not do that.
class AppendOnly {
 public:
  explicit AppendOnly(const std::filesystem::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    int flags = 0;
    set_ = fd_ && ::ioctl(fd_.Get(), FS_IOC_GETFLAGS, &flags) == 0 && SetFlags(flags | FS_APPEND_FL);
  }
  ~AppendOnly() {
    int flags = 0;
    if (set_ && ::ioctl(fd_.Get(), FS_IOC_GETFLAGS, &flags) == 0) SetFlags(flags & ~FS_APPEND_FL);
  }
  AppendOnly(const AppendOnly&) = delete;
  AppendOnly& operator=(const AppendOnly&) = delete;
  explicit operator bool() const { return set_; }

 private:
  bool SetFlags(int flags) const { return ::ioctl(fd_.Get(), FS_IOC_SETFLAGS, &flags) == 0; }

  UniqueFd fd_;
  bool set_ = false;
};

// A file that may only grow keeps the part of a line that fitted before the
// disk filled; the next append ends that line rather than running into it.
TEST_F(LocalFiles, APartLineThatCannotBeTakenBackIsEndedByTheNextAppend) {
  dir.WriteFile("smith.dat", "game 1\r\n");
  const AppendOnly appendOnly(dir / "smith.dat");
  if (!appendOnly) GTEST_SKIP() << "files cannot be made append-only here";
  EXPECT_EQ(ChecksInChild([&] {
              LimitFileSize(12);
              EXPECT_EQ(ErrorNumberOf([&] { Write(files.OpenForAppend(At("smith.dat")), "game 2\r\n"); }),
                        error::kDiskFull);
              LiftFileSizeLimit();
              Write(files.OpenForAppend(At("smith.dat")), "game 3\r\n");
              return true;
            }),
            0);
  EXPECT_EQ(dir.ReadFile("smith.dat"), "game 1\r\ngame\r\ngame 3\r\n");
}

// An append written out can still be taken back whole: the file goes back to
// what it held (with the line end its last line got), and a file the append
// made goes again.
TEST_F(LocalFiles, AnAppendWrittenOutCanBeTakenBack) {
  dir.WriteFile("smith.dat", "game 1");
  for (const char* name : {"SMITH.DAT", "JONES.DAT"}) {
    const std::unique_ptr<AppendedFile> file = files.OpenForAppend(At(name));
    file->Write("game 2\r\n");
    file->Flush();
    file->TakeBack();
    file->Close();  // nothing left to do
  }
  EXPECT_EQ(dir.ReadFile("smith.dat"), "game 1\r\n");
  EXPECT_EQ(dir.Entries(""), Names{"smith.dat"});
}

// Short pieces are gathered and long ones written at once; the file holds
// them in the order written either way.
TEST_F(LocalFiles, KeepsTheOrderOfShortAndLongWrites) {
  const std::string longPiece(20000, 'x');
  auto file = files.OpenForAppend(At("order.txt"));
  file->Write(longPiece);
  file->Write("a");
  file->Write(longPiece);
  file->Write("b\r\n");
  file->Write("c");
  file->Close();
  EXPECT_EQ(dir.ReadFile("order.txt"), longPiece + "a" + longPiece + "b\r\nc");
}

TEST_F(LocalFiles, ReportsWhatIsMissingOrWrong) {
  dir.WriteFile("pawnloft.dat", "club");
  std::filesystem::create_directory(dir / "club");
  struct Case {
    const char* what;
    std::function<void()> step;
    int expected;
  };
  const Case cases[] = {
      {"missing file", [&] { files.ReadFile(At("jones.dat")); }, error::kFileNotFound},
      {"missing directory", [&] { files.ReadFile(At("nowhere/jones.dat")); }, error::kPathNotFound},
      {"file taken for a directory", [&] { files.ReadFile(At("pawnloft.dat/jones.dat")); }, error::kPathNotFound},
      {"directory taken for a file", [&] { files.ReadFile(At("club")); }, error::kPathFileAccessError},
      {"file named as a directory", [&] { files.ReadFile(At("pawnloft.dat/")); }, error::kPathNotFound},
      {"output to a file named as a directory", [&] { files.OpenForOutput(At("pawnloft.dat\\")); },
       error::kPathNotFound},
      {"output to a new file named as a directory", [&] { files.OpenForOutput(At("report/")); },
       error::kPathNotFound},
      {"append to a file named as a directory", [&] { files.OpenForAppend(At("pawnloft.dat/")); },
       error::kPathNotFound},
      {"empty name", [&] { files.ReadFile(""); }, error::kBadFileName},
      {"output in a missing directory", [&] { files.OpenForOutput(At("nowhere/x.prt")); }, error::kPathNotFound},
      {"append in a missing directory", [&] { files.OpenForAppend(At("nowhere/x.dat")); }, error::kPathNotFound},
      {"replacement in a missing directory", [&] { files.OpenReplacement(At("nowhere/x.dat")); },
       error::kPathNotFound},
      {"list a missing directory", [&] { files.ListFiles(At("nowhere")); }, error::kPathNotFound},
      {"remove a missing file", [&] { files.RemoveFile(At("jones.dat")); }, error::kFileNotFound},
      {"copy a missing file", [&] { files.CopyFile(At("jones.dat"), At("nowhere/jones.dat")); },
       error::kFileNotFound},
      {"copy to a missing directory", [&] { files.CopyFile(At("pawnloft.dat"), At("nowhere/pawnloft.dat")); },
       error::kPathNotFound},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorNumberOf(c.step), c.expected) << c.what;
  }
  EXPECT_EQ(dir.Entries(), (Names{"club", "pawnloft.dat"}));
}

TEST_F(LocalFiles, RefusesFilesTheUserMayNotUse) {
  dir.WriteFile("locked/pawnloft.dat", "club");
  ::chmod((dir / "locked/pawnloft.dat").c_str(), 0);
  ::chmod((dir / "locked").c_str(), 0555);
  // A file the user may not write is not replaced, although its directory
  // would let a new file be put in its place.
  dir.WriteFile("open/pawnloft.dat", "club");
  ::chmod((dir / "open/pawnloft.dat").c_str(), 0444);
  ::chmod((dir / "open").c_str(), 0777);
  ::chmod(dir.Path().c_str(), 0755);
  const std::function<void()> steps[] = {
      [&] { files.ReadFile(At("locked/PAWNLOFT.DAT")); },
      [&] { files.OpenForOutput(At("locked/notes.prt")); },
      [&] { files.OpenReplacement(At("locked/pawnloft.dat")); },
      [&] { files.RemoveFile(At("locked/pawnloft.dat")); },
      [&] { files.OpenReplacement(At("open/pawnloft.dat"))->Close(); },
  };
  // Root passes every check, so the steps run as another user; the child
  // tells which step (from 1) was not refused.
  const int exitCode = ExitCodeInChild([&] {
    if (!testing_support::LeaveRoot()) return 254;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
      if (ErrorNumberOf(steps[i]) != error::kPermissionDenied) return static_cast<int>(i) + 1;
    }
    return 0;
  });
  if (exitCode == 254) GTEST_SKIP() << "cannot leave root here";
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(dir.Entries("locked"), Names{"pawnloft.dat"});
  EXPECT_EQ(dir.Entries("open"), Names{"pawnloft.dat"});
  EXPECT_EQ(dir.ReadFile("open/pawnloft.dat"), "club");
}

// A directory the user may enter but not list is searched only for the
// spelling given: one in another case is refused rather than taken for a
// file that is not there (which the program might then make a twin of).
TEST_F(LocalFiles, ADirectoryThatCannotBeListedFindsOnlyTheSpellingGiven) {
  dir.WriteFile("hidden/pawnloft.dat", "club");
  ::chmod((dir / "hidden").c_str(), 0311);
  ::chmod(dir.Path().c_str(), 0755);
  const int exitCode = ExitCodeInChild([&] {
    if (!testing_support::LeaveRoot()) return 254;
    if (files.ReadFile(At("hidden/pawnloft.dat")) != "club") return 1;
    if (ErrorNumberOf([&] { files.ReadFile(At("hidden/PAWNLOFT.DAT")); }) != error::kPermissionDenied) return 2;
    return 0;
  });
  if (exitCode == 254) GTEST_SKIP() << "cannot leave root here";
  EXPECT_EQ(exitCode, 0);
}

// A case twin of a directory that is there but cannot be looked at (a
// failing disk), or a directory that fails as its twin is sought, is not
// taken for missing: the name fails as the disk does, so that nothing, a new
// club file least of all, is made beside the twin under the spelling asked.
TEST_F(LocalFiles, ATwinThatCannotBeLookedAtIsNotTakenForMissing) {
  dir.WriteFile("club/pawnloft.dat", "club");
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  for (const char* failing : {"club", "."}) {
    SCOPED_TRACE(failing);
    const FailingFileStatus failingDisk(failing, EIO);
    EXPECT_EQ(ErrorNumberOf([&] { files.OpenReplacement("CLUB/Pawnloft.dat"); }), error::kDeviceIoError);
    EXPECT_TRUE(failingDisk.Ran());
  }
  std::filesystem::current_path(previous);
  EXPECT_EQ(dir.Entries("club"), Names{"pawnloft.dat"});
  EXPECT_EQ(dir.ReadFile("club/pawnloft.dat"), "club");
}

// Reading a FIFO would wait for a writer that may never come; a backup copy
// of one (it became a FIFO after the directory was listed) would too.
TEST_F(LocalFiles, OnlyFilesAreRead) {
  ASSERT_EQ(::mkfifo((dir / "games.txt").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "old.dat");
  for (const char* name : {"games.txt", "old.dat", "/dev/null"}) {
    const std::string path = name[0] == '/' ? name : At(name);
    EXPECT_EQ(ErrorNumberOf([&] { files.ReadFile(path); }), error::kPathFileAccessError) << name;
    EXPECT_EQ(ErrorNumberOf([&] { files.CopyFile(path, At("copy.dat")); }), error::kPathFileAccessError) << name;
  }
  EXPECT_FALSE(dir.Exists("copy.dat"));
}

// Nor is a FIFO nobody reads waited for when a line is appended or a backup
// copied to it.
TEST_F(LocalFiles, AFifoNobodyReadsIsRefusedAtOnce) {
  dir.WriteFile("smith.dat", "game 1\r\n");
  std::filesystem::create_directory(dir / "backup");
  for (const char* fifo : {"jones.dat", "backup/smith.dat"}) ASSERT_EQ(::mkfifo((dir / fifo).c_str(), 0600), 0);
  EXPECT_EQ(ErrorNumberOf([&] { Write(files.OpenForAppend(At("jones.dat")), "game 1\r\n"); }),
            error::kDeviceUnavailable);
  EXPECT_EQ(ErrorNumberOf([&] { files.CopyFile(At("smith.dat"), At("backup/smith.dat")); }),
            error::kDeviceUnavailable);
}

TEST_F(LocalFiles, AFullDiskIsReported) {
  EXPECT_EQ(ErrorNumberOf([&] { Write(files.OpenForOutput(FullDevice()), "line\r\n"); }), error::kDiskFull);
  EXPECT_EQ(ErrorNumberOf([&] { Write(files.OpenForAppend(FullDevice()), "line\r\n"); }), error::kDiskFull);
}

// The part of a line that still fitted is taken back, so the next line
// appended does not run into it; the append keeps failing once it failed.
TEST_F(LocalFiles, AnAppendThatDoesNotFitLeavesTheFileAsItWas) {
  dir.WriteFile("smith.dat", "game 1\r\n");
  const std::string line = std::string(500, 'x') + "\r\n";
  struct Case {
    const char* what;
    std::function<void()> step;
  };
  const Case cases[] = {
      {"line written at once", [&] { Write(files.OpenForAppend(At("smith.dat")), line); }},
      {"text held until Close", [&] { Write(files.OpenForAppend(At("smith.dat")), std::string(500, 'x')); }},
      {"a whole line before the failing one",
       [&] {
         auto file = files.OpenForAppend(At("smith.dat"));
         file->Write("game 2\r\n");
         file->Write(line);
       }},
      {"writing on after the failure",
       [&] {
         auto file = files.OpenForAppend(At("smith.dat"));
         ErrorNumberOf([&] { file->Write(line); });
         file->Write("game 2\r\n");
       }},
      {"closing after the failure",
       [&] {
         auto file = files.OpenForAppend(At("smith.dat"));
         ErrorNumberOf([&] { file->Write(line); });
         file->Close();
       }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorUnderFileSizeLimit(100, c.step), error::kDiskFull) << c.what;
    EXPECT_EQ(dir.ReadFile("smith.dat"), "game 1\r\n") << c.what;
  }
}

// A file closed takes no more: a write after Close is refused and the file
// stays as it was written.
TEST_F(LocalFiles, AClosedFileTakesNoMoreWrites) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<OutputFile>()> open;
  };
  const Case cases[] = {
      {"an append", [&] { return std::unique_ptr<OutputFile>(files.OpenForAppend(At("smith.dat"))); }},
      {"a replacement", [&] { return files.OpenReplacement(At("smith.dat")); }},
  };
  for (const Case& c : cases) {
    dir.WriteFile("smith.dat", "");
    const std::unique_ptr<OutputFile> file = c.open();
    file->Write("game 1\r\n");
    file->Close();
    EXPECT_EQ(ErrorNumberOf([&] { file->Write("game 2\r\n"); }), error::kBadFileNameOrNumber) << c.what;
    file->Close();
    EXPECT_EQ(dir.ReadFile("smith.dat"), "game 1\r\n") << c.what;
    EXPECT_EQ(dir.Entries(), Names{"smith.dat"}) << c.what;
  }
}

// A save by another user (root here) leaves the club file to its owner and
// group, with its mode.
TEST_F(LocalFiles, AReplacementKeepsTheOwnerGroupAndModeOfTheFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  constexpr uid_t kOwner = 65534;
  constexpr gid_t kGroup = 100;
  dir.WriteFile("pawnloft.dat", "old club");
  ASSERT_EQ(::chown((dir / "pawnloft.dat").c_str(), kOwner, kGroup), 0);
  ASSERT_EQ(::chmod((dir / "pawnloft.dat").c_str(), 0664), 0);
  Write(files.OpenReplacement(At("pawnloft.dat")), "new club");
  ExpectFile("pawnloft.dat", "new club", kOwner, kGroup, 0664);
}

// A save by one who shares the club through its group, not the file's owner,
// cannot keep the owner but keeps the group and the mode, so that the others
// of the group can still save the club.
TEST_F(LocalFiles, AReplacementByAnotherOfTheGroupKeepsTheGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  constexpr uid_t kOwner = 65533;
  constexpr uid_t kUser = 65534;  // whom the child becomes
  constexpr gid_t kUserGroup = 65534;
  constexpr gid_t kClubGroup = 100;
  dir.WriteFile("club/pawnloft.dat", "old club");
  for (const char* path : {"club", "club/pawnloft.dat"}) {
    ASSERT_EQ(::chown((dir / path).c_str(), kOwner, kClubGroup), 0) << path;
  }
  ASSERT_EQ(::chmod((dir / "club").c_str(), 0775), 0);
  ASSERT_EQ(::chmod((dir / "club/pawnloft.dat").c_str(), 0664), 0);
  ::chmod(dir.Path().c_str(), 0755);
  const int exitCode = ExitCodeInChild([&] {
    const gid_t groups[] = {kClubGroup};
    if (::setgroups(1, groups) != 0 || ::setgid(kUserGroup) != 0 || ::setuid(kUser) != 0) return 254;
    Write(files.OpenReplacement(At("club/pawnloft.dat")), "new club");
    return 0;
  });
  if (exitCode == 254) GTEST_SKIP() << "cannot become another user here";
  EXPECT_EQ(exitCode, 0);
  ExpectFile("club/pawnloft.dat", "new club", kUser, kClubGroup, 0664);
}

// A history made by an append that does not fit is not left behind empty;
// one that was there before stays, empty as it was.
TEST_F(LocalFiles, AFileMadeByAnAppendThatFailsIsRemovedAgain) {
  const std::string line = std::string(500, 'x') + "\r\n";
  dir.WriteFile("dunn.dat", "");
  for (const char* name : {"smith.dat", "dunn.dat"}) {
    EXPECT_EQ(ErrorUnderFileSizeLimit(100, [&] { Write(files.OpenForAppend(At(name)), line); }), error::kDiskFull)
        << name;
  }
  EXPECT_EQ(dir.Entries(), Names{"dunn.dat"});
  EXPECT_EQ(dir.ReadFile("dunn.dat"), "");
}

// A backup target that is a FIFO someone reads gets the whole file, however
// slowly it is read: the copy waits while the FIFO is full.
TEST_F(LocalFiles, ACopyToAFifoBeingReadIsWhole) {
  const std::string contents(300000, 'x');
  dir.WriteFile("smith.dat", contents);
  ASSERT_EQ(::mkfifo((dir / "copy.dat").c_str(), 0600), 0);
  const UniqueFd reader(::open((dir / "copy.dat").c_str(), O_RDONLY | O_NONBLOCK));
  ASSERT_TRUE(reader);
  std::string received;
  std::thread drain([&] {
    // Read only once the copy has filled the FIFO.
    const int room = ::fcntl(reader.Get(), F_GETPIPE_SZ);
    testing_support::PollUntil([&] {
      int queued = 0;
      return ::ioctl(reader.Get(), FIONREAD, &queued) == 0 && queued >= room;
    });
    pollfd waiting = {reader.Get(), POLLIN, 0};
    char piece[4096];
    while (::poll(&waiting, 1, 10000) > 0) {
      const ssize_t got = ::read(reader.Get(), piece, sizeof piece);
      if (got == 0) return;
      if (got > 0) received.append(piece, static_cast<std::size_t>(got));
    }
  });
  EXPECT_EQ(ErrorNumberOf([&] { files.CopyFile(At("smith.dat"), At("copy.dat")); }), std::nullopt);
  drain.join();
  EXPECT_EQ(received.size(), contents.size());
}

// A history that is a link to a file not made yet is made where it leads.
TEST_F(LocalFiles, AnAppendThroughALinkMakesTheFileItLeadsTo) {
  std::filesystem::create_directory(dir / "shared");
  std::filesystem::create_symlink("shared/smith.dat", dir / "smith.dat");
  files.OpenForAppend(At("smith.dat"))->Close();  // a check: nothing appended, nothing made
  EXPECT_EQ(dir.Entries("shared"), Names{});
  Write(files.OpenForAppend(At("smith.dat")), "game 1\r\n");
  EXPECT_EQ(dir.ReadFile("shared/smith.dat"), "game 1\r\n");
  std::filesystem::create_symlink("unmounted/jones.dat", dir / "jones.dat");
  EXPECT_EQ(ErrorNumberOf([&] { files.OpenForAppend(At("jones.dat")); }), error::kPathNotFound);
}

TEST_F(LocalFiles, AReplacementDroppedWithoutCloseLeavesTheOldFileAlone) {
  dir.WriteFile("pawnloft.dat", "old club");
  {
    auto file = files.OpenReplacement(At("PAWNLOFT.DAT"));
    file->Write("half a club\r\n");
  }
  EXPECT_EQ(dir.Entries(), Names{"pawnloft.dat"});
  EXPECT_EQ(dir.ReadFile("pawnloft.dat"), "old club");
}

// A crash ends the program without unwinding; the crash handler still
// removes the temporary file of the replacement being written.
TEST_F(LocalFiles, ACrashWhileAReplacementIsOpenLeavesNoTemporaryFile) {
  struct Case {
    const char* what;
    std::optional<std::string> old;  // the club file before, if any
  };
  const Case cases[] = {{"a new file", std::nullopt}, {"over an old file", "old club"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.old) dir.WriteFile("pawnloft.dat", *c.old);
    const int exitCode = ExitCodeInChild([&] {
      const rlimit noCore = {0, 0};
      if (::setrlimit(RLIMIT_CORE, &noCore) != 0) return 254;
      const UniqueFd terminal(::open("/dev/null", O_RDWR));
      const TerminalSignals signals(terminal.Get(), terminal.Get(), termios{}, "");
      auto file = files.OpenReplacement(At("pawnloft.dat"));
      file->Write("half a club\r\n");
      ::raise(SIGABRT);
      return 0;
    });
    EXPECT_EQ(exitCode, 128 + SIGABRT);
    EXPECT_EQ(dir.Entries(), c.old ? Names{"pawnloft.dat"} : Names{});
    if (c.old) {
      EXPECT_EQ(dir.ReadFile("pawnloft.dat"), *c.old);
    }
  }
}

TEST_F(LocalFiles, AReplacementThatFailsLeavesTheOldFileAlone) {
  dir.WriteFile("pawnloft.dat", "old club");
  const std::string lines = std::string(2000, 'x') + "\r\n";
  struct Case {
    const char* what;
    std::function<void()> step;
  };
  const Case cases[] = {
      {"failing write", [&] { Write(files.OpenReplacement(At("PAWNLOFT.DAT")), lines); }},
      {"Close after a failing write",
       [&] {
         auto file = files.OpenReplacement(At("pawnloft.dat"));
         ErrorNumberOf([&] { file->Write(lines); });
         file->Close();
       }},
      {"failure while closing",
       [&] {
         auto file = files.OpenReplacement(At("pawnloft.dat"));
         file->Write(std::string(2000, 'x'));  // held until Close
         file->Close();
       }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorUnderFileSizeLimit(1000, c.step), error::kDiskFull) << c.what;
    EXPECT_EQ(dir.Entries(), Names{"pawnloft.dat"}) << c.what;
    EXPECT_EQ(dir.ReadFile("pawnloft.dat"), "old club") << c.what;
  }
}

// A link that another user made (where that user may write: a shared club
// directory, the current directory) is not followed, to read or to write,
// also behind a link of the user's own: it could lead anywhere the user may
// write.  Nothing changes where it leads.
TEST_F(LocalFiles, ALinkOfAnotherUserIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  constexpr uid_t kOtherUser = 65534;
  dir.WriteFile("elsewhere/keys", "secret\n");
  dir.WriteFile("club/adams.dat", "game 1\r\n");
  std::filesystem::create_directory(dir / "backup");
  const auto foreignLink = [&](const char* target, const char* name) {
    std::filesystem::create_symlink(target, dir / name);
    ASSERT_EQ(::lchown((dir / name).c_str(), kOtherUser, kOtherUser), 0) << name;
  };
  foreignLink("../elsewhere/keys", "club/pawnloft.dat");
  foreignLink("../elsewhere/keys", "club/smith.dat");
  foreignLink("../elsewhere/new", "club/jones.dat");
  foreignLink("elsewhere/keys", "Temp.prt");
  foreignLink("../elsewhere/keys", "backup/adams.dat");
  foreignLink("../club/adams.dat", "backup/self.dat");
  std::filesystem::create_symlink("smith.dat", dir / "club/own.dat");
  struct Case {
    const char* what;
    std::function<void()> step;
  };
  const Case cases[] = {
      {"read", [&] { files.ReadFile(At("club/PAWNLOFT.DAT")); }},
      {"replaced", [&] { Write(files.OpenReplacement(At("club/PAWNLOFT.DAT")), "club"); }},
      {"appended to", [&] { Write(files.OpenForAppend(At("club/SMITH.DAT")), "game\r\n"); }},
      {"made by an append", [&] { Write(files.OpenForAppend(At("club/JONES.DAT")), "game\r\n"); }},
      {"behind a link of the user's own", [&] { Write(files.OpenForAppend(At("club/OWN.DAT")), "game\r\n"); }},
      {"written as a report", [&] { Write(files.OpenForOutput(At("Temp.prt")), "report"); }},
      {"copied from", [&] { files.CopyFile(At("club/smith.dat"), At("backup/smith.dat")); }},
      {"copied to", [&] { files.CopyFile(At("club/adams.dat"), At("backup/adams.dat")); }},
      {"copied to, leading back to the source", [&] { files.CopyFile(At("club/adams.dat"), At("backup/self.dat")); }},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorNumberOf(c.step), error::kPermissionDenied) << c.what;
  EXPECT_EQ(dir.ReadFile("elsewhere/keys"), "secret\n");
  EXPECT_EQ(dir.Entries("elsewhere"), Names{"keys"});
  EXPECT_EQ(dir.Entries("backup"), (Names{"adams.dat", "self.dat"}));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "club/pawnloft.dat"));
}

// A report may go to a descriptor the program was started with, a pipe even
// (`pawnloft 3>&1 | less`, then /dev/fd/3), which no name but the system's
// own link to it spells; such a pipe is no file to read a results file from.
TEST_F(LocalFiles, ADescriptorTheProgramWasStartedWithIsReachedThroughItsSystemLink) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const UniqueFd reader(ends[0]);
  const UniqueFd writer(ends[1]);
  const std::string name = "/dev/fd/" + std::to_string(writer.Get());
  std::filesystem::create_symlink(name, dir / "report.txt");
  Write(files.OpenForOutput(name), "listing ");
  Write(files.OpenForOutput(At("report.txt")), "through a link");
  char received[64] = {};
  EXPECT_EQ(::read(reader.Get(), received, sizeof received), 22);
  EXPECT_STREQ(received, "listing through a link");
  EXPECT_EQ(ErrorNumberOf([&] { files.ReadFile("/dev/fd/" + std::to_string(reader.Get())); }),
            error::kPathFileAccessError);
}

// The descriptor's file is looked at without being opened, and only then
// opened for the listing: a file the user may write but not read (a log kept
// for appending only) still takes it.
TEST_F(LocalFiles, ADescriptorOnAFileTheUserMayOnlyWriteTakesAListing) {
  ::chmod(dir.Path().c_str(), 0777);
  const int exitCode = ExitCodeInChild([&] {
    if (!testing_support::LeaveRoot()) return 254;
    const UniqueFd held(::open((dir / "listings.log").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0200));
    if (!held) return 1;
    Write(files.OpenForOutput("/dev/fd/" + std::to_string(held.Get())), "listing");
    return 0;
  });
  if (exitCode == 254) GTEST_SKIP() << "cannot leave root here";
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(dir.ReadFile("listings.log"), "listing");
}

// Such a link tells what file the descriptor holds, for the refusal of data
// file names; but no file is made in its place, which would leave the
// descriptor on the old one.
TEST_F(LocalFiles, ADescriptorLinkNamesItsFileButIsNotReplaced) {
  dir.WriteFile("held.dat", "club");
  const UniqueFd held(::open((dir / "held.dat").c_str(), O_RDONLY));
  const std::string heldName = "/dev/fd/" + std::to_string(held.Get());
  std::filesystem::create_symlink(heldName, dir / "linked.dat");
  const std::string heldFile = std::filesystem::canonical(dir / "held.dat");
  EXPECT_EQ(files.NameBehindLinks(heldName), heldFile);
  EXPECT_EQ(files.NameBehindLinks(At("linked.dat")), heldFile);
  EXPECT_EQ(ErrorNumberOf([&] { Write(files.OpenReplacement(At("linked.dat")), "new club"); }),
            error::kPermissionDenied);
  EXPECT_EQ(dir.ReadFile("held.dat"), "club");
}

// The program's own pipes (opened, as all its files, to close on exec) are
// no place for a listing: one nobody drains would hold the program up.
// However they are reached: through the system's links, or another mount of
// the process file system, whose paths are not /proc's.
TEST_F(LocalFiles, TheProgramsOwnDescriptorsAreRefused) {
  int ownEnds[2];
  ASSERT_EQ(::pipe2(ownEnds, O_CLOEXEC), 0);
  const UniqueFd ownReader(ownEnds[0]);
  const UniqueFd ownWriter(ownEnds[1]);
  for (const std::string& own : {"/dev/fd/" + std::to_string(ownReader.Get()),
                                 "/proc/self/fd/" + std::to_string(ownWriter.Get())}) {
    EXPECT_EQ(ErrorNumberOf([&] { files.OpenForOutput(own); }), error::kBadFileNameOrNumber) << own;
  }
  pollfd waiting = {ownReader.Get(), POLLIN, 0};
  EXPECT_EQ(::poll(&waiting, 1, 0), 0);

  const int throughAnotherMount = ChecksInChild([&] {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    std::filesystem::create_directory(dir / "proc");
    if (::mount("proc", (dir / "proc").c_str(), "proc", 0, nullptr) != 0) return false;
    const std::string own = At("proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(ownWriter.Get()));
    EXPECT_EQ(ErrorNumberOf([&] { files.OpenForOutput(own); }), error::kBadFileNameOrNumber);
    return true;
  });
  if (throughAnotherMount == testing_support::kCannotRunHere) GTEST_SKIP() << "cannot mount the process file system";
  EXPECT_EQ(throughAnotherMount, 0);
}

// Whoever runs the program, links of that user's own and of root's are
// followed; only those of a third user are refused (group root or not).
TEST_F(LocalFiles, LinksOfTheUserAndOfRootAreFollowedForAnyUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give links to several users";
  constexpr uid_t kUser = 65534;  // whom the child becomes
  constexpr uid_t kThirdUser = 65533;
  dir.WriteFile("club/smith.dat", "game 1\r\n");
  struct Link {
    const char* name;
    uid_t owner;
    gid_t group;
  };
  for (const Link& link : {Link{"club/own.dat", kUser, kUser}, Link{"club/root.dat", 0, 0},
                           Link{"club/third.dat", kThirdUser, 0}}) {
    std::filesystem::create_symlink("smith.dat", dir / link.name);
    ASSERT_EQ(::lchown((dir / link.name).c_str(), link.owner, link.group), 0) << link.name;
  }
  ::chmod(dir.Path().c_str(), 0755);
  ::chmod((dir / "club").c_str(), 0777);
  ::chmod((dir / "club/smith.dat").c_str(), 0666);
  const int exitCode = ExitCodeInChild([&] {
    if (!testing_support::LeaveRoot() || ::geteuid() != kUser) return 254;
    if (files.ReadFile(At("club/OWN.DAT")) != "game 1\r\n") return 1;
    if (files.ReadFile(At("club/ROOT.DAT")) != "game 1\r\n") return 2;
    if (ErrorNumberOf([&] { files.ReadFile(At("club/THIRD.DAT")); }) != error::kPermissionDenied) return 3;
    Write(files.OpenForAppend(At("club/own.dat")), "game 2\r\n");
    Write(files.OpenForAppend(At("club/root.dat")), "game 3\r\n");
    return 0;
  });
  if (exitCode == 254) GTEST_SKIP() << "cannot leave root here";
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(dir.ReadFile("club/smith.dat"), "game 1\r\ngame 2\r\ngame 3\r\n");
}

// A file opened once and then put back as another user's link is not read
// or appended to through it, nor is another user's link beside it reached
// through the directory already found.
TEST_F(LocalFiles, ALinkOfAnotherUserInPlaceOfAFileOpenedBeforeIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  constexpr uid_t kOtherUser = 65534;
  dir.WriteFile("elsewhere/keys", "secret\n");
  dir.WriteFile("club/smith.dat", "game 1\r\n");
  EXPECT_EQ(files.ReadFile(At("CLUB/SMITH.DAT")), "game 1\r\n");
  Write(files.OpenForAppend(At("CLUB/SMITH.DAT")), "game 2\r\n");
  const auto foreignLink = [&](const char* name) {
    std::filesystem::remove(dir / name);
    std::filesystem::create_symlink("../elsewhere/keys", dir / name);
    ASSERT_EQ(::lchown((dir / name).c_str(), kOtherUser, kOtherUser), 0) << name;
  };
  foreignLink("club/smith.dat");
  foreignLink("club/jones.dat");
  const std::function<void()> steps[] = {
      [&] { files.ReadFile(At("CLUB/SMITH.DAT")); },
      [&] { Write(files.OpenForAppend(At("CLUB/SMITH.DAT")), "game 3\r\n"); },
      [&] { files.ReadFile(At("CLUB/jones.dat")); },
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_EQ(ErrorNumberOf(steps[i]), error::kPermissionDenied) << "step " << i + 1;
  }
  EXPECT_EQ(dir.ReadFile("elsewhere/keys"), "secret\n");
}

// Another user's link put in place of the club file, or of an older backup
// copy, after the links were looked at is refused: the save would give the
// club file the owner and mode of the file the link leads to, and the copy
// would take the link for its own source and pass over it.  The link stays
// as put, and nothing is left beside it.
TEST_F(LocalFiles, ALinkPutInPlaceOfTheFileJustBeforeItIsWrittenIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  constexpr uid_t kOtherUser = 65534;
  struct Case {
    const char* what;
    const char* swapped;  // the file a link takes the place of
    const char* leadsTo;
    std::function<void(const TemporaryDirectory&)> step;
    Names left;  // in the swapped file's directory
  };
  const Case cases[] = {
      {"a save", "club/pawnloft.dat", "../elsewhere/keys",
       [&](const TemporaryDirectory& d) { Write(files.OpenReplacement(d / "club/pawnloft.dat"), "new club"); },
       {"pawnloft.dat", "smith.dat"}},
      {"a backup copy", "backup/smith.dat", "../club/smith.dat",
       [&](const TemporaryDirectory& d) { files.CopyFile(d / "club/smith.dat", d / "backup/smith.dat"); },
       {"smith.dat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TemporaryDirectory d;
    d.WriteFile("elsewhere/keys", "secret\n");
    ASSERT_EQ(::chown((d / "elsewhere/keys").c_str(), kOtherUser, kOtherUser), 0);
    ASSERT_EQ(::chmod((d / "elsewhere/keys").c_str(), 0600), 0);
    d.WriteFile("club/pawnloft.dat", "old club");
    d.WriteFile("club/smith.dat", "game 1\r\n");
    d.WriteFile("backup/smith.dat", "old copy");
    const std::string swapped = d / c.swapped;
    const FileStatusHook swap(swapped, [&] {
      std::filesystem::remove(swapped);
      std::filesystem::create_symlink(c.leadsTo, swapped);
      EXPECT_EQ(::lchown(swapped.c_str(), kOtherUser, kOtherUser), 0);
    });
    EXPECT_EQ(ErrorNumberOf([&] { c.step(d); }), error::kPermissionDenied);
    ASSERT_TRUE(swap.Ran());
    EXPECT_TRUE(std::filesystem::is_symlink(swapped));
    EXPECT_EQ(d.ReadFile("elsewhere/keys"), "secret\n");
    EXPECT_EQ(d.ReadFile("club/smith.dat"), "game 1\r\n");
    EXPECT_EQ(d.Entries(std::filesystem::path(c.swapped).parent_path().string()), c.left);
  }
}

// A device or FIFO named as a backup target that another file or link takes
// the place of once it was looked at is refused, and what took its place is
// neither written over nor followed.
TEST_F(LocalFiles, ABackupTargetSwappedAfterItWasLookedAtIsRefused) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> put;
  };
  const Case cases[] = {
      {"a file", [&](const std::string&) { dir.WriteFile("backup/smith.dat", "another file"); }},
      {"a link", [&](const std::string& target) { std::filesystem::create_symlink("../elsewhere/notes", target); }},
      // Refused as a link, not reported as a file that is missing.
      {"a link to nothing",
       [&](const std::string& target) { std::filesystem::create_symlink("../elsewhere/none", target); }},
  };
  dir.WriteFile("club/smith.dat", "game 1\r\n");
  dir.WriteFile("elsewhere/notes", "notes\n");
  std::filesystem::create_directory(dir / "backup");
  const std::string target = dir / "backup/smith.dat";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(target);
    ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
    // Read, so that the FIFO itself would take the copy.
    const UniqueFd reader(::open(target.c_str(), O_RDONLY | O_NONBLOCK));
    ASSERT_TRUE(reader);
    const FileStatusHook swap(target, {}, [&] {
      std::filesystem::remove(target);
      c.put(target);
    });
    EXPECT_EQ(ErrorNumberOf([&] { files.CopyFile(At("club/smith.dat"), At("backup/smith.dat")); }),
              error::kPermissionDenied);
    ASSERT_TRUE(swap.Ran());
    EXPECT_EQ(dir.ReadFile("elsewhere/notes"), "notes\n");
    EXPECT_EQ(dir.Entries("elsewhere"), Names{"notes"});
    if (!std::filesystem::is_symlink(target)) {
      EXPECT_EQ(dir.ReadFile("backup/smith.dat"), "another file");
    }
  }
}

// A removed file's number may be given to the next file made (ext4 does so
// at once): a FIFO swapped for a file, or a device for another device, once
// it was looked at is still told apart by its kind and its device numbers,
// and what took its place is not written to.
TEST_F(LocalFiles, ABackupTargetSwappedForAFileOfTheSameNumberIsRefused) {
  const auto node = [](const std::string& path, unsigned minor) {
    return ::mknod(path.c_str(), S_IFCHR | 0600, ::makedev(1, minor)) == 0;
  };
  struct Case {
    const char* what;
    std::function<bool(const std::string&)> lookedAt;
    std::function<bool(const std::string&)> put;
  };
  const Case cases[] = {
      {"a FIFO nobody reads, then a file",
       [](const std::string& target) { return ::mkfifo(target.c_str(), 0600) == 0; },
       [&](const std::string&) {
         dir.WriteFile("backup/smith.dat", "another file");
         return true;
       }},
      // The full device, then the null device, which would take the copy
      // without a word.
      {"a device, then another", [&](const std::string& target) { return node(target, 7); },
       [&](const std::string& target) { return node(target, 3); }},
  };
  dir.WriteFile("club/smith.dat", "game 1\r\n");
  std::filesystem::create_directory(dir / "backup");
  const std::string target = dir / "backup/smith.dat";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(target);
    if (!c.lookedAt(target)) GTEST_SKIP() << "cannot make the FIFO or device node looked at here";
    bool put = false;
    const FileStatusHook swap(target, {}, [&] {
      std::filesystem::remove(target);
      put = c.put(target);
    });
    EXPECT_EQ(ErrorNumberOf([&] { files.CopyFile(At("club/smith.dat"), At("backup/smith.dat")); }),
              error::kPermissionDenied);
    ASSERT_TRUE(swap.Ran());
    ASSERT_TRUE(put);
    if (std::filesystem::is_regular_file(target)) {
      EXPECT_EQ(dir.ReadFile("backup/smith.dat"), "another file");
    }
  }
}

// A club file kept elsewhere and linked into the data directory is saved
// where it lies; the links stay links, and no temporary file is left.
TEST_F(LocalFiles, AReplacementThroughALinkSavesTheFileItLeadsTo) {
  dir.WriteFile("elsewhere/pawnloft.dat", "old club");
  dir.WriteFile("club/notes.txt", "old notes");
  std::filesystem::create_symlink("../elsewhere/pawnloft.dat", dir.Path() / "club/pawnloft.dat");
  std::filesystem::create_symlink("notes.txt", dir.Path() / "club/notes.lnk");
  Write(files.OpenReplacement(At("club/PAWNLOFT.DAT")), "new club");
  Write(files.OpenReplacement(At("club/notes.lnk")), "new notes");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "club/pawnloft.dat"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "club/notes.lnk"));
  EXPECT_EQ(dir.ReadFile("elsewhere/pawnloft.dat"), "new club");
  EXPECT_EQ(dir.ReadFile("club/notes.txt"), "new notes");
  EXPECT_EQ(dir.Entries("elsewhere"), Names{"pawnloft.dat"});
  EXPECT_EQ(dir.Entries("club"), (Names{"notes.lnk", "notes.txt", "pawnloft.dat"}));
}

// Only a file is replaced: a FIFO or a device, also one reached through a
// link, is refused and stays what it was, where the rename would put a file
// in its place (a club file linked to /dev/full would take that device away).
TEST_F(LocalFiles, OnlyFilesAreReplaced) {
  ASSERT_EQ(::mkfifo((dir / "club.dat").c_str(), 0600), 0);
  std::filesystem::create_symlink("club.dat", dir.Path() / "linked.dat");
  for (const char* name : {"club.dat", "linked.dat"}) {
    EXPECT_EQ(ErrorNumberOf([&] { Write(files.OpenReplacement(At(name)), "club"); }), error::kPathFileAccessError)
        << name;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(dir.Path() / "club.dat"));
  EXPECT_EQ(dir.Entries(), (Names{"club.dat", "linked.dat"}));
}

// A link to a file not made yet stands for its name only when no file does:
// beside it, a file of the very spelling asked for is read, appended to and
// removed.
TEST_F(LocalFiles, AFileIsTakenBeforeACaseTwinLinkedToNothing) {
  dir.WriteFile("club/smith.dat", "game 1\r\n");
  std::filesystem::create_symlink("gone.dat", dir.Path() / "club/SMITH.DAT");
  EXPECT_EQ(files.ReadFile(At("club/smith.dat")), "game 1\r\n");
  Write(files.OpenForAppend(At("club/smith.dat")), "game 2\r\n");
  EXPECT_EQ(dir.ReadFile("club/smith.dat"), "game 1\r\ngame 2\r\n");
  files.RemoveFile(At("club/smith.dat"));
  EXPECT_EQ(dir.Entries("club"), Names{"SMITH.DAT"});
}

// Links to a file not made yet are followed, link by link, to where the file
// is made; links that end in a directory that is not there are refused, and
// every link stays as it was.
TEST_F(LocalFiles, AReplacementThroughLinksToNothingIsMadeWhereTheyLead) {
  std::filesystem::create_directories(dir.Path() / "club");
  std::filesystem::create_directories(dir.Path() / "synced");
  std::filesystem::create_symlink("hop.dat", dir.Path() / "club/pawnloft.dat");
  std::filesystem::create_symlink("../synced/pawnloft.dat", dir.Path() / "club/hop.dat");
  Write(files.OpenReplacement(At("club/pawnloft.dat")), "new club");
  EXPECT_EQ(dir.ReadFile("synced/pawnloft.dat"), "new club");
  EXPECT_EQ(dir.Entries("club"), (Names{"hop.dat", "pawnloft.dat"}));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "club/hop.dat"));

  std::filesystem::create_symlink("../synced/unmounted.dat", dir.Path() / "club/other.dat");
  std::filesystem::create_symlink("/nonexistent-pawnloft/club.dat", dir.Path() / "synced/unmounted.dat");
  EXPECT_EQ(ErrorNumberOf([&] { files.OpenReplacement(At("club/other.dat")); }), error::kPathNotFound);
  EXPECT_EQ(dir.Entries("synced"), (Names{"pawnloft.dat", "unmounted.dat"}));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "synced/unmounted.dat"));
}

TEST_F(LocalFiles, ListsTheRegularFilesOfADirectory) {
  dir.WriteFile("club/smith.dat", "");
  dir.WriteFile("club/JONES.DAT", "");
  dir.WriteFile("club/old/brown.dat", "");
  std::filesystem::create_symlink(dir / "club/smith.dat", dir / "club/link.dat");
  std::filesystem::create_symlink(dir / "club/gone.dat", dir / "club/dangling.dat");
  EXPECT_EQ(files.ListFiles(At("CLUB")), (Names{"JONES.DAT", "link.dat", "smith.dat"}));
  EXPECT_EQ(files.ListFiles(At("Club\\")), (Names{"JONES.DAT", "link.dat", "smith.dat"}));
}

// Every name listed opens the file it was listed for: names in UTF-8 come as
// CP437, and names CP437 cannot spell are left out.
TEST_F(LocalFiles, ListsOnlyNamesTheProgramCanOpen) {
  dir.WriteFile("m\xc3\xbcller.dat", "M\x81ller");    // u with diaeresis: CP437 0x81
  dir.WriteFile("\xc5\x81ukasz.dat", "");           // L with stroke: not in CP437
  dir.WriteFile("M\x81LLER.DAT", "");                // a byte that is no UTF-8
  dir.WriteFile("smith.dat", "");
  const Names listed = files.ListFiles(At(""));
  EXPECT_EQ(listed, (Names{"m\x81ller.dat", "smith.dat"}));
  EXPECT_EQ(files.ReadFile(At(listed.front())), "M\x81ller");
}

// A history that is a link leading nowhere, or round in a loop, is still
// removed whatever the case it is asked in.
TEST_F(LocalFiles, ALinkThatLeadsNowhereIsRemovedWhateverItsCase) {
  for (const char* leadsTo : {"kaur.dat", "missing/kaur.dat"}) {
    std::filesystem::create_symlink(leadsTo, dir / "kaur.dat");
    files.RemoveFile(At("Kaur.DAT"));
    EXPECT_EQ(dir.Entries(), Names{}) << leadsTo;
  }
}

TEST_F(LocalFiles, RemovesTheOneFileNamedEvenWithWildcards) {
  dir.WriteFile("a.dat", "a");
  dir.WriteFile("b.dat", "b");
  EXPECT_EQ(ErrorNumberOf([&] { files.RemoveFile(At("*.DAT")); }), error::kFileNotFound);
  EXPECT_EQ(dir.Entries(), (Names{"a.dat", "b.dat"}));

  dir.WriteFile("*.DAT", "star");
  files.RemoveFile(At("*.DAT"));
  files.RemoveFile(At("A.DAT"));
  EXPECT_EQ(dir.Entries(), Names{"b.dat"});
}

TEST_F(LocalFiles, CopiesOverAnOlderCopy) {
  dir.WriteFile("club/pawnloft.dat", "new");
  dir.WriteFile("backup/pawnloft.dat", "a much longer old copy");
  files.CopyFile(At("CLUB/PAWNLOFT.DAT"), At("BACKUP/PAWNLOFT.DAT"));
  files.CopyFile(At("club/pawnloft.dat"), At("backup/smith.dat"));
  EXPECT_EQ(dir.ReadFile("backup/pawnloft.dat"), "new");
  EXPECT_EQ(dir.ReadFile("backup/smith.dat"), "new");
  EXPECT_EQ(dir.Entries("backup"), (Names{"pawnloft.dat", "smith.dat"}));
}

// A new copy is no more readable than its source, but stays writable for the
// next backup; a copy over an older one keeps the older one's mode.
TEST_F(LocalFiles, ACopyIsNoMoreReadableThanItsSource) {
  const auto modeOf = [&](const char* name) {
    struct stat status {};
    EXPECT_EQ(::stat((dir / name).c_str(), &status), 0) << name;
    return status.st_mode & 0777;
  };
  const mode_t umask = ::umask(022);
  dir.WriteFile("club/smith.dat", "private");
  dir.WriteFile("club/jones.dat", "private too");
  dir.WriteFile("backup/jones.dat", "old copy");
  dir.WriteFile("club/kept.dat", "read-only");
  ASSERT_EQ(::chmod((dir / "club/kept.dat").c_str(), 0444), 0);
  ASSERT_EQ(::chmod((dir / "club/smith.dat").c_str(), 0640), 0);
  ASSERT_EQ(::chmod((dir / "club/jones.dat").c_str(), 0600), 0);
  ASSERT_EQ(::chmod((dir / "backup/jones.dat").c_str(), 0644), 0);
  files.CopyFile(At("club/smith.dat"), At("backup/smith.dat"));
  files.CopyFile(At("club/jones.dat"), At("backup/jones.dat"));
  // As another user than root, whom no mode stops.
  for (const char* path : {"", "club"}) ::chmod((dir / path).c_str(), 0755);
  ::chmod((dir / "backup").c_str(), 0777);
  const int copiedTwice = ExitCodeInChild([&] {
    if (!testing_support::LeaveRoot()) return 254;
    for (int backup = 0; backup < 2; ++backup) files.CopyFile(At("club/kept.dat"), At("backup/kept.dat"));
    return 0;
  });
  ::umask(umask);
  EXPECT_EQ(modeOf("backup/smith.dat"), 0640u);
  EXPECT_EQ(modeOf("backup/jones.dat"), 0644u);
  if (copiedTwice != 254) {
    EXPECT_EQ(copiedTwice, 0);
    EXPECT_EQ(modeOf("backup/kept.dat"), 0644u);
  }
  EXPECT_EQ(dir.ReadFile("backup/jones.dat"), "private too");
}

// A copy that does not fit leaves the older copy whole, with nothing beside it.
TEST_F(LocalFiles, ACopyThatFailsKeepsTheOlderCopy) {
  dir.WriteFile("club/smith.dat", std::string(500, 'x'));
  dir.WriteFile("backup/smith.dat", "old copy");
  EXPECT_EQ(ErrorUnderFileSizeLimit(100, [&] { files.CopyFile(At("club/smith.dat"), At("backup/smith.dat")); }),
            error::kDiskFull);
  EXPECT_EQ(dir.ReadFile("backup/smith.dat"), "old copy");
  EXPECT_EQ(dir.Entries("backup"), Names{"smith.dat"});
}

TEST_F(LocalFiles, CopyingAFileOntoItselfKeepsItsBytes) {
  dir.WriteFile("club/pawnloft.dat", "club data\r\n");
  files.CopyFile(At("club/pawnloft.dat"), At("club/pawnloft.dat"));
  files.CopyFile(At("club/pawnloft.dat"), At("CLUB/PAWNLOFT.DAT"));
  files.CopyFile(At("club/pawnloft.dat"), dir.Path().string() + "\\club\\..\\club\\pawnloft.dat");
  EXPECT_EQ(dir.ReadFile("club/pawnloft.dat"), "club data\r\n");
  EXPECT_EQ(dir.Entries("club"), Names{"pawnloft.dat"});
}

// A backup copy kept elsewhere and linked into the backup directory is
// written where the link leads, and made there when it is not there yet; the
// links stay links.
TEST_F(LocalFiles, ABackupCopyThroughALinkIsWrittenWhereItLeads) {
  dir.WriteFile("club/smith.dat", "game 1\r\n");
  dir.WriteFile("club/jones.dat", "game 2\r\n");
  dir.WriteFile("synced/smith.dat", "old copy");
  std::filesystem::create_directory(dir / "backup");
  std::filesystem::create_symlink("../synced/smith.dat", dir / "backup/smith.dat");
  std::filesystem::create_symlink("../synced/jones.dat", dir / "backup/jones.dat");
  files.CopyFile(At("club/smith.dat"), At("backup/smith.dat"));
  files.CopyFile(At("club/jones.dat"), At("backup/jones.dat"));
  EXPECT_EQ(dir.ReadFile("synced/smith.dat"), "game 1\r\n");
  EXPECT_EQ(dir.ReadFile("synced/jones.dat"), "game 2\r\n");
  EXPECT_EQ(dir.Entries("synced"), (Names{"jones.dat", "smith.dat"}));
  for (const char* link : {"backup/smith.dat", "backup/jones.dat"}) {
    EXPECT_TRUE(std::filesystem::is_symlink(dir / link)) << link;
  }
}

// A link among the copies that leads back into the source's directory is
// refused: following it would put one file of the club over another.
TEST_F(LocalFiles, ACopyNeverReplacesAnotherFileBesideItsSource) {
  dir.WriteFile("club/pawnloft.dat", "club data\r\n");
  dir.WriteFile("club/smith.dat", "history\r\n");
  std::filesystem::create_directory(dir / "backup");
  std::filesystem::create_symlink("../club/pawnloft.dat", dir / "backup/smith.dat");
  EXPECT_EQ(ErrorNumberOf([&] { files.CopyFile(At("club/smith.dat"), At("backup/smith.dat")); }),
            error::kPathFileAccessError);
  EXPECT_EQ(dir.ReadFile("club/pawnloft.dat"), "club data\r\n");
  EXPECT_EQ(dir.Entries("club"), (Names{"pawnloft.dat", "smith.dat"}));
  // A link to the very file copied is that file: nothing to do.
  std::filesystem::create_symlink("../club/pawnloft.dat", dir / "backup/pawnloft.dat");
  files.CopyFile(At("club/pawnloft.dat"), At("backup/pawnloft.dat"));
  EXPECT_EQ(dir.ReadFile("club/pawnloft.dat"), "club data\r\n");
}

}  // namespace
}  // namespace pawnloft::platform
