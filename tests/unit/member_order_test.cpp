/*
 * Exercises the ordering of the member table: a full sort by a text or number key, the placing of
 * one newly added member by name, and the row operations that swap, copy and clear members. Tables
 * are built from lists of names, reordered in place and read back as names. Throughout, a member's
 * texts and numbers travel together, while the pending changes belong to the row and stay where
 * they are.
 */
#include "club/member_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "club/member_rows.h"

namespace pawnloft {
namespace {

// A table whose members 1..n carry `names`; the club rating of each is its
// position, so a test can see that whole members travel.
MemberTable TableOf(const std::vector<std::string>& names) {
  MemberTable table;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Rows count from 1, so names[0] goes to row 1 and row 0 keeps its default contents.
    Member& member = table[static_cast<int>(i + 1)];
    member.text[field::kName] = names[i];
    member.number[field::kClubRating] = static_cast<float>(i + 1);
  }
  return table;
}

std::vector<std::string> Names(const MemberTable& table, int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(table[i].Name());
  return names;
}

// Shared by the sort and the placing tests; for PlaceByName the last entry of names is the new
// member and the ones before it are the existing table.
struct SortCase {
  const char* what;
  std::vector<std::string> names;
  std::vector<std::string> sorted;
};

// The delta case would fail under a plain comparison of character codes, since capital letters
// come before small ones in ASCII and Bravo would then precede alpha.
TEST(SortMembers, ByNameIgnoringLetterCase) {
  const std::vector<SortCase> cases = {
      {"one pass puts the first in front and the last behind", {"C", "A", "B"}, {"A", "B", "C"}},
      {"a single member stays", {"Solo"}, {"Solo"}},
      {"codes, not letter case, decide", {"delta", "Bravo", "alpha", "Charlie"}, {"alpha", "Bravo", "Charlie", "delta"}},
      {"names equal but for case tie in the order the passes leave", {"b", "a", "A", "B"}, {"a", "A", "b", "B"}},
      {"a beginning goes first", {"Smithson", "Smith", "smit"}, {"smit", "Smith", "Smithson"}},
      {"already in order", {"A", "B", "C", "D", "E"}, {"A", "B", "C", "D", "E"}},
      {"reversed", {"E", "D", "C", "B", "A"}, {"A", "B", "C", "D", "E"}},
  };
  for (const SortCase& c : cases) {
    MemberTable table = TableOf(c.names);
    const int count = static_cast<int>(c.names.size());
    SortMembers(table, count, ByText(field::kName));
    EXPECT_EQ(Names(table, count), c.sorted) << c.what;
  }
}

// Equal keys come out in the sort's own order, not their old one, for texts
// and numbers alike.
TEST(SortMembers, EqualKeysAreNotKeptInTheirOldOrder) {
  MemberTable byId = TableOf({"P", "Q", "R", "S"});
  const char* ids[] = {"2", "1", "2", "1"};
  for (int i = 1; i <= 4; ++i) byId[i].text[field::kId] = ids[i - 1];
  SortMembers(byId, 4, ByText(field::kId));
  // P and R both hold "2" and P started ahead, yet R comes out first, while Q and S keep their
  // order. The ratings below tie in the same pairs, with 1600 leading because numbers sort highest
  // first, so the same result is expected.
  EXPECT_EQ(Names(byId, 4), (std::vector<std::string>{"Q", "S", "R", "P"}));

  MemberTable byRating = TableOf({"P", "Q", "R", "S"});
  const float ratings[] = {1500, 1600, 1500, 1600};
  for (int i = 1; i <= 4; ++i) byRating[i].number[field::kClubRating] = ratings[i - 1];
  SortMembers(byRating, 4, ByNumber(field::kClubRating));
  EXPECT_EQ(Names(byRating, 4), (std::vector<std::string>{"Q", "S", "R", "P"}));
}

TEST(SortMembers, ByNumberHighestFirstMovingWholeMembersButNotThePendingChanges) {
  MemberTable table = TableOf({"Low", "Half", "High"});
  table[1].number[field::kClubPoints] = 0.5F;
  table[2].number[field::kClubPoints] = 2.5F;
  table[3].number[field::kClubPoints] = 7;
  for (int i = 1; i <= 3; ++i) {
    table[i].text[field::kCityState] = "City " + std::to_string(i);
    // Each row gets values derived from its own index, so the checks after the sort can tell a row
    // that kept its pending changes from one that received another member's.
    table[i].pending = {0, static_cast<std::int16_t>(10 * i), static_cast<std::int16_t>(-i)};
  }
  SortMembers(table, 3, ByNumber(field::kClubPoints));
  EXPECT_EQ(Names(table, 3), (std::vector<std::string>{"High", "Half", "Low"}));
  EXPECT_EQ(table[2].number[field::kClubPoints], 2.5F);
  // The club rating was the starting position, so 3 in row 1 shows that High brought its other
  // fields along from row 3.
  EXPECT_EQ(table[1].number[field::kClubRating], 3);
  EXPECT_EQ(table[1].text[field::kCityState], "City 3");
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(table[i].pending[1], 10 * i);
    EXPECT_EQ(table[i].pending[2], -i);
  }
}

