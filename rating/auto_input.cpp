#include "rating/auto_input.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "club/game_type.h"
#include "core/cp437.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/text_reader.h"
#include "rating/post_game.h"
#include "records/game_record.h"
#include "toolkit/error_message.h"
#include "toolkit/field_editor.h"
#include "toolkit/input.h"
#include "toolkit/window.h"

namespace pawnloft {
namespace {

constexpr LocationCode kAutoInputCode = 2530;
constexpr std::int16_t kFirstDefault = 1;
constexpr std::int16_t kSecondDefault = 2;

// One game of the file: the members its names find and the first player's
// score, none when the score line is not one number; why it cannot be
// posted as it stands, or nothing.
struct FileGame {
  std::int16_t player1;
  std::int16_t player2;
  std::optional<double> score;
  std::string refusal;
};

// Why a game of the file cannot be posted as it stands; empty when it can.
std::string RefusalOf(const Program& p, const FileGame& game) {
  if (!game.score) return "the score is not a number.";
  if (*game.score < 0) return "the score is below 0.";
  if (!p.ClubInfo.HasMember(game.player1) || !p.ClubInfo.HasMember(game.player2)) return "a name finds no member.";
  if (game.player1 == game.player2) return "both names find one member.";
  return "";
}

// The box of what the dialogue has to say about a file: `heading` on its
// first row, the cursor at the start of the second.
void DrawNotice(Screen& screen, const std::string& heading) {
  DrawBox(screen, {10, 70, 18, 22, 14, 4});
  screen.MoveTo(19, 12);
  screen.Write(heading);
  screen.MoveTo(20, 12);
}

// From column 12 to the notice's right border.
constexpr int kNoticeWidth = 58;

// "Game N of the file" and what is said of it.
std::string GameOfTheFile(int gameNumber, std::string_view said) {
  return "Game" + NumberItem(static_cast<float>(gameNumber)) + "of the file " + std::string(said);
}

void ShowSkippedGame(Screen& screen, int gameNumber, const std::string& reason) {
  DrawNotice(screen, GameOfTheFile(gameNumber, "not posted:"));
  screen.Write(reason);
  screen.MoveTo(21, 11);
  PressAnyKey(screen);
}

// A score line holds one number and nothing else; above 1 it counts as 1.
FileGame ReadGame(const MemberNameFinder& names, TextReader& reader) {
  FileGame game{};
  game.player1 = names.Find(reader.ReadLineView(), kFirstDefault);
  game.player2 = names.Find(reader.ReadLineView(), kSecondDefault);
  game.score = WholeNumber(reader.ReadLineView());
  if (game.score && *game.score > 1) game.score = 1;
  return game;
}

// Every history file the games go to opens for appending: one that cannot
// (read-only, a directory, a FIFO nobody reads) is found before the first
// game is posted rather than half way through the file.
void CheckHistoriesOpen(Program& p, const std::vector<FileGame>& games) {
  std::vector<std::int16_t> players;
  std::unordered_set<std::int16_t> seen;
  for (const FileGame& game : games) {
    if (!game.refusal.empty()) continue;
    for (const std::int16_t member : {game.player1, game.player2}) {
      if (seen.insert(member).second) players.push_back(member);
    }
  }
  CheckEveryGameRecordFileOpens(p, players);
}

// The whole file is read, and the history files of its games are checked,
// before the first game is posted: a file that ends inside a game, names a
// member whose history file would be refused or has a history file that
// cannot be appended to fails with none of its games posted, so that it can
// be mended and read again.
std::vector<FileGame> ReadGames(Program& p, std::string contents) {
  TextReader reader(std::move(contents));
  const MemberNameFinder names(p);
  std::vector<FileGame> games;
  while (!reader.AtEnd()) games.push_back(ReadGame(names, reader));
  for (FileGame& game : games) {
    game.refusal = RefusalOf(p, game);
    if (game.refusal.empty()) CheckHistoryFiles(p, game.player1, game.player2);
  }
  CheckHistoriesOpen(p, games);
  return games;
}

// A file that cannot be read as a whole is reported in the dialogue itself:
// nothing of it was posted, and the results entered before it keep their
// pending changes for "Set new ratings".
std::optional<std::vector<FileGame>> ReadGamesOrReport(Program& p) {
  try {
    // Reported here, inside the section, so the failure takes its code now.
    return InSection(kAutoInputCode, [&] {
      // Results files are typed by hand, and editors here write UTF-8.
      return ReadGames(p, TextFileToCp437(p.services.files.ReadFile(p.AutoInputFileName)));
    });
  } catch (const Failure& failure) {
    DrawNotice(p.screen, "Auto-input file not read:");
    ShowErrorMessage(p.screen, failure, kNoticeWidth);
    return std::nullopt;
  }
}

void SetFileGame(Program& p, const FileGame& fileGame) {
  GameEntry& game = p.game;
  game.player1 = fileGame.player1;
  game.player2 = fileGame.player2;
  game.firstPoints = game.share1 = ToSingle(*fileGame.score);
  game.secondPoints = game.share2 = 1.0f - game.share1;
  game.gameCount = 1;
}

// A game whose history lines fail (a disk that fills) is taken back by the
// posting and reported here with the games after it, which are not posted
// either: the dialogue goes on with the changes of the games before, and a
// file of the rest can be read once there is room.
bool PostedOrReported(Program& p, int gameNumber) {
  try {
    PostGame(p);
    return true;
  } catch (const Failure& failure) {
    DrawNotice(p.screen, GameOfTheFile(gameNumber, "and those after it not posted:"));
    ShowErrorMessage(p.screen, failure, kNoticeWidth);
    return false;
  }
}

// A rating beyond 16 bits, or a change that takes one there, refuses the one
// game like a bad score: ending the command would drop the pending changes of
// the games already posted, and reading the file again would post them twice.
bool PostingFits(Program& p) {
  try {
    CheckPostingFits(p);
    return true;
  } catch (const Failure& failure) {
    if (failure.ErrorNumber() != error::kOverflow) throw;
    return false;
  }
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
  const std::size_t before = place == sorted_.begin() ? 0 : shared(*std::prev(place));
  const std::size_t after = place == sorted_.end() ? 0 : shared(*place);
  const std::size_t best = std::max(before, after);
  if (best == 0) return defaultMember;

  auto first = before == best ? std::prev(place) : place;
  while (first != sorted_.begin() && shared(*std::prev(first)) >= best) --first;
  auto last = after == best ? std::next(place) : place;
  while (last != sorted_.end() && shared(*last) >= best) ++last;
  return std::min_element(first, last, [](const Entry& a, const Entry& b) { return a.member < b.member; })->member;
}

void RunAutoInput(Program& p) {
  InSection(kAutoInputCode, [&] {
    p.game.autoInput = true;
    DrawBox(p.screen, {10, 70, 15, 17, 6, 0});
    p.screen.MoveTo(16, 12);
    p.screen.Write("Auto-input filename = ");
    // Esc cancels nothing: the name with its mark is looked for, and is
    // usually not found.
    EditField(p.screen, p.AutoInputFileName);
    ChooseGameType(p);

    const std::optional<std::vector<FileGame>> games = ReadGamesOrReport(p);
    if (!games) return;
    for (std::size_t i = 0; i < games->size(); ++i) {
      std::string refusal = (*games)[i].refusal;
      if (refusal.empty()) {
        SetFileGame(p, (*games)[i]);
        if (!PostingFits(p)) refusal = "a rating or its change is too large.";
      }
      if (!refusal.empty()) {
        ShowSkippedGame(p.screen, static_cast<int>(i + 1), refusal);
      } else if (!PostedOrReported(p, static_cast<int>(i + 1))) {
        return;
      }
    }
  });
}

}  // namespace pawnloft
