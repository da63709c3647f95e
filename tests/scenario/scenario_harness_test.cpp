// The scenario harness itself, where the tests lean on it: RunCommand calls
// one command routine as the main menu does, on the club loaded from CLUB/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario.h"
#include "toolkit/input.h"

namespace pawnloft::testing_support {
namespace {

const std::vector<MemberLines> kTwoMembers = {
    {"Adams, Ann", "101", "1 Elm St", "Dover, DE", {1500, 10, 20, 1400, 5, 8}},
    {"Brown, Bob", "102", "2 Oak St", "Salem, OR", {0, 0, 0, 0, 0, 0}},
};

// Tests assert on RunCommand's answer: true only when the routine returned,
// false when it still waited for a key once the typed ones ran out.
TEST(ScenarioHarness, RunCommandRunsOnTheLoadedClubAndTellsWhetherTheKeysRanOut) {
  struct Case {
    const char* typed;
    int keysWanted;
    bool returned;
  };
  const Case cases[] = {{"", 0, true}, {"x", 1, true}, {"x", 2, false}, {"", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " for " + std::to_string(c.keysWanted));
    Scenario s;
    s.WriteClub(kTwoMembers);
    s.Type(c.typed);
    std::vector<std::string> seen;
    std::string directory;
    const bool returned = s.RunCommand([&](Program& p) {
      seen = MemberNames(p);
      directory = p.DataDirectory;
      for (int key = 0; key < c.keysWanted; ++key) GetKey(p.screen);
    });
    EXPECT_EQ(returned, c.returned);
    EXPECT_EQ(seen, (std::vector<std::string>{"Adams, Ann", "Brown, Bob"}));
    EXPECT_EQ(directory, "CLUB/");
  }
}

}  // namespace
}  // namespace pawnloft::testing_support
