/*
 * Runs a four-command menu inside section 2000, handing the shared Program to the routine behind
 * the chosen command, and tidies InputText once the menu returns.
 */
#include "app/edit_menu.h"

#include "club/command_menu.h"
#include "club/member_editing.h"
#include "core/failure.h"
#include "rating/game_results.h"

namespace pawnloft {

void EditMenu(Program& p) {
  InSection(2000, [&] {
    RunCommandMenu(p, {.window = {41, 80, 6, 12, 4, 7},
                       .titleColumn = 51,
                       .title = "Edit menu",
                       .clearOnQuit = true,
                       .commands = {{"Game results", [&] { GameResults(p); }},
                                    {"New member", [&] { AddMembers(p); }},
                                    {"Delete member", [&] { DeleteMember(p); }},
                                    {"Edit member", [&] { EditMembers(p); }}}});
    // The main menu's table has clearsInput false for this command, so nothing after this line
    // would empty it.
    p.InputText.clear();
  });
}

}  // namespace pawnloft
