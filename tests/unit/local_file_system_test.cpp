#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/local_file_system.h"
#include "platform/path_resolver.h"
#include "support/scenario.h"

namespace pawnloft {
namespace {

using testing_support::Scenario;

// The temporary directory of a scenario, with its empty "club" directory.
class CaseLookupTest : public testing::Test {
 protected:
  Scenario scenario;
  platform::PathResolver paths;
};

TEST_F(CaseLookupTest, FindsEachComponentInAnyLetterCase) {
  scenario.WriteFile("club/Smith.DAT", "");
  EXPECT_EQ(paths.File("CLUB\\SMITH.DAT"), "club/Smith.DAT");
  EXPECT_EQ(paths.File("club/smith.dat"), "club/Smith.DAT");
  EXPECT_EQ(paths.File("CLUB/Jones.DAT"), "club/Jones.DAT");  // a new file keeps the spelling given
}

// Directories are listed once and the listing kept; what happens in the
// directory right after that, within one tick of its time stamp, must still
// be seen.
TEST_F(CaseLookupTest, SeesFilesMadeRightAfterTheDirectoryWasRead) {
  EXPECT_EQ(paths.File("CLUB/NEW.DAT"), "club/NEW.DAT");
  scenario.WriteFile("club/new.dat", "");
  EXPECT_EQ(paths.File("CLUB/NEW.DAT"), "club/new.dat");
}

TEST_F(CaseLookupTest, AFileRemovedSinceTheDirectoryWasReadIsNotTakenForTheName) {
  scenario.WriteFile("club/Gone.DAT", "");
  EXPECT_EQ(paths.File("club/GONE.DAT"), "club/Gone.DAT");
  std::filesystem::remove(scenario.Root() / "club/Gone.DAT");
  EXPECT_EQ(paths.File("club/GONE.DAT"), "club/GONE.DAT");
}

// Short pieces are gathered and long ones written at once; the file holds
// them in the order written either way.
TEST(LocalFileSystem, KeepsTheOrderOfShortAndLongWrites) {
  Scenario scenario;
  platform::LocalFileSystem files;
  const std::string longPiece(20000, 'x');
  auto file = files.OpenForAppend("club/order.txt");
  file->Write(longPiece);
  file->Write("a");
  file->Write(longPiece);
  file->Write("b\r\n");
  file->Write("c");
  file->Close();
  EXPECT_EQ(scenario.ReadFile("club/order.txt"), longPiece + "a" + longPiece + "b\r\nc");
}

}  // namespace
}  // namespace pawnloft
