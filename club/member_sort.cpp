/*
 * Turns a menu letter into a field and a direction, and reorders the member table in place.
 * SortMenu looks the letter up in kSortChoices and stores the field in SortKey, from which
 * SortByText or SortByNumber builds the comparison for the shared sorting step. A number sort asks
 * for the game type first and shifts SortKey to match.
 */
#include "club/member_sort.h"

#include <array>
#include <string_view>

#include "club/game_type.h"
#include "club/member_order.h"
#include "core/failure.h"
#include "toolkit/menu.h"
#include "toolkit/window.h"

namespace pawnloft {
namespace {

enum class SortKind { kText, kNumber };

// Rating, points and games name the club block's fields; the block chosen
// afterwards shifts them.
struct SortChoice {
  std::string_view letter;
  std::int16_t key;
  // Text and number fields are both counted from 1, so the key alone could not tell the name from
  // the club rating.
  SortKind kind;
};

constexpr std::array kSortChoices = {
    SortChoice{"N", field::kName, SortKind::kText},       SortChoice{"I", field::kId, SortKind::kText},
    SortChoice{"A", field::kAddress, SortKind::kText},    SortChoice{"C", field::kCityState, SortKind::kText},
    SortChoice{"R", field::kClubRating, SortKind::kNumber}, SortChoice{"P", field::kClubPoints, SortKind::kNumber},
    SortChoice{"G", field::kClubGames, SortKind::kNumber},
};

// The sort is over before the screen is shown again, so its notice is
// written and taken away at once.
void SortWithNotice(Program& p, const MemberOrder& goesBefore) {
  DrawBox(p.screen, {20, 40, 16, 18, 7, 4});
  p.screen.MoveTo(17, 25);
  p.screen.Write("Sorting!");
  SortMembers(p.MemberTable, p.ClubInfo.memberCount, goesBefore);
  p.screen.MoveTo(17, 25);
  p.screen.Write(std::string(10, ' '));
}

}  // namespace

void SortMenu(Program& p) {
  InSection(3000, [&] {
    DrawBox(p.screen, {30, 50, 7, 17, 10, 6});
    p.MenuItems = {"", "Quit", "Name", "ID", "Address", "City, State", "Rating", "Points", "Games"};
    p.screen.MoveTo(8, 32);
    p.InputText = ChooseFromMenu(p.screen, p.MenuItems);
    if (p.InputText == "Q") {
      p.InputText.clear();
      return;
    }
    for (const SortChoice& choice : kSortChoices) {
      // A letter that is not in the table falls through the loop and sorts nothing.
      if (p.InputText != choice.letter) continue;
      p.SortKey = choice.key;
      if (choice.kind == SortKind::kText) {
        SortByText(p);
      } else {
        SortByNumber(p);
      }
      return;
    }
  });
}

void SortByText(Program& p) {
  InSection(3100, [&] { SortWithNotice(p, ByText(p.SortKey)); });
}

void SortByNumber(Program& p) {
  InSection(3150, [&] {
    ChooseGameType(p);
    // Points is key 2: for speed games 2 + 4 - 1 gives 5, the speed points field, while for club
    // games it stays 2. SortKey keeps the shifted value, so it must be set to 1 to 3 again before
    // another call, as SortMenu does.
    p.SortKey = static_cast<std::int16_t>(p.SortKey + p.GameKind - 1);
    SortWithNotice(p, ByNumber(p.SortKey));
  });
}

}  // namespace pawnloft
