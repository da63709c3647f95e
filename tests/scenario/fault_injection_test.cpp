// Real faults while the program runs: a full disk, a data directory that
// becomes read-only or disappears, a printer that fails.  Each ends with the
// error report, or a refusal where the dialogue can go on, and nothing lost:
// the files on disk as they were and the club in memory still there to be
// saved elsewhere.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/main_windows.h"
#include "club/backup.h"
#include "core/failure.h"
#include "platform/system_printer.h"
#include "rating/game_results.h"
#include "support/child_run.h"
#include "support/failures.h"
#include "support/scenario.h"
#include "support/screen_text.h"
#include "support/temporary_directory.h"

// Whether the build checks memory: gcc says so with __SANITIZE_ADDRESS__,
// clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define PAWNLOFT_CHECKING_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PAWNLOFT_CHECKING_MEMORY 1
#endif
#endif

namespace pawnloft::testing_support {
namespace {

namespace fs = std::filesystem;

const std::vector<MemberLines> kMembers = {
    {"Adams, Ann", "101", "1 Elm St", "Dover, DE", {1500, 4, 9, 1500, 2, 3}},
    {"Brown, Bob", "102", "2 Oak St", "Salem, OR", {1600, 6, 11, 1500, 0, 1}},
};

// What the club file holds once Adams has beaten Brown and the new ratings
// are set.
const std::vector<MemberLines> kMembersAfterTheGame = {
    {"Adams, Ann", "101", "1 Elm St", "Dover, DE", {1520, 5, 10, 1500, 2, 3}},
    {"Brown, Bob", "102", "2 Oak St", "Salem, OR", {1580, 6, 12, 1500, 0, 1}},
};

const std::string kAdamsLine = "\"12-01-2026\",\" 1\",\"CLUB\",1500,\"Brown, Bob\",1600,20\r\n";
const std::string kBrownLine = "\"12-01-2026\",\" 0\",\"CLUB\",1600,\"Adams, Ann\",1500,-20\r\n";
const std::string kBrownOlderLine = "\"11-03-2026\",\" 1\",\"CLUB\",1600,\"Ito, Ken\",1650,24\r\n";

constexpr fs::perms kReadOnlyDirectory = static_cast<fs::perms>(0555);
constexpr fs::perms kWritableFile = static_cast<fs::perms>(0666);

// Small enough that no club file fits.
constexpr unsigned long kFullDisk = 64;

std::string ReportRow(std::string_view message) {
  return Overlay(BoxMiddle(1, 80), 2, std::string(message) + " Press any key to continue");
}

// Row 24 of the error report that was on the screen.
std::string ReportedRow(const Scenario& s) { return RowText(FrameShowing(s, 23, "Error report:"), 24); }

// From the main menu: Adams beats Brown in a club game, up to the pause after
// the changes are shown; the key that ends it posts the game.
Scenario& PlayAdamsBeatsBrown(Scenario& s) {
  s.Type("E").Type("G");
  s.Type("1").Enter().Type("2").Enter().Type("N").Type("1").Enter().Enter();
  return s;
}

// From the main menu: the club saved into "other", which then holds the club
// exactly as memory held it.
Scenario& SaveIntoOther(Scenario& s) { return s.Type("S").Type("other/").Enter(); }

void MakeDirectory(const Scenario& s, const std::string& directory, fs::perms perms = fs::perms::owner_all) {
  s.MakeDirectory(directory);
  fs::permissions(s.Root() / directory, perms);
}

// The disk fills while "Save club data" writes: the old file stays, byte for
// byte and alone in its directory; the date typed at the welcome frame and
// the members are still in memory and reach a second save.
TEST(FullDisk, ASaveLeavesTheOldClubFileAndASaveElsewhereKeepsEverything) {
  Scenario s;
  s.WriteClub(kMembers);
  const std::string oldFile = s.ReadFile("club/PAWNLOFT.DAT");
  MakeDirectory(s, "other");
  s.Type("01-02-2027").Enter();
  s.Type("S").Then([] { LimitFileSize(kFullDisk); }).Enter();
  s.Then(LiftFileSizeLimit).Type("x");
  SaveIntoOther(s);
  const int checks = ChecksInChild([&] {
    s.Run();
    EXPECT_EQ(ReportedRow(s), ReportRow("Disk is full.  Replace disk and try again."));
    EXPECT_EQ(RowText(FrameShowing(s, 23, "Error report:"), 20, 5, 22), "Data save utility:");
    EXPECT_EQ(s.ReadFile("club/PAWNLOFT.DAT"), oldFile);
    EXPECT_EQ(s.FilesIn("club"), std::set<std::string>{"PAWNLOFT.DAT"});
    EXPECT_EQ(s.ReadFile("other/pawnloft.dat"), ClubFileBytes("Knight Riders", "01-02-2027", kMembers));
    EXPECT_EQ(s.FilesIn("other"), std::set<std::string>{"pawnloft.dat"});
    EXPECT_EQ(s.Row(2, 10, 30), "Directory = other/   ");
    return true;
  });
  EXPECT_EQ(checks, 0);
}

// A posting appends Adams's line, then Brown's.  When one does not fit, the
// game is refused in the points window and taken back whole: both files keep
// their old lines and no part of the new ones, and nothing of the game is
// counted.  The club file is not written, and the dialogue goes on: once
// there is room, the next game is appended cleanly after the old lines.
TEST(FullDisk, AHistoryLineThatDoesNotFitLeavesTheFileAsItWas) {
  struct Case {
    const char* what;
    std::function<void(Scenario&)> fillDisk;
    std::function<void(Scenario&)> makeRoom;
    std::string adamsAfter;  // after the failed posting and the next one
    std::string brownAfter;
  };
  const Case cases[] = {
      {"Adams's file is on a full device, Brown's is not reached",
       [](Scenario& s) { fs::create_symlink(FullDevice(), s.Root() / "club" / "Adams.DAT"); },
       [](Scenario& s) { fs::remove(s.Root() / "club" / "Adams.DAT"); }, kAdamsLine, kBrownOlderLine + kBrownLine},
      {"Adams's line fits, Brown's only in part",
       [](Scenario&) { LimitFileSize(kBrownOlderLine.size() + 10); }, [](Scenario&) { LiftFileSizeLimit(); },
       kAdamsLine, kBrownOlderLine + kBrownLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario s;
    s.WriteClub(kMembers);
    s.WriteFile("club/Brown.DAT", kBrownOlderLine);
    const std::string clubFile = s.ReadFile("club/PAWNLOFT.DAT");
    s.Enter().Then([&] { c.fillDisk(s); });
    PlayAdamsBeatsBrown(s).Type("x");  // after the changes shown: the lines are appended
    s.Then([&] { c.makeRoom(s); }).Type("x");
    s.Type("1").Enter().Type("2").Enter().Type("N").Type("1").Enter().Enter().Type("x");
    const int checks = ChecksInChild([&] {
      s.Run();
      const platform::Frame refused = FrameShowing(s, 17, "Disk is full.");
      EXPECT_EQ(RowText(refused, 16, 20, 75), BoxMiddle(20, 75));  // the changes shown no longer hold
      EXPECT_EQ(RowText(refused, 17, 20, 75),
                Overlay(BoxMiddle(20, 75), 2, "Disk is full.  Replace disk and try again."));
      EXPECT_EQ(RowText(refused, 18, 20, 75), Overlay(BoxMiddle(20, 75), 2, "Press any key to continue"));
      EXPECT_EQ(s.ReadFile("club/Adams.DAT"), c.adamsAfter);
      EXPECT_EQ(s.ReadFile("club/Brown.DAT"), c.brownAfter);
      EXPECT_EQ(s.ReadFile("club/PAWNLOFT.DAT"), clubFile);
      // Only the game that went in counts, and its change is pending.
      EXPECT_EQ(s.program().MemberTable[1].number[field::kClubGames], 10);
      EXPECT_EQ(s.program().MemberTable[2].number[field::kClubGames], 12);
      EXPECT_EQ(s.program().MemberTable[1].pending[1], 20);
      return true;
    });
    EXPECT_EQ(checks, 0);
  }
}

// The disk fills while a listing goes to a report file: the error is shown,
// the club file is not touched, and once there is room the same listing
// into the same file comes out whole, with nothing of the failed one in it.
TEST(FullDisk, AReportFileThatDoesNotFitIsReportedAndTheNextListingComesOutWhole) {
  struct Case {
    const char* what;
    std::function<void(Scenario&)> fillDisk;
    std::function<void(Scenario&)> makeRoom;
  };
  const Case cases[] = {
      {"the report file is a full device",
       [](Scenario& s) { fs::create_symlink(FullDevice(), s.Root() / "report.prt"); },
       [](Scenario& s) { fs::remove(s.Root() / "report.prt"); }},
      {"the file-size limit is reached", [](Scenario&) { LimitFileSize(kFullDisk); },
       [](Scenario&) { LiftFileSizeLimit(); }},
  };
  constexpr char kClubStatisticsToAFile[] = "DCFreport.prt\r";
  Scenario recorded;
  recorded.WriteClub(kMembers);
  recorded.Enter().Type(kClubStatisticsToAFile);
  recorded.Run();
  const std::string wholeReport = recorded.ReadFile("report.prt");
  ASSERT_GT(wholeReport.size(), kFullDisk);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario s;
    s.WriteClub(kMembers);
    const std::string clubFile = s.ReadFile("club/PAWNLOFT.DAT");
    s.Enter().Then([&] { c.fillDisk(s); }).Type(kClubStatisticsToAFile);
    s.Then([&] { c.makeRoom(s); }).Type("x");
    s.Type(kClubStatisticsToAFile);
    const int checks = ChecksInChild([&] {
      s.Run();
      EXPECT_EQ(ReportedRow(s), ReportRow("Disk is full.  Replace disk and try again."));
      EXPECT_EQ(s.ReadFile("report.prt"), wholeReport);
      EXPECT_EQ(s.ReadFile("club/PAWNLOFT.DAT"), clubFile);
      EXPECT_EQ(s.FilesIn("club"), std::set<std::string>{"PAWNLOFT.DAT"});
      return true;
    });
    EXPECT_EQ(checks, 0);
  }
}

// "Set new ratings" cannot save into the data directory.  The error is
// shown, the club file there is as it was, and the new ratings are in memory
// and reach a save into another directory.
TEST(SetNewRatings, ASaveThatFailsKeepsTheNewRatingsForASaveElsewhere) {
  struct Case {
    const char* what;
    std::function<bool(Scenario&)> prepare;  // before the run, in the child
    std::function<void(Scenario&)> fault;    // just before "Set new ratings"
    std::function<void()> repair;            // before the key after the report
    const char* message;
    bool clubFileKept;
  };
  const Case cases[] = {
      {"a read-only data directory",
       [](Scenario& s) {
         // Its history files may still be written.  Root passes every check,
         // so the program runs as another user.
         s.WriteFile("club/Adams.DAT", "");
         s.WriteFile("club/Brown.DAT", kBrownOlderLine);
         for (const char* name : {"club/Adams.DAT", "club/Brown.DAT"}) fs::permissions(s.Root() / name, kWritableFile);
         fs::permissions(s.Root() / "club", kReadOnlyDirectory);
         return LeaveRoot();
       },
       [](Scenario&) {}, [] {}, "Error # 70  at line #  7000 ", true},
      {"a data directory removed meanwhile", [](Scenario&) { return true; },
       [](Scenario& s) { fs::remove_all(s.Root() / "club"); }, [] {}, "Bad path", false},
      {"a full disk", [](Scenario&) { return true; }, [](Scenario&) { LimitFileSize(kFullDisk); }, LiftFileSizeLimit,
       "Disk is full.  Replace disk and try again.", true},
  };
  const char* notRun = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario s;
    s.WriteClub(kMembers);
    const std::string clubFile = s.ReadFile("club/PAWNLOFT.DAT");
    fs::permissions(s.Root(), kReadOnlyDirectory | fs::perms::owner_write);
    MakeDirectory(s, "other", fs::perms::all);
    s.Enter();
    PlayAdamsBeatsBrown(s).Type("x");
    s.Enter().Then([&] { c.fault(s); }).Type("S");
    s.Then(c.repair).Type("x");
    SaveIntoOther(s);
    CheckCaseInChild(c.what, [&] {
      if (!c.prepare(s)) return false;
      s.Run();
      EXPECT_EQ(ReportedRow(s), ReportRow(c.message));
      if (c.clubFileKept) {
        EXPECT_EQ(s.ReadFile("club/PAWNLOFT.DAT"), clubFile);
        EXPECT_EQ(s.FilesIn("club"), (std::set<std::string>{"Adams.DAT", "Brown.DAT", "PAWNLOFT.DAT"}));
      }
      EXPECT_EQ(s.ReadFile("other/pawnloft.dat"), ClubFileBytes("Knight Riders", "12-01-2026", kMembersAfterTheGame));
      EXPECT_EQ(s.FilesIn("other"), std::set<std::string>{"pawnloft.dat"});
      return true;
    }, notRun);
  }
  if (notRun != nullptr) GTEST_SKIP() << "cannot leave root here for " << notRun;
}

// The data directory disappears while the program runs (another program, a
// drive taken away).  Its commands fail with "Bad path" and the club in
// memory stays whole for a save into another directory.
TEST(RemovedDataDirectory, RecallAndBackupFailAndTheClubIsStillInMemory) {
  struct Case {
    const char* what;
    std::function<void(Scenario&)> command;
    std::function<void(const Scenario&)> checkScreen;
  };
  const Case cases[] = {
      {"recall: the recovery asks for the directory, and keeping it fails",
       [](Scenario& s) { s.Type("R").Enter().Enter(); },
       [](const Scenario& s) {
         const platform::Frame asked = FrameShowing(s, 7, "not found");
         EXPECT_EQ(RowText(asked, 7, 20, 80),
                   Overlay(BoxMiddle(20, 80), 5, "PAWNLOFT.DAT not found in default directory!"));
         EXPECT_EQ(RowText(asked, 8, 24, 40), "Directory = CLUB/");
       }},
      {"backup from it: nothing is copied",
       [](Scenario& s) { s.Type("B").Type("backup/").Enter(); },
       [](const Scenario& s) {
         EXPECT_EQ(RowText(FrameShowing(s, 23, "Error report:"), 7, 20, 80),
                   Overlay(BoxMiddle(20, 80), 3, "Backing up club data from CLUB/"));
         EXPECT_TRUE(s.FilesIn("backup").empty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario s;
    s.WriteClub(kMembers);
    s.WriteFile("club/Brown.DAT", kBrownOlderLine);
    MakeDirectory(s, "other");
    MakeDirectory(s, "backup");
    s.Type("01-02-2027").Enter();
    s.Then([&] { fs::remove_all(s.Root() / "club"); });
    c.command(s);
    s.Type("x");
    SaveIntoOther(s);
    s.Run();
    EXPECT_EQ(ReportedRow(s), ReportRow("Bad path"));
    c.checkScreen(s);
    EXPECT_FALSE(s.Exists("club"));
    EXPECT_EQ(s.ReadFile("other/pawnloft.dat"), ClubFileBytes("Knight Riders", "01-02-2027", kMembers));
  }
}

// A results-file game whose history line does not fit is taken back and
// named with the games after it, none of which is posted; the games before
// it keep their changes and the dialogue goes on.
TEST(FullDisk, AResultsFileStopsAtTheGameWhoseLineDoesNotFit) {
  Scenario s;
  std::vector<MemberLines> members = kMembers;
  members.push_back({"Cole, Cy", "103", "3 Ash St", "Provo, UT", {1500, 0, 4, 0, 0, 0}});
  s.WriteClub(members);
  fs::create_symlink(FullDevice(), s.Root() / "club" / "Cole.DAT");
  s.WriteFile("games.txt", "Adams\r\nBrown\r\n1\r\nCole\r\nAdams\r\n1\r\nAdams\r\nBrown\r\n1\r\n");
  s.Enter().Type("E").Type("G").Type("AUTO").Enter().Type("games.txt").Enter().Type("N").Type("x");
  s.Type("0").Enter();  // the closing menu comes up
  s.Run();
  const platform::Frame notice = FrameShowing(s, 19, "Game 2 of the file and those after it not posted:");
  EXPECT_EQ(RowText(notice, 20, 12, 69), Overlay(std::string(58, ' '), 1, "Disk is full.  Replace disk and try again."));
  EXPECT_EQ(RowText(notice, 21, 12, 69), Overlay(std::string(58, ' '), 1, "Press any key to continue"));
  EXPECT_EQ(s.ReadFile("club/Adams.DAT"), kAdamsLine);
  EXPECT_EQ(s.ReadFile("club/Brown.DAT"), kBrownLine);
  EXPECT_EQ(s.program().MemberTable[1].number[field::kClubGames], 10);
  EXPECT_EQ(s.program().MemberTable[3].number[field::kClubGames], 4);
  EXPECT_EQ(s.program().MemberTable[3].number[field::kClubRating], 1500);
  EXPECT_EQ(s.Row(16, 7, 25), "(M)ore game results");
}

// Lowers the limit on open descriptors so that one more can be opened: the
// lowest free one.  False when the limit cannot be set.
bool LeaveOneDescriptorSpare() {
  const int spare = ::dup(STDIN_FILENO);
  if (spare < 0) return false;
  ::close(spare);
  rlimit limit{};
  ::getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(spare) + 1;
  return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

// Two players who share a history file need one open file, for the check
// before "Okay" as for the posting: with a single descriptor to spare, their
// game goes in.
TEST(TooManyFiles, PlayersSharingAHistoryFileNeedOneOpenFile) {
#ifdef PAWNLOFT_CHECKING_MEMORY
  GTEST_SKIP() << "the sanitizers open descriptors of their own to check memory";
#endif
  Scenario s;
  s.WriteClub({{"Smith, John", "1", "", "", {1500, 0, 0, 0, 0, 0}}, {"Smith, Jane", "2", "", "", {1500, 0, 0, 0, 0, 0}}});
  s.Enter();
  PlayAdamsBeatsBrown(s).Type("x");  // members 1 and 2
  const int checks = ChecksInChild([&] {
    if (!LeaveOneDescriptorSpare()) return false;
    s.Run();
    EXPECT_EQ(s.ReadFile("club/Smith.DAT"),
              "\"12-01-2026\",\" 1\",\"CLUB\",1500,\"Smith, Jane\",1500,16\r\n"
              "\"12-01-2026\",\" 0\",\"CLUB\",1500,\"Smith, John\",1500,-16\r\n");
    return true;
  });
  EXPECT_EQ(checks, 0);
}

// With one descriptor to spare, players with a history file each cannot
// have both open: the game is refused in the dialogue, the message in two
// rows inside the window, and nothing of it is counted or written, not even
// an empty history.
TEST(TooManyFiles, AGameWhoseHistoriesCannotBothBeOpenIsRefused) {
#ifdef PAWNLOFT_CHECKING_MEMORY
  GTEST_SKIP() << "the sanitizers open descriptors of their own to check memory";
#endif
  Scenario s;
  s.WriteClub(kMembers);
  s.Enter();
  PlayAdamsBeatsBrown(s).Type("x");
  const int checks = ChecksInChild([&] {
    if (!LeaveOneDescriptorSpare()) return false;
    s.Run();
    const platform::Frame refusal = FrameShowing(s, 17, "DOS directory");
    EXPECT_EQ(RowText(refusal, 17, 20, 75), Overlay(BoxMiddle(20, 75), 2, "DOS directory overflow.  Too many files."));
    EXPECT_EQ(RowText(refusal, 18, 20, 75), Overlay(BoxMiddle(20, 75), 2, "Press any key to continue"));
    EXPECT_EQ(s.Row(24, 3, 10), "Player #");
    EXPECT_EQ(s.FilesIn("club"), std::set<std::string>{"PAWNLOFT.DAT"});
    EXPECT_EQ(s.program().MemberTable[1].number[field::kClubGames], 9);
    EXPECT_EQ(s.program().MemberTable[2].number[field::kClubGames], 11);
    return true;
  });
  EXPECT_EQ(checks, 0);
}

// The messages of the report do not show where a failure happened; the
// failure itself carries the section of the routine it happened in.
TEST(Faults, CarryTheSectionTheyHappenedIn) {
  struct Case {
    const char* what;
    void (*command)(Program&);
    std::function<void(Scenario&)> fault;  // as the command awaits its first key
    const char* keys;
    int errorNumber;
    LocationCode location;
  };
  const auto removeTheDataDirectory = [](Scenario& s) { fs::remove_all(s.Root() / "club"); };
  const Case cases[] = {
      {"save on a full disk", SaveWindow, [](Scenario&) { LimitFileSize(kFullDisk); }, "\r", error::kDiskFull, 7000},
      {"recall from a removed directory", RecallWindow, removeTheDataDirectory, "\r\r", error::kPathNotFound, 7000},
      {"backup from a removed directory", BackupClubData, removeTheDataDirectory, "backup/\r", error::kPathNotFound,
       5500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario s;
    s.WriteClub(kMembers);
    MakeDirectory(s, "backup");
    s.Then([&] { c.fault(s); }).Type(c.keys);
    const int checks = ChecksInChild([&] {
      std::optional<Failure> failure;
      s.RunCommand([&](Program& p) { failure = FailureOf([&] { c.command(p); }); });
      LiftFileSizeLimit();
      EXPECT_TRUE(failure.has_value());
      if (failure) {
        EXPECT_EQ(failure->ErrorNumber(), c.errorNumber);
        EXPECT_EQ(failure->Location(), c.location);
      }
      return true;
    });
    EXPECT_EQ(checks, 0);
  }
}

// The printer fails while the club statistics are printed: the device's
// error, and once it works again the next listing prints whole, with nothing
// of the failed one before it.
TEST(FailingPrinter, IsReportedAndTheNextListingPrintsWhole) {
  using Kind = platform::PrinterTarget::Kind;
  struct Case {
    const char* what;
    platform::PrinterTarget (*target)(const TemporaryDirectory& printer);
    void (*repair)(const TemporaryDirectory& printer);
    const char* message;
  };
  const Case cases[] = {
      {"a device that is full",
       [](const TemporaryDirectory& printer) {
         fs::create_symlink(FullDevice(), printer.Path() / "lpt");
         return platform::PrinterTarget{Kind::kFile, printer / "lpt"};
       },
       [](const TemporaryDirectory& printer) {
         fs::remove(printer.Path() / "lpt");
         printer.WriteFile("lpt", "");
       },
       "Error # 27  at line #  1600 "},
      // Prints nothing while the flag file is there; its failure is known
      // when the finished listing is handed over.
      {"a spooler that fails",
       [](const TemporaryDirectory& printer) {
         printer.WriteFile("broken", "");
         printer.WriteFile("lpt", "");
         return platform::PrinterTarget{Kind::kCommand, "cd '" + printer.Path().string() +
                                                            "' && cat > job && test ! -e broken && cat job >> lpt"};
       },
       [](const TemporaryDirectory& printer) { fs::remove(printer.Path() / "broken"); },
       "Error # 57  at line #  1600 "},
      // Takes the listing but does not end while the flag file is there.
      {"a spooler that does not answer",
       [](const TemporaryDirectory& printer) {
         printer.WriteFile("stuck", "");
         printer.WriteFile("lpt", "");
         return platform::PrinterTarget{Kind::kCommand, "cd '" + printer.Path().string() +
                                                            "' && cat > job && if test -e stuck; then sleep 60; "
                                                            "else cat job >> lpt; fi"};
       },
       [](const TemporaryDirectory& printer) { fs::remove(printer.Path() / "stuck"); },
       "Error # 24  at line #  1600 "},
  };
  constexpr char kPrintClubStatistics[] = "DCPQ";
  Scenario recorded;
  recorded.WriteClub(kMembers);
  recorded.Enter().Type(kPrintClubStatistics);
  recorded.Run();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TemporaryDirectory printerPlace;
    platform::SystemPrinter printer(c.target(printerPlace), std::chrono::seconds(2));
    Scenario s(printer);
    s.WriteClub(kMembers);
    s.Enter().Type("DCP");
    s.Then([&] { c.repair(printerPlace); }).Type("x");
    s.Type(kPrintClubStatistics);
    s.Run();
    EXPECT_EQ(ReportedRow(s), ReportRow(c.message));
    EXPECT_EQ(s.Row(6, 17, 25), "Main menu");
    EXPECT_EQ(printerPlace.ReadFile("lpt"), recorded.Printer().Printed());
  }
}

}  // namespace
}  // namespace pawnloft::testing_support
