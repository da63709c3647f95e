// "Backup club data": the ".dat" files of the data directory copied to
// another directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>

#include "club/backup.h"
#include "core/failure.h"
#include "core/keys.h"
#include "support/failures.h"
#include "support/memory_file_system.h"
#include "support/scenario.h"
#include "support/screen_text.h"
#include "support/temporary_directory.h"

namespace pawnloft::testing_support {
namespace {

const std::vector<MemberLines> kMembers = {
    {"Smith, John", "7", "3 Bay Rd", "Lewes, DE", {1620, 12, 20, 0, 0, 0}},
};
const std::string kHistory = "\"12-01-2026\",\" 1\",\"CLUB\",1620,\"Ito, Ken\",1500,14\r\n";

// A data directory with the club file, a history file, another ".dat" file,
// and two entries that are no data files.
void WriteDataDirectory(const Scenario& s) {
  s.WriteClub(kMembers);
  s.WriteFile("club/Smith.DAT", kHistory);
  s.WriteFile("club/notes.Dat", "notes\r\n");
  s.WriteFile("club/readme.txt", "not club data\r\n");
  s.MakeDirectory("club/old.dat");
}

// The failure BackupClubData ended with, if any.
std::optional<Failure> RunBackup(Scenario& s) {
  std::optional<Failure> failure;
  s.RunCommand([&failure](Program& p) { failure = FailureOf([&] { BackupClubData(p); }); });
  return failure;
}

TEST(Backup, AsksForTheTargetInItsWindow) {
  Scenario s;
  WriteDataDirectory(s);
  s.Enter().Type("B");
  s.Run();
  EXPECT_EQ(s.Row(6, 20, 80), BoxTop(20, 80));
  EXPECT_EQ(s.Row(7, 20, 80), Overlay(BoxMiddle(20, 80), 3, "Backing up club data from CLUB/"));
  EXPECT_EQ(s.Row(8, 20, 80), Overlay(BoxMiddle(20, 80), 3, "To Directory = CLUB/"));
  EXPECT_EQ(s.Row(10, 20, 80), BoxBottom(20, 80));
  EXPECT_EQ(s.AttributeAt(8, 22), 1 + 16 * 3);
}

TEST(Backup, CopiesEveryDataFileOverTheOldCopiesAndShowsNothing) {
  Scenario s;
  WriteDataDirectory(s);
  s.MakeDirectory("backup");
  s.WriteFile("backup/pawnloft.dat", "an old backup\r\n");
  s.WriteFile("backup/other.txt", "kept\r\n");
  s.Enter().Type("B").Type("backup").Enter();
  s.Run();

  EXPECT_EQ(s.FilesIn("backup"), (std::set<std::string>{"pawnloft.dat", "Smith.DAT", "notes.Dat", "other.txt"}));
  EXPECT_EQ(s.ReadFile("backup/pawnloft.dat"), s.ReadFile("club/PAWNLOFT.DAT"));
  EXPECT_EQ(s.ReadFile("backup/Smith.DAT"), kHistory);
  EXPECT_EQ(s.ReadFile("backup/notes.Dat"), "notes\r\n");
  EXPECT_EQ(s.ReadFile("backup/other.txt"), "kept\r\n");
  // Straight back to a fresh main menu, with no report of the copy.
  EXPECT_EQ(s.Row(6, 1, 40), Overlay(BoxTop(1, 40), 17, "Main menu"));
  EXPECT_EQ(s.TrimmedRow(20), "");
  EXPECT_EQ(s.TrimmedRow(23), "");
}

// A name the program cannot spell belongs to no file it made; the backup
// passes over it rather than stopping there.
TEST(Backup, AFileNamedOutsideTheCharacterSetIsPassedOver) {
  Scenario s;
  s.WriteClub(kMembers);
  s.WriteFile("club/\xc5\x81ukasz.dat", "stray\r\n");  // L with stroke
  s.WriteFile("club/Smith.DAT", kHistory);
  s.MakeDirectory("backup");
  s.Type("backup").Enter();
  EXPECT_EQ(RunBackup(s), std::nullopt);
  EXPECT_EQ(s.FilesIn("backup"), (std::set<std::string>{"PAWNLOFT.DAT", "Smith.DAT"}));
}

TEST(Backup, TheTargetMayBeTypedWithOrWithoutItsSeparator) {
  for (const std::string typed : {"backup", "backup/", "backup\\", "BACKUP"}) {
    SCOPED_TRACE(typed);
    Scenario s;
    WriteDataDirectory(s);
    s.MakeDirectory("backup");
    s.Type(typed).Enter();
    EXPECT_FALSE(RunBackup(s).has_value());
    EXPECT_EQ(s.FilesIn("backup"), (std::set<std::string>{"PAWNLOFT.DAT", "Smith.DAT", "notes.Dat"}));
  }
}

TEST(Backup, TheDataDirectoryStaysAsItWas) {
  Scenario s;
  WriteDataDirectory(s);
  s.MakeDirectory("backup");
  s.Enter().Type("B").Type("backup").Enter().Type("I");
  s.Run();
  EXPECT_EQ(s.program().DataDirectory, "CLUB/");
  EXPECT_EQ(s.Row(2, 10, 26), "Directory = CLUB/");
  s.Enter().Type("S");
  s.Run();
  EXPECT_EQ(s.Row(22, 5, 21), "Directory = CLUB/");
}

// In memory every path is its own file, so a copy into the data directory
// under another spelling would show up as a new file.
TEST(Backup, NothingIsCopiedWhenTheTargetIsTheDataDirectory) {
  for (const std::string typed : {"", "CLUB/", "CLUB\\", "CLUB//"}) {
    SCOPED_TRACE(typed);
    MemoryServices system;
    system.files.files = {{"CLUB/PAWNLOFT.DAT", ClubFileBytes("Knight Riders", "12-01-2026", kMembers)},
                          {"CLUB/Smith.DAT", kHistory}};
    const auto before = system.files.files;
    Program p(system.services);
    p.DataDirectory = "CLUB/";
    system.console.Type(typed);
    system.console.Press(keys::kEnter);
    BackupClubData(p);
    EXPECT_EQ(system.files.files, before);
    EXPECT_EQ(p.DataDirectory, "CLUB/");
  }
}

// The data directory names a prefix of file names: without a final separator
// its last part begins the names of the files it holds.
TEST(Backup, ADataDirectoryWithoutSeparatorCopiesTheFilesItsNameBegins) {
  Scenario s;
  s.WriteClub(kMembers);
  s.WriteFile("CLUBPAWNLOFT.DAT", "club file\r\n");
  s.WriteFile("clubSmith.dat", kHistory);
  s.WriteFile("other.dat", "other\r\n");
  s.MakeDirectory("backup");
  s.Type("backup").Enter();
  s.RunCommand([](Program& p) {
    p.DataDirectory = "CLUB";
    BackupClubData(p);
  });
  EXPECT_EQ(s.FilesIn("backup"), (std::set<std::string>{"CLUBPAWNLOFT.DAT", "clubSmith.dat"}));
}

TEST(Backup, AMissingTargetIsReportedAndNothingIsCopied) {
  Scenario s;
  WriteDataDirectory(s);
  s.Enter().Type("B").Type("nowhere").Enter().Type("x");
  s.Run();
  const platform::Frame& report = s.FrameAtKey(s.KeyRequests() - 1);
  EXPECT_EQ(RowText(report, 24, 2, 35), "Bad path Press any key to continue");
  EXPECT_EQ(s.Row(6, 1, 40), Overlay(BoxTop(1, 40), 17, "Main menu"));
  EXPECT_FALSE(s.Exists("nowhere"));

  Scenario direct;
  WriteDataDirectory(direct);
  direct.Type("nowhere").Enter();
  const auto failure = RunBackup(direct);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->ErrorNumber(), error::kPathNotFound);
  EXPECT_EQ(failure->Location(), 5500);
}

// A file that cannot be copied is reported once the others, before and
// after it in name order, are copied.
TEST(Backup, AFileThatCannotBeCopiedIsReportedOnceTheOthersAreCopied) {
  struct Case {
    const char* what;
    void (*prepare)(const std::filesystem::path& backup);
    int errorNumber;
  };
  const Case cases[] = {
      {"a full disk", [](const std::filesystem::path& b) { std::filesystem::create_symlink(FullDevice(), b / "Smith.DAT"); },
       error::kDiskFull},
      {"a directory in the way", [](const std::filesystem::path& b) { std::filesystem::create_directory(b / "Smith.DAT"); },
       error::kPathFileAccessError},
      // Followed, the link would put the history over the club file.
      {"a link back to the club file",
       [](const std::filesystem::path& b) { std::filesystem::create_symlink("../club/PAWNLOFT.DAT", b / "Smith.DAT"); },
       error::kPathFileAccessError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario s;
    WriteDataDirectory(s);
    s.MakeDirectory("backup");
    c.prepare(s.Root() / "backup");
    const std::string clubFile = s.ReadFile("club/PAWNLOFT.DAT");
    s.Type("backup").Enter();
    const auto failure = RunBackup(s);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->ErrorNumber(), c.errorNumber);
    EXPECT_EQ(failure->Location(), 5500);
    EXPECT_EQ(s.ReadFile("club/PAWNLOFT.DAT"), clubFile);
    EXPECT_EQ(s.ReadFile("club/Smith.DAT"), kHistory);
    EXPECT_EQ(s.ReadFile("backup/PAWNLOFT.DAT"), clubFile);
    EXPECT_EQ(s.ReadFile("backup/notes.Dat"), "notes\r\n");
  }
}

}  // namespace
}  // namespace pawnloft::testing_support
