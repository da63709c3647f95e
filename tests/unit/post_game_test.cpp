/*
 * Posts game results through PostGame and checks what it changes in the member table, in the game
 * itself and in the history files. Prepare fills members 1 and 2 and the game they played, and has
 * to run before PostGame. A rated player's rating is only rounded, while the change is gathered as
 * pending; an unrated player gets a provisional rating straight away. The files live in a memory
 * file system, so the exact records can be compared.
 */
#include "rating/post_game.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/failure.h"
#include "support/memory_file_system.h"

namespace pawnloft {
namespace {

using testing_support::MemoryServices;

// Starting above zero lets the tests tell adding from overwriting.
constexpr float kPointsBefore = 3;
constexpr float kGamesBefore = 5;

// One posted result as the member table sees it afterwards.
struct Side {
  // 0 stands for a player without a rating.
  float ratingBefore;
  float share;
  // The rating as stored, without the pending change: a 1500 player who gains 20 still has 1500
  // here.
  float ratingAfter;
  std::int16_t pending;
};

struct PostCase {
  const char* name;
  int kind;
  // Games in the match. However many there are, the posting counts as one game and adds the share
  // as points: three wins out of five give 0.6 points.
  float gameCount;
  Side first;
  Side second;
};

void PrintTo(const PostCase& c, std::ostream* os) { *os << c.name; }

// The TEST_F cases below share this fixture but must not call GetParam, which has a value only
// inside TEST_P.
class PostedGame : public testing::TestWithParam<PostCase> {
 protected:
  PostedGame() {
    p.ClubInfo = {"Knight Riders", "01-10-1989", 2};
    p.MemberTable[1].text[field::kName] = "Adams, Ann";
    p.MemberTable[2].text[field::kName] = "Brown, Bob";
  }

  // Both players start with the same points and games of every kind.
  void Prepare(const PostCase& c) {
    // Fills both kinds, so that the kind not played can be checked for staying the same. Pending
    // changes and names are left alone, which matters when one test calls Prepare repeatedly.
    for (const int i : {1, 2}) {
      Member& member = p.MemberTable[i];
      for (const int kind : {rating_kind::kClub, rating_kind::kSpeed}) {
        member.number[static_cast<std::size_t>(rating_kind::PointsField(kind))] = kPointsBefore;
        member.number[static_cast<std::size_t>(rating_kind::GamesField(kind))] = kGamesBefore;
      }
    }
    // The kind serves directly as the index of its rating field.
    p.MemberTable[1].number[static_cast<std::size_t>(c.kind)] = c.first.ratingBefore;
    p.MemberTable[2].number[static_cast<std::size_t>(c.kind)] = c.second.ratingBefore;
    p.GameKind = static_cast<std::int16_t>(c.kind);
    // Must agree with GameKind; this word is what appears in the history record.
    p.GameTypeWord = c.kind == rating_kind::kSpeed ? "SPEED" : "CLUB";
    // Replaces the whole game, so change1 and change2 from an earlier posting do not linger.
    p.game = {.player1 = 1,
              .player2 = 2,
              .gameCount = c.gameCount,
              .share1 = c.first.share,
              .share2 = c.second.share,
              .autoInput = true};
  }

  float Number(int member, int field) const { return p.MemberTable[member].number[static_cast<std::size_t>(field)]; }
  std::int16_t Pending(int member, int kind) const {
    return p.MemberTable[member].pending[static_cast<std::size_t>(rating_kind::PendingSlot(kind))];
  }

