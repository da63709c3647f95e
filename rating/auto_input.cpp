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
void ReadGame(Program& p, const MemberNameFinder& names, TextReader& reader, std::optional<double>& score) {
  p.game.player1 = names.Find(reader.ReadLine(), kFirstDefault);
  p.game.player2 = names.Find(reader.ReadLine(), kSecondDefault);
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

MemberNameFinder::MemberNameFinder(const Program& p) {
  for (int i = 1; i <= p.ClubInfo.memberCount; ++i) {
    sorted_.push_back({UpperCase(p.MemberTable[i].Name()), static_cast<std::int16_t>(i)});
  }
  std::sort(sorted_.begin(), sorted_.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
}

std::int16_t MemberNameFinder::Find(std::string_view text, std::int16_t defaultMember) const {
  const std::string wanted = UpperCase(text);
  const auto shared = [&wanted](const Entry& entry) {
    return static_cast<std::size_t>(
        std::mismatch(wanted.begin(), wanted.end(), entry.name.begin(), entry.name.end()).first - wanted.begin());
  };
  // The longest beginning shared with any name is shared with a neighbour of
  // the text's place in the order, and the names sharing it stand together
  // around that place.
  const auto place = std::lower_bound(sorted_.begin(), sorted_.end(), wanted,
                                      [](const Entry& entry, const std::string& t) { return entry.name < t; });
  std::size_t best = 0;
  if (place != sorted_.begin()) best = shared(*std::prev(place));
  if (place != sorted_.end()) best = std::max(best, shared(*place));
  if (best == 0) return defaultMember;

  std::int16_t found = defaultMember;
  bool any = false;
  const auto consider = [&](const Entry& entry) {
    if (!any || entry.member < found) found = entry.member;
    any = true;
  };
  for (auto at = place; at != sorted_.begin() && shared(*std::prev(at)) >= best; --at) consider(*std::prev(at));
  for (auto at = place; at != sorted_.end() && shared(*at) >= best; ++at) consider(*at);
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
    const MemberNameFinder names(p);
    for (int gameNumber = 1; !reader.AtEnd(); ++gameNumber) {
      std::optional<double> score;
      ReadGame(p, names, reader, score);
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
