// The choice of where a listing goes.
#include "reports/device.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "core/keys.h"
#include "platform/posix_io.h"
#include "reports/statistics.h"
#include "support/report_lines.h"
#include "support/scenario.h"
#include "support/screen_text.h"

namespace pawnloft::testing_support {
namespace {

// Feeds scripted keys to SelectDevice and checks what it leaves behind: the channel, the open
// report file, the window and the bytes on disk. Some tests call it alone through RunCommand;
// others reach it from the main menu through the statistics commands, where a refusal becomes the
// error report. Keys are queued before the run that reads them, so each script must match the
// order of the program's questions. Results are then read from the program's state, from recorded
// frames or from the scenario's directory.
const std::vector<MemberLines> kOneMember = {
    {"Adams, Ann", "101", "1 Elm St", "Dover, DE", {1500, 10, 20, 1400, 5, 8}},
};

// One key given at the question and the channel expected afterwards, such as "p" and 3.
struct DeviceKey {
  std::string key;
  std::int16_t channel;
};

// Googletest finds this through the argument's namespace, so it has to stay beside DeviceKey.
// PrintToString quotes and escapes the key, which keeps control keys readable in a failure.
void PrintTo(const DeviceKey& c, std::ostream* os) { *os << "key " << testing::PrintToString(c.key); }

class DeviceKeyTest : public testing::TestWithParam<DeviceKey> {};

TEST_P(DeviceKeyTest, ChoosesTheChannel) {
  Scenario s;
  s.WriteClub(kOneMember);
  // Only the file choice asks for a name. The other choices finish on their first key and leave
  // this Enter unread.
  s.Press(GetParam().key).Enter();  // Enter: the report file's name
  ASSERT_TRUE(s.RunCommand([](Program& p) { SelectDevice(p); }));
  EXPECT_EQ(s.program().ReportChannel, GetParam().channel);
  EXPECT_EQ(s.program().ReportFile != nullptr, GetParam().channel == channel::kReportFile);
}

// Both cases of P and F are covered; the other keys listed fall to the screen, channel 2. "3" is
// among them although 3 is the printer's channel, so a key is not taken as a channel number.
INSTANTIATE_TEST_SUITE_P(Keys, DeviceKeyTest,
                         testing::Values(DeviceKey{"p", 3}, DeviceKey{"P", 3}, DeviceKey{"f", 1}, DeviceKey{"F", 1},
                                         DeviceKey{"S", 2}, DeviceKey{"s", 2}, DeviceKey{keys::kEnter, 2},
                                         DeviceKey{keys::kEscape, 2}, DeviceKey{"3", 2}, DeviceKey{keys::kDown, 2},
                                         DeviceKey{keys::kLeft, 2}));

TEST(SelectDevice, AsksInItsWindowAndShowsPrintingForThePrinter) {
  Scenario s;
  s.WriteClub(kOneMember);
  s.Type("P");
  ASSERT_TRUE(s.RunCommand([](Program& p) { SelectDevice(p); }));
  const platform::Frame& asked = s.FrameAtKey(1);
  EXPECT_EQ(RowText(asked, 22, 1, 60), Overlay(BoxTop(1, 60), 20, "Select device"));
  EXPECT_EQ(RowText(asked, 23, 1, 60), Overlay(BoxMiddle(1, 60), 4, "(P)rinter, (F)ile, or <(S)creen>"));
  EXPECT_EQ(RowText(asked, 25, 1, 60), BoxBottom(1, 60));
  // An attribute is foreground plus 16 times background, here 1 + 48 = 49. Blinking is held apart
  // from it, in the cell's own flag.
  EXPECT_EQ(Attribute(asked, 23, 4), 1 + 16 * 3);
  // Shown at once, not only at the next key: the printer may take a while.
  const platform::Frame& shown = s.Console().LastPresented();
  EXPECT_EQ(RowText(shown, 24, 1, 60), Overlay(BoxMiddle(1, 60), 4, "Printing"));
  EXPECT_EQ(Attribute(shown, 24, 4), 1 + 16 * 3);
  EXPECT_TRUE(shown.At(24, 4).blink);
}

TEST(SelectDevice, AReportFileWithoutANameIsTempPrtInTheCurrentDirectory) {
  struct Case {
    const char* name;
    // Queues the keys that answer the name question, after the F that leads to it.
    std::function<void(Scenario&)> typeName;
  };
  const Case cases[] = {
      {"Enter at once", [](Scenario& s) { s.Enter(); }},
      {"a name erased again",
       [](Scenario& s) { s.Type("ab").Press(keys::kBackspace).Press(keys::kBackspace).Enter(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    s.WriteClub(kOneMember);
    s.Type("F");
    c.typeName(s);
    // The file is written and closed within the command, so the reads below find it finished.
    ASSERT_TRUE(s.RunCommand([](Program& p) {
      SelectDevice(p);
      ReportOutput(p).Text("hello");
      CloseReportFile(p.ReportFile);
    }));
    EXPECT_EQ(RowText(s.program().screen, 24, 4, 24), "Filename =  Temp.prt ");
    // Shown before the file is opened, which may wait.
    EXPECT_EQ(RowText(s.Console().LastPresented(), 24, 4, 24), "Filename =  Temp.prt ");
    EXPECT_EQ(s.ReadFile("Temp.prt"), "hello");
    // The data directory is club, so a default name joined to it would show up here.
    EXPECT_FALSE(s.Exists("club/Temp.prt"));
  }
}

TEST(SelectDevice, ATypedNameIsUsedAsTypedAndAnExistingFileIsEmptied) {
  Scenario s;
  s.WriteClub(kOneMember);
  s.WriteFile("club/out.txt", "old contents");
  s.Type("F").Type("club\\out.txt").Enter();
  ASSERT_TRUE(s.RunCommand([](Program& p) {
    // A name joined to the data directory would now miss club/out.txt, and the old contents would
    // still be there.
    p.DataDirectory = "ELSEWHERE/";
    SelectDevice(p);
    ReportOutput(p).Text("new");
    CloseReportFile(p.ReportFile);
  }));
  // The screen keeps the typed backslash, while the file is reached as club/out.txt.
  EXPECT_EQ(RowText(s.program().screen, 24, 4, 27), "Filename = club\\out.txt ");
  EXPECT_EQ(s.ReadFile("club/out.txt"), "new");
}

TEST(SelectDevice, ANewChoiceClosesTheReportFile) {
  Scenario s;
  s.WriteClub(kOneMember);
  // F and Enter answer the first call with the default name; S answers the second.
  s.Type("F").Enter().Type("S");
  ASSERT_TRUE(s.RunCommand([](Program& p) {
    SelectDevice(p);
    ReportOutput(p).Text("first");
    // Nothing here calls CloseReportFile, so the text on disk and the null ReportFile below come
    // from this second choice.
    SelectDevice(p);
  }));
  EXPECT_EQ(s.ReadFile("Temp.prt"), "first");
  EXPECT_EQ(s.program().ReportFile, nullptr);
}

TEST(SelectDevice, AReportFileInAMissingDirectoryIsABadPathBeforeAnythingIsWritten) {
  Scenario s;
  s.WriteClub(kOneMember);
  s.Enter().Type("D").Type("C").Type("F").Type("nodir/report.prt").Enter().Type("x");
  s.Run();
  // The last key request is the main menu's, so the one before it is the error report's pause,
  // which "x" ends.
  EXPECT_EQ(RowText(s.FrameAtKey(s.KeyRequests() - 1), 24, 2, 36), "Bad path Press any key to continue ");
  EXPECT_EQ(s.Row(6, 17, 25), "Main menu");
  EXPECT_FALSE(s.Exists("nodir"));
}

// A listing never replaces the club file or a history: a ".DAT" name is
// refused (also with the dots and blanks after it that FAT drops), as is a
// name whose link leads to one (also the system's link to a
// descriptor the program was started with), and a name that ends in a
// separator names a directory, not the file before it.
TEST(SelectDevice, AReportFileNeverReplacesADataFile) {
  struct Case {
    const char* name;
    const char* message;
    const char* linkTo = nullptr;        // the name is a link to this
    const char* descriptorOn = nullptr;  // or names a descriptor open on this
  };
  // "REPORT.TXT" finds the link report.txt, as names match whatever their case. The link to
  // "club/adams.dat." has no file behind it and is refused by its target's name alone.
  const Case cases[] = {
      {"club/PAWNLOFT.DAT", "Bad File name. Press any key to continue "},
      {"club/adams.dat", "Bad File name. Press any key to continue "},
      {"x.Dat", "Bad File name. Press any key to continue "},
      {"club/PAWNLOFT.DAT.", "Bad File name. Press any key to continue "},
      {"club/adams.dat . .", "Bad File name. Press any key to continue "},
      {"club/PAWNLOFT.DAT/", "Bad path Press any key to continue "},
      {"club\\adams.dat\\", "Bad path Press any key to continue "},
      {"report.prt/", "Bad path Press any key to continue "},
      {"report.txt", "Bad File name. Press any key to continue ", "club/PAWNLOFT.DAT"},
      {"REPORT.TXT", "Bad File name. Press any key to continue ", "club/adams.dat"},
      {"report.txt", "Bad File name. Press any key to continue ", "club/adams.dat."},
      {"/dev/fd/", "Bad File name. Press any key to continue ", nullptr, "club/PAWNLOFT.DAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    s.WriteClub(kOneMember);
    s.WriteFile("club/adams.dat", "history");
    // All that may be in the root after the run: a refused name such as x.Dat must not leave a new
    // file.
    std::set<std::string> files = {"club"};
    if (c.linkTo != nullptr) {
      // A relative target is resolved from the link's own directory, so it leads into this
      // scenario's club.
      std::filesystem::create_symlink(c.linkTo, s.Root() / "report.txt");
      files.insert("report.txt");
    }
    std::string name = c.name;
    // Declared outside the block below so that the descriptor stays open until the run is over.
    platform::UniqueFd held;
    if (c.descriptorOn != nullptr) {
      held = platform::UniqueFd(::open((s.Root() / c.descriptorOn).c_str(), O_RDONLY));
      ASSERT_TRUE(held);
      // Descriptor 7, for instance, gives the name "/dev/fd/7".
      name += std::to_string(held.Get());
    }
    const std::string club = s.ReadFile("club/PAWNLOFT.DAT");
    s.Enter().Type("D").Type("C").Type("F").Type(name).Enter().Type("x");
    s.Run();
    const std::string message = c.message;
    // The width follows the message: 41 characters, with the closing blank, fill columns 2 to 42.
    EXPECT_EQ(RowText(s.FrameAtKey(s.KeyRequests() - 1), 24, 2, 1 + static_cast<int>(message.size())), message);
    EXPECT_EQ(s.ReadFile("club/PAWNLOFT.DAT"), club);
    EXPECT_EQ(s.ReadFile("club/adams.dat"), "history");
    EXPECT_EQ(s.FilesIn(""), files);
  }
}

// Each listing to a file starts it afresh, and the file is whole as soon as
// the main menu is back, while the program still runs.
TEST(SelectDevice, EachListingEmptiesItsFileAndTheMainMenuFindsItWhole) {
  // Starts at the statistics menu. Both scenarios share these keys, so their files can be compared
  // byte for byte.
  const auto listClubStatistics = [](Scenario& s) { s.Type("C").Type("F").Type("out.prt").Enter(); };
  Scenario alone;
  alone.WriteClub(kOneMember);
  alone.Enter().Type("D");
  listClubStatistics(alone);
  alone.Run();
  const std::string clubStatistics = alone.ReadFile("out.prt");
  // With an empty reference, an empty file would pass the comparison at the end.
  ASSERT_NE(clubStatistics, "");

  Scenario s;
  s.WriteClub(kOneMember);
  // The member's listing goes into the same file first; any of it left over would make the file
  // differ from the reference.
  s.Enter().Type("D").Type("M").Type("1").Enter().Type("F").Type("out.prt").Enter();
  listClubStatistics(s);
  std::string seenAtTheMainMenu;
  // The first Q returns to the main menu, and the file is read before the second Q is handed over.
  s.Type("Q").Then([&] { seenAtTheMainMenu = s.ReadFile("out.prt"); }).Type("Q");
  s.Run();
  EXPECT_EQ(seenAtTheMainMenu, clubStatistics);
}

}  // namespace
}  // namespace pawnloft::testing_support