  // Must be declared before p, which is constructed from it; members are initialised in order of
  // declaration.
  MemoryServices services;
  Program p{services.services};
};

TEST_P(PostedGame, AddsPointsAndOneGameStoresWholeRatingsAndGathersTheChanges) {
  const PostCase& c = GetParam();
  Prepare(c);
  PostGame(p);
  const int other = c.kind == rating_kind::kClub ? rating_kind::kSpeed : rating_kind::kClub;
  const Side sides[] = {c.first, c.second};
  for (const int i : {1, 2}) {
    const Side& side = sides[i - 1];
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(Number(i, rating_kind::PointsField(c.kind)), kPointsBefore + side.share);
    EXPECT_EQ(Number(i, rating_kind::GamesField(c.kind)), kGamesBefore + 1);
    EXPECT_EQ(Number(i, rating_kind::RatingField(c.kind)), side.ratingAfter);
    EXPECT_EQ(Pending(i, c.kind), side.pending);
    EXPECT_EQ(Number(i, rating_kind::PointsField(other)), kPointsBefore);
    EXPECT_EQ(Pending(i, other), 0);
  }
  // Equal to the pending changes here because those started at 0.
  EXPECT_EQ(p.game.change1, c.first.pending);
  EXPECT_EQ(p.game.change2, c.second.pending);
}

constexpr int kClub = rating_kind::kClub;
constexpr int kSpeed = rating_kind::kSpeed;

// Beating a player 100 points higher moves 20 points and a draw moves 4. An unrated winner over
// 1500 is put at 1900 and an unrated loser at 1100. Fractions of a half go to the even number:
// 1500.5 becomes 1500 and 1501.5 becomes 1502.
INSTANTIATE_TEST_SUITE_P(
    Results, PostedGame,
    testing::Values(PostCase{"ClubWinAgainstHigher", kClub, 1, {1500, 1, 1500, 20}, {1600, 0, 1600, -20}},
                    PostCase{"ClubDraw", kClub, 1, {1500, 0.5f, 1500, 4}, {1600, 0.5f, 1600, -4}},
                    PostCase{"SpeedThreeToTwo", kSpeed, 5, {1500, 0.6f, 1500, 15}, {1500, 0.4f, 1500, -15}},
                    PostCase{"SpeedTwoToOne", kSpeed, 3, {1500, 2.0f / 3, 1500, 15}, {1500, 1.0f / 3, 1500, -15}},
                    PostCase{"UnratedBeatsRated", kClub, 1, {0, 1, 1900, 0}, {1500, 0, 1500, -2}},
                    PostCase{"RatedBeatsUnrated", kClub, 1, {1500, 1, 1500, 2}, {0, 0, 1100, 0}},
                    PostCase{"TwoUnratedFirstWins", kClub, 1, {0, 1, 1600, 0}, {0, 0, 1400, -8}},
                    PostCase{"TwoUnratedDraw", kClub, 1, {0, 0.5f, 1500, 0}, {0, 0.5f, 1500, 0}},
                    PostCase{"FractionalRatingsRounded", kClub, 1, {1500.5f, 0.5f, 1500, 0}, {1501.5f, 0.5f, 1502, 0}}),
    [](const testing::TestParamInfo<PostCase>& c) { return std::string(c.param.name); });

TEST_F(PostedGame, AppendsBothRecordsAndAddsToEarlierPendingChanges) {
  Prepare({"", kClub, 1, {1500, 1, 1500, 0}, {1600, 0, 1600, 0}});
  // Slot 1 belongs to the club rating. The win adds 20, so -12 becomes 8.
  p.MemberTable[1].pending[1] = -12;
  PostGame(p);
  EXPECT_EQ(Pending(1, kClub), 8);
  EXPECT_EQ(Pending(2, kClub), -20);
  // The file is named after the part of the name before the comma. The record ends with this
  // game's own change, 20, not with the pending total of 8.
  EXPECT_EQ(services.files.files["Adams.DAT"], "\"01-10-1989\",\" 1\",\"CLUB\",1500,\"Brown, Bob\",1600,20\r\n");
  EXPECT_EQ(services.files.files["Brown.DAT"], "\"01-10-1989\",\" 0\",\"CLUB\",1600,\"Adams, Ann\",1500,-20\r\n");
}

// The provisional rating is in force at once: the next game between the
// same two is rated from it, for both players.
TEST_F(PostedGame, TheNextGameOfAnUnratedPlayerIsRatedFromTheProvisionalRating) {
  Prepare({"", kClub, 1, {0, 1, 0, 0}, {1500, 0, 0, 0}});
  PostGame(p);
  // The result is turned round and posted without a new Prepare, so the ratings from the first
  // game carry over.
  p.game.share1 = 0;
  p.game.share2 = 1;
  PostGame(p);
  EXPECT_EQ(Number(1, rating_kind::kClub), 1900);
  EXPECT_EQ(Number(2, rating_kind::kClub), 1500);
  EXPECT_EQ(Pending(1, kClub), -32);
  // The -2 from the first game stays pending and does not lower the 1500 from which the second
  // game is rated.
  EXPECT_EQ(Pending(2, kClub), -2 + 32);
  EXPECT_EQ(services.files.files["Adams.DAT"],
            "\"01-10-1989\",\" 1\",\"CLUB\",1900,\"Brown, Bob\",1500,0\r\n"
            "\"01-10-1989\",\" 0\",\"CLUB\",1900,\"Brown, Bob\",1500,-32\r\n");
  EXPECT_EQ(services.files.files["Brown.DAT"],
            "\"01-10-1989\",\" 0\",\"CLUB\",1500,\"Adams, Ann\",1900,-2\r\n"
            "\"01-10-1989\",\" 1\",\"CLUB\",1500,\"Adams, Ann\",1900,32\r\n");
}

// A result that cannot be posted whole is not posted at all: no field,
// pending change or history file changes.
TEST_F(PostedGame, ARefusedPostingChangesNothing) {
  struct Refusal {
    const char* name;
    std::int16_t pendingBefore;
    const char* secondName;
    int errorNumber;
  };
  // 32760 leaves room for 7 more points below the limit of 32767, too little for this win. The
  // second refusal comes from the surname, which gives the file name.
  for (const Refusal& r : {Refusal{"pending change beyond 16 bits", 32760, "Brown, Bob", error::kOverflow},
                           Refusal{"history file is the club file", 0, "Pawnloft, Pat", error::kBadFileName}}) {
    SCOPED_TRACE(r.name);
    services.files.files.clear();
    Prepare({"", kClub, 1, {1500.5f, 1, 1500, 0}, {1600, 0, 1600, 0}});
    // Set on each round because Prepare does not reset it; otherwise the second refusal would
    // inherit 32760 and fail for the wrong reason.
    p.MemberTable[1].pending[1] = r.pendingBefore;
    p.MemberTable[2].text[field::kName] = r.secondName;
    // Copied after the setup, with the rating still at 1500.5, so a rounding stored before the
    // refusal would show up as a difference.
    const Member before1 = p.MemberTable[1];
    const Member before2 = p.MemberTable[2];
    try {
      PostGame(p);
      // Reached only if PostGame returns without throwing.
      ADD_FAILURE() << "posted";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.ErrorNumber(), r.errorNumber);
      EXPECT_EQ(failure.Location(), 2560);
    }
    EXPECT_EQ(p.MemberTable[1].number, before1.number);
    EXPECT_EQ(p.MemberTable[1].pending, before1.pending);
    EXPECT_EQ(p.MemberTable[2].number, before2.number);
    EXPECT_TRUE(services.files.files.empty());
  }
}

}  // namespace
}  // namespace pawnloft
