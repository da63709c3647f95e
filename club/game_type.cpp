/*
 * Runs a two-item menu and turns its answer into GameKind and GameTypeWord, which are set together
 * so that number and word agree.
 */
#include "club/game_type.h"

#include "core/failure.h"
#include "toolkit/menu.h"
#include "toolkit/window.h"

namespace pawnloft {

void ChooseGameType(Program& p) {
  InSection(2900, [&] {
    DrawTitledBox(p.screen, {60, 80, 10, 13, 3, 1}, 65, "Game type");
    p.MenuItems = {"", "Normal", "Speed"};
    p.screen.MoveTo(11, 62);
    p.InputText = ChooseFromMenu(p.screen, p.MenuItems);
    // Any answer other than "S" means club games.
    const bool speed = p.InputText == "S";
    p.GameKind = speed ? rating_kind::kSpeed : rating_kind::kClub;
    p.GameTypeWord = speed ? "SPEED" : "CLUB";
  });
}

}  // namespace pawnloft
