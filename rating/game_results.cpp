#include "rating/game_results.h"

#include <optional>
#include <string>

#include "club/game_type.h"
#include "club/member_picker.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "core/numbers.h"
#include "rating/auto_input.h"
#include "rating/post_game.h"
#include "toolkit/error_message.h"
#include "toolkit/input.h"
#include "toolkit/window.h"

namespace pawnloft {
namespace {

constexpr LocationCode kClearPendingCode = 2500;
constexpr LocationCode kClearWorkAreaCode = 2520;
constexpr LocationCode kPlayerChoiceCode = 2530;
constexpr LocationCode kEnterGamePointsCode = 2550;
constexpr std::size_t kPointsWidth = 4;
// From column 21 to the points window's right border.
constexpr int kRefusalWidth = 54;

enum class PairChoice { kQuit, kAutoInput, kDropped, kPair };

// The member chosen at the prompt, or none when the choice was refused (a
// number beyond 16 bits, say).  The refusal is shown on the prompt's row: the
// pair is not posted yet, so the dialogue goes on with the changes gathered
// so far, where leaving it would drop them.
std::optional<std::int16_t> ChooseMember(Program& p) {
  try {
    return ReadMemberChoice(p);
  } catch (const Failure& refused) {
    ClearWindow(p.screen, 2, 79, 24, 24, 2);
    p.screen.MoveTo(24, 3);
    ShowErrorMessage(p.screen, refused);
    return std::nullopt;
  }
}

// "versus" stands between the two prompts of row 24; each prompt is replaced
// by the name of the member chosen there.
PairChoice ChoosePlayers(Program& p) {
  GameEntry& game = p.game;
  for (;;) {
    ShowMemberList(p);
    p.screen.MoveTo(24, 40);
    p.screen.Write("versus");
    p.screen.MoveTo(24, 3);
    p.screen.Write("Player #");
    const std::optional<std::int16_t> first = ChooseMember(p);
    if (!first) continue;
    game.player1 = *first;
    game.autoInput = false;
    if (game.player1 == 0) return PairChoice::kQuit;
    if (!p.ClubInfo.HasMember(game.player1)) return PairChoice::kAutoInput;

    p.screen.MoveTo(24, 3);
    p.screen.Write(p.MemberTable[game.player1].Name());
    p.screen.MoveTo(24, 48);
    p.screen.Write("Player #");
    const std::optional<std::int16_t> second = ChooseMember(p);
    if (!second) continue;
    game.player2 = *second;
    if (game.player2 == 0) return PairChoice::kDropped;
    if (p.ClubInfo.HasMember(game.player2)) {
      p.screen.MoveTo(24, 48);
      p.screen.Write(p.MemberTable[game.player2].Name());
      return PairChoice::kPair;
    }
    // ALL, AUTO or a larger number for the second player: the pair starts over.
  }
}

void DrawPointsWindow(Program& p) {
  DrawTitledBox(p.screen, {20, 75, 15, 19, 14, 4}, 25, p.GameTypeWord + " rated game results");
  p.screen.MoveTo(16, 30);
  p.screen.Write("game points for " + p.MemberTable[p.game.player1].Name());
  p.screen.MoveTo(17, 30);
  p.screen.Write("game points for " + p.MemberTable[p.game.player2].Name());
  p.screen.MoveTo(18, 22);
  p.screen.Write("Okay (<Y>/N)");
}

float AskPoints(Screen& screen, int row) {
  screen.MoveTo(row, 26);
  screen.Write("?");
  return ReadNumber(screen);
}

// The points as they were taken, in four columns unless they need more.
void EchoPoints(Screen& screen, int row, float points) {
  std::string text = NumberText(points);
  if (text.size() < kPointsWidth) text.resize(kPointsWidth, ' ');
  screen.MoveTo(row, 26);
  screen.Write(text);
}

// The refusal starts a column left of the Okay question, so that one shown by
// number fits inside the frame; a long message takes the row of the second
// player's points too.
void ShowRefusal(Screen& screen, const Failure& refused) {
  const int rows = ErrorMessageRows(refused, kRefusalWidth);
  ClearWindow(screen, 21, 74, 19 - rows, 18, 4);
  screen.MoveTo(19 - rows, 21);
  ShowErrorMessage(screen, refused, kRefusalWidth);
}

bool MakeAResult(float first, float second, bool speed) {
  if (first < 0 || second < 0 || first + second < 1) return false;
  return speed || (first <= 1 && second <= 1);
}

// Reads points until they make a result; a club game's second points are
// what is left of the one point.
void ReadPoints(Program& p) {
  GameEntry& game = p.game;
  const bool speed = p.GameKind == rating_kind::kSpeed;
  do {
    DrawPointsWindow(p);
    game.firstPoints = AskPoints(p.screen, 16);
    game.secondPoints = speed ? AskPoints(p.screen, 17) : 1.0f - game.firstPoints;
    EchoPoints(p.screen, 16, game.firstPoints);
    EchoPoints(p.screen, 17, game.secondPoints);
  } while (!MakeAResult(game.firstPoints, game.secondPoints, speed));
  game.gameCount = ToSingle(static_cast<double>(game.firstPoints) + game.secondPoints);
  game.share1 = game.firstPoints / game.gameCount;
  game.share2 = game.secondPoints / game.gameCount;
}

}  // namespace

void EnterGamePoints(Program& p) {
  InSection(kEnterGamePointsCode, [&] {
    // Points that no number holds, or a result that cannot be posted (a
    // member who can have no history file, a history file that cannot be
    // written, points whose change does not fit 16 bits, a disk that fills
    // as the lines go in), are refused in the window rather than ending the
    // dialogue and dropping the changes gathered so far.
    bool posting = false;
    try {
      // A failure of this section's own steps takes its code before it is
      // shown; one of the number input keeps the input's code (0).
      InSection(kEnterGamePointsCode, [&] { ReadPoints(p); });
      p.screen.MoveTo(18, 22);
      if (p.game.player1 == p.game.player2) {
        p.screen.Write("Same player twice.");
        PressAnyKey(p.screen);
        return;
      }
      CheckPosting(p);
      p.screen.Write("Okay (<Y>/N)");
      const std::string answer = GetKey(p.screen);
      if (answer == "N" || answer == "n") return;
      posting = true;
      PostGame(p);
    } catch (const Failure& refused) {
      // The changes shown for a posting that was taken back no longer hold.
      if (posting) ClearWindow(p.screen, 21, 74, 16, 17, 4);
      ShowRefusal(p.screen, refused);
    }
  });
}

void GameResults(Program& p) {
  InSection(kClearPendingCode, [&] {
    for (int i = 1; i <= p.ClubInfo.memberCount; ++i) p.MemberTable[i].pending = {};
  });
  for (;;) {
    InSection(kClearWorkAreaCode, [&] { ClearWindow(p.screen, 1, 80, 6, 25, 0); });
    const PairChoice choice = InSection(kPlayerChoiceCode, [&] { return ChoosePlayers(p); });
    if (choice == PairChoice::kQuit) {
      if (FinishGameResults(p)) return;
    } else if (choice == PairChoice::kAutoInput) {
      RunAutoInput(p);
    } else if (choice == PairChoice::kPair) {
      ChooseGameType(p);
      EnterGamePoints(p);
    }
  }
}

}  // namespace pawnloft
