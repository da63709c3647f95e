#include "rating/auto_input.h"

#include <algorithm>
#include <optional>
#include <string>

#include "club/game_type.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/text_reader.h"
#include "rating/post_game.h"
#include "toolkit/field_editor.h"
#include "toolkit/input.h"
#include "toolkit/window.h"

namespace pawnloft {
namespace {

constexpr LocationCode kAutoInputCode = 2530;
constexpr std::int16_t kFirstDefault = 1;
constexpr std::int16_t kSecondDefault = 2;

// Why a game of the file cannot be posted as it stands; empty when it can.
std::string RefusalOf(const Program& p, const std::optional<double>& score) {
  if (!score) return "the score is not a number.";
  if (*score < 0) return "the score is below 0.";
  if (!p.ClubInfo.HasMember(p.game.player1) || !p.ClubInfo.HasMember(p.game.player2)) return "a name finds no member.";
  if (p.game.player1 == p.game.player2) return "both names find one member.";
  return "";
}

void ShowRefusal(Screen& screen, int gameNumber, const std::string& reason) {
  DrawBox(screen, {10, 70, 18, 22, 14, 4});
  screen.MoveTo(19, 12);
  screen.Write("Game" + NumberItem(static_cast<float>(gameNumber)) + "of the file not posted:");
  screen.MoveTo(20, 12);
  screen.Write(reason);
  screen.MoveTo(21, 11);
  PressAnyKey(screen);
}

// A score line holds one number and nothing else; above 1 it counts as 1.
void ReadGame(Program& p, TextReader& reader, std::optional<double>& score) {
  p.game.player1 = FindMemberByName(p, reader.ReadLine(), kFirstDefault);
  p.game.player2 = FindMemberByName(p, reader.ReadLine(), kSecondDefault);
  score = WholeNumber(reader.ReadLine());
  if (score && *score > 1) score = 1;
}

void PostFileGame(Program& p, double score) {
  GameEntry& game = p.game;
  game.firstPoints = game.share1 = ToSingle(score);
  game.secondPoints = game.share2 = 1.0f - game.share1;
  game.gameCount = 1;
  PostGame(p);
}

}  // namespace

std::int16_t FindMemberByName(const Program& p, std::string_view text, std::int16_t defaultMember) {
  const std::string wanted = UpperCase(text);
  std::int16_t found = defaultMember;
  std::size_t best = 0;
  for (int i = 1; i <= p.ClubInfo.memberCount; ++i) {
    const std::string name = UpperCase(p.MemberTable[i].Name());
    const auto shared = static_cast<std::size_t>(
        std::mismatch(wanted.begin(), wanted.end(), name.begin(), name.end()).first - wanted.begin());
    if (shared > best) {
      found = static_cast<std::int16_t>(i);
      best = shared;
    }
  }
  return found;
}

void RunAutoInput(Program& p) {
  InSection(kAutoInputCode, [&] {
    p.game.autoInput = true;
    DrawBox(p.screen, {10, 70, 15, 17, 6, 0});
    p.screen.MoveTo(16, 12);
    p.screen.Write("Auto-input filename = ");
    // Esc has nothing to cancel here: it ends the edit like Enter.
    EditFieldText(p.screen, p.AutoInputFileName);
    ChooseGameType(p);

    TextReader reader(p.services.files.ReadFile(p.AutoInputFileName));
    for (int gameNumber = 1; !reader.AtEnd(); ++gameNumber) {
      std::optional<double> score;
      ReadGame(p, reader, score);
      const std::string refusal = RefusalOf(p, score);
      if (refusal.empty()) {
        PostFileGame(p, *score);
      } else {
        ShowRefusal(p.screen, gameNumber, refusal);
      }
    }
  });
}

}  // namespace pawnloft
