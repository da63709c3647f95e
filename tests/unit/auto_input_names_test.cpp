#include <gtest/gtest.h>

#include <string>

#include "rating/auto_input.h"
#include "support/memory_file_system.h"

namespace pawnloft {
namespace {

TEST(MemberNameFinder, TakesTheLongestSharedBeginningAndTheLowestNumberAmongEquals) {
  testing_support::MemoryServices services;
  Program p{services.services};
  const char* names[] = {"Smith, John", "Smith, Jane", "Smith", "Jones, Mary", "Baker, Zed", "Baker, Amy", "Bakewell"};
  p.ClubInfo.memberCount = 7;
  for (int i = 1; i <= 7; ++i) p.MemberTable[i].text[field::kName] = names[i - 1];

  const MemberNameFinder finder(p);
  struct Case {
    const char* text;
    std::int16_t defaultMember;
    std::int16_t found;
  };
  for (const Case& c : {
           Case{"Smith, J", 1, 1},     // both share 8 characters
           Case{"smith, ja", 1, 2},    // letter case aside
           Case{"Smith, John", 2, 1},  // the whole name
           Case{"Smithers", 1, 1},     // a name shorter than the text matches as far as it goes
           Case{"Jo", 1, 4},           // a beginning of the name
           Case{"Xavier", 1, 1},       // no first character in common: the default
           Case{"Xavier", 2, 2},
           Case{"", 2, 2},
           // Names out of alphabetical order: the lowest number still wins.
           Case{"Baker, M", 1, 5},
           Case{"Bakx", 1, 5},
           Case{"bakewell, Tom", 1, 7},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(finder.Find(c.text, c.defaultMember), c.found);
  }
}

}  // namespace
}  // namespace pawnloft
