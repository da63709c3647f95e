#include "rating/post_game.h"

#include <cstddef>
#include <string>

#include "club/club_data_file.h"
#include "club/member_file_name.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "core/numbers.h"
#include "rating/rate_game.h"
#include "records/game_record.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/window.h"

namespace pawnloft {
namespace {

constexpr LocationCode kPostGameCode = 2560;
constexpr LocationCode kFinishGameResultsCode = 2800;
constexpr std::size_t kShownChangeWidth = 5;

float& NumberField(Member& member, int field) { return member.number[static_cast<std::size_t>(field)]; }

std::int16_t& PendingChange(Member& member, int gameKind) {
  return member.pending[static_cast<std::size_t>(rating_kind::PendingSlot(gameKind))];
}

// What posting does to one player's row.
struct PlayerUpdate {
  float points;
  float games;
  std::int16_t rating;
  std::int16_t change;
  std::int16_t pending;
};

// Every number of the posting is worked out before the first field changes,
// so that one which does not fit (failure 6) leaves both rows as they were.
// Changes start from 0: a result is never posted with another game's change.
struct Posting {
  PlayerUpdate first;
  PlayerUpdate second;
};

Posting WorkOutPosting(Program& p) {
  const GameEntry& game = p.game;
  const int kind = p.GameKind;
  Member& first = p.MemberTable[game.player1];
  Member& second = p.MemberTable[game.player2];

  std::int16_t rating1 = ToInteger16(NumberField(first, rating_kind::RatingField(kind)));
  std::int16_t rating2 = ToInteger16(NumberField(second, rating_kind::RatingField(kind)));
  std::int16_t points1 = 0;
  std::int16_t points2 = 0;
  // The second call sees a provisional rating the first one gave.
  RateGame(rating1, rating2, game.share1, points1);
  const std::int16_t change1 = ToInteger16(points1 * static_cast<double>(game.gameCount));
  RateGame(rating2, rating1, game.share2, points2);
  const std::int16_t change2 = ToInteger16(points2 * static_cast<double>(game.gameCount));

  // However many games the result stands for, it counts as one game.
  const double games = static_cast<double>(game.share1) + game.share2;
  const auto update = [&](Member& member, float share, std::int16_t rating, std::int16_t change) {
    return PlayerUpdate{
        .points = ToSingle(static_cast<double>(NumberField(member, rating_kind::PointsField(kind))) + share),
        .games = ToSingle(NumberField(member, rating_kind::GamesField(kind)) + games),
        .rating = rating,
        .change = change,
        .pending = ToInteger16(PendingChange(member, kind) + change)};
  };
  return {update(first, game.share1, rating1, change1), update(second, game.share2, rating2, change2)};
}

void ShowChange(Screen& screen, int row, std::int16_t change) {
  screen.MoveTo(row, 23);
  const std::string text = NumberText(static_cast<float>(change)) + std::string(kShownChangeWidth, ' ');
  screen.Write(text.substr(0, kShownChangeWidth) + "rating");
}

void ApplyPoints(Member& member, int kind, const PlayerUpdate& update) {
  NumberField(member, rating_kind::PointsField(kind)) = update.points;
  NumberField(member, rating_kind::GamesField(kind)) = update.games;
}

void SetNewRatings(Program& p) {
  for (int i = 1; i <= p.ClubInfo.memberCount; ++i) {
    Member& member = p.MemberTable[i];
    for (const int kind : {rating_kind::kClub, rating_kind::kSpeed}) {
      float& rating = NumberField(member, rating_kind::RatingField(kind));
      rating = ToSingle(static_cast<double>(rating) + PendingChange(member, kind));
    }
  }
  DrawTitledBox(p.screen, {1, 60, 20, 23, 1, 3}, 5, "Data save utility:");
  p.screen.MoveTo(22, 5);
  SaveClubData(p, p.DataDirectory);
}

}  // namespace

void CheckHistoryFiles(const Program& p, std::int16_t first, std::int16_t second) {
  for (const std::int16_t member : {first, second}) CheckRecordFileStem(RecordFileStem(p.MemberTable[member].Name()));
}

void CheckPostingFits(Program& p) {
  InSection(kPostGameCode, [&] { WorkOutPosting(p); });
}

void CheckPosting(Program& p) {
  InSection(kPostGameCode, [&] {
    CheckHistoryFiles(p, p.game.player1, p.game.player2);
    CheckPostingFits(p);
    CheckGameRecordFilesOpen(p, p.game.player1, p.game.player2);
  });
}

void PostGame(Program& p) {
  InSection(kPostGameCode, [&] {
    GameEntry& game = p.game;
    const int kind = p.GameKind;
    CheckHistoryFiles(p, game.player1, game.player2);
    const Posting posting = WorkOutPosting(p);
    Member& first = p.MemberTable[game.player1];
    Member& second = p.MemberTable[game.player2];
    // As they were, to be put back should the history lines fail.
    const Member firstBefore = first;
    const Member secondBefore = second;

    ApplyPoints(first, kind, posting.first);
    ApplyPoints(second, kind, posting.second);
    // A rated player's rating is rewritten as the whole number it was rated with.
    NumberField(first, rating_kind::RatingField(kind)) = posting.first.rating;
    NumberField(second, rating_kind::RatingField(kind)) = posting.second.rating;
    game.change1 = posting.first.change;
    game.change2 = posting.second.change;

    if (!game.autoInput) {
      ShowChange(p.screen, 16, game.change1);
      ShowChange(p.screen, 17, game.change2);
      p.screen.MoveTo(18, 22);
      PressAnyKey(p.screen);
    }

    PendingChange(first, kind) = posting.first.pending;
    PendingChange(second, kind) = posting.second.pending;

    const float total = game.share1 + game.share2;
    try {
      AppendGameRecords(p, {game.player1, game.share1 / total, game.change1},
                        {game.player2, game.share2 / total, game.change2});
    } catch (...) {
      // Neither line went in: the game is taken back, so that it can be
      // entered again once the fault is mended without counting twice.
      first = firstBefore;
      second = secondBefore;
      throw;
    }
  });
}

bool FinishGameResults(Program& p) {
  return InSection(kFinishGameResultsCode, [&] {
    p.screen.Bell();
    DrawBox(p.screen, {5, 30, 15, 19, 7, 4});
    p.MenuItems = {"", "More game results", "Set new ratings", "Abort ratings change"};
    p.screen.MoveTo(16, 7);
    p.InputText = ChooseFromMenu(p.screen, p.MenuItems);
    if (p.InputText == "S") SetNewRatings(p);
    return p.InputText == "S" || p.InputText == "A";
  });
}

}  // namespace pawnloft
