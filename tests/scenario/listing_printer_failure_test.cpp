// Listings on a failing printer: the error report names the section that was
// writing, and the main menu comes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/report_lines.h"
#include "support/scenario.h"
#include "support/screen_text.h"

namespace pawnloft::testing_support {
namespace {

const std::vector<MemberLines> kMembers = {
    {"Adams, Ann", "101", "1 Elm St", "Dover, DE", {1500, 10, 20, 1400, 5, 8}},
    {"Brown, Bob", "102", "2 Oak St", "Salem, OR", {1600, 2.5F, 4, 0, 0, 0}},
};

// A printer that refuses a line fails in the section writing it; a spooler
// that fails the whole job fails as the finished listing is handed over, in
// the section of the listing.
enum class Fault { kAtALine, kAtTheJobsEnd };

TEST(ListingOnAFailingPrinter, IsReportedWithTheSectionThatFailed) {
  struct Case {
    const char* keys;  // from the main menu to the device question
    Fault fault;
    int errorNumber;
    const char* message;
  };
  const Case cases[] = {
      {"DC", Fault::kAtALine, 25, "Error # 25  at line #  1600  Press any key to continue"},
      {"DM1\r", Fault::kAtALine, 25, "Error # 25  at line #  1400  Press any key to continue"},
      {"DC", Fault::kAtTheJobsEnd, 57, "Error # 57  at line #  1600  Press any key to continue"},
      {"DM1\r", Fault::kAtTheJobsEnd, 57, "Error # 57  at line #  1400  Press any key to continue"},
      {"LC", Fault::kAtALine, 27, "Error # 27  at line #  6300  Press any key to continue"},
      {"LM1\r", Fault::kAtALine, 27, "Error # 27  at line #  6200  Press any key to continue"},
      {"LM1\r", Fault::kAtTheJobsEnd, 57, "Error # 57  at line #  6200  Press any key to continue"},
      {"PL1\r", Fault::kAtALine, 57, "Error # 57  at line #  4200  Press any key to continue"},
      {"PL1\r", Fault::kAtTheJobsEnd, 57, "Error # 57  at line #  4200  Press any key to continue"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys) + (c.fault == Fault::kAtALine ? " at a line" : " at the job's end"));
    Scenario s;
    s.WriteClub(kMembers);
    s.WriteFile("club/Adams.DAT", Lines({R"("12-01-2026"," 1","CLUB",1500,"Brown, Bob",1600,20)"}));
    if (c.fault == Fault::kAtALine) {
      s.Printer().FailWith(c.errorNumber);
    } else {
      s.Printer().FailJobsWith(c.errorNumber);
    }
    s.Enter().Type(c.keys).Type("P").Type("x");
    s.Run();
    const platform::Frame& report = s.FrameAtKey(s.KeyRequests() - 1);
    EXPECT_EQ(RowText(report, 23, 10, 22), "Error report:");
    EXPECT_EQ(RowText(report, 24, 2, 55), c.message);
    EXPECT_EQ(s.Row(6, 17, 25), "Main menu");
  }
}

}  // namespace
}  // namespace pawnloft::testing_support