TEST(SortMembers, LeavesMembersOutsideTheCountAlone) {
  // The digit in "0 extra" sorts before the letters, so this row would move to the front if the
  // sort reached beyond the count.
  MemberTable table = TableOf({"B", "A", "0 extra"});
  SortMembers(table, 2, ByText(field::kName));
  EXPECT_EQ(Names(table, 3), (std::vector<std::string>{"A", "B", "0 extra"}));
  SortMembers(table, 0, ByText(field::kName));
  EXPECT_EQ(Names(table, 3), (std::vector<std::string>{"A", "B", "0 extra"}));
}

// Neighbours are compared from the end towards the front and exchanged only when the later name is
// smaller, so an equal name stays behind. The pass doesn't stop at the first pair in order: in the
// last case Baker and Carter stay, then Baker moves past Evans and Davis, leaving Carter last.
TEST(PlaceByName, OneBackwardPassFromTheNewMember) {
  const std::vector<SortCase> cases = {
      {"to its place in a sorted table", {"Baker", "Davis", "Carter"}, {"Baker", "Carter", "Davis"}},
      {"before everyone", {"Baker", "Davis", "aaron"}, {"aaron", "Baker", "Davis"}},
      {"behind an equal name", {"Baker", "Davis", "BAKER"}, {"Baker", "BAKER", "Davis"}},
      {"the only member", {"Solo"}, {"Solo"}},
      {"other neighbours out of order are exchanged on the way",
       {"Davis", "Evans", "Baker", "Carter"},
       {"Baker", "Davis", "Evans", "Carter"}},
  };
  for (const SortCase& c : cases) {
    MemberTable table = TableOf(c.names);
    const int count = static_cast<int>(c.names.size());
    PlaceByName(table, count);
    EXPECT_EQ(Names(table, count), c.sorted) << c.what;
  }
}

TEST(MemberRows, SwapCopyAndClearMoveTextsAndNumbersOnly) {
  MemberTable table = TableOf({"A", "B"});
  table[1].text[field::kAddress] = "1 Elm St";
  table[1].number[field::kSpeedPoints] = 0.1F;
  table[1].pending = {0, 3, 4};
  table[2].pending = {0, 5, 6};

  SwapMembers(table, 1, 2);
  EXPECT_EQ(table[2].text[field::kAddress], "1 Elm St");
  // Exact comparison of floats works here because the value is moved without any arithmetic.
  EXPECT_EQ(table[2].number[field::kSpeedPoints], 0.1F);
  EXPECT_EQ(table[1].Name(), "B");
  EXPECT_EQ(table[1].pending[1], 3);

  CopyMemberData(table, 2, 1);
  EXPECT_EQ(table[1].text, table[2].text);
  EXPECT_EQ(table[1].number, table[2].number);
  EXPECT_EQ(table[1].pending[2], 4);

  ClearMemberData(table, 2);
  // A cleared row equals a default Member in its texts and numbers, but its pending changes
  // survive.
  EXPECT_EQ(table[2].text, Member{}.text);
  EXPECT_EQ(table[2].number, Member{}.number);
  EXPECT_EQ(table[2].pending[2], 6);
}

}  // namespace
}  // namespace pawnloft
