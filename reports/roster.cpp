/*
 * Lists roster entries, for chosen members through ListMembers or for the whole club through
 * ListClub. Both call ShowMemberRoster for each member, and ShowMemberBlock there picks
 * ShowOnScreen or WriteOnPaper by ReportChannel, taking the member from CurrentMember.
 */
#include "reports/roster.h"

#include "club/command_menu.h"
#include "core/failure.h"
#include "reports/member_listing.h"
#include "toolkit/window.h"

namespace pawnloft {
namespace {

constexpr LocationCode kRosterMenuCode = 6000;
constexpr LocationCode kMemberRosterCode = 6100;
constexpr LocationCode kShowMemberRosterCode = 6200;
constexpr LocationCode kClubRosterCode = 6300;
constexpr int kIdColumn = 50;

void ShowOnScreen(Program& p, const Member& member) {
  OutputChannel& out = p.ScreenOutput;
  DrawBox(p.screen, {1, 80, 18, 23, 0, 7});
  p.screen.MoveTo(19, 5);
  out.Text(member.Name());
  out.Text(" ");
  out.Text(member.text[field::kId]);
  out.LineEnd();
  p.screen.MoveTo(20, 5);
  out.Text(member.text[field::kAddress]);
  p.screen.MoveTo(21, 5);
  out.Text(member.text[field::kCityState]);
  // The key left in InputText is what ends a run over several members. It is replaced at every
  // entry before it is tested, so nothing needs clearing beforehand.
  BreakPause(p, 22, 11);
}

void WriteOnPaper(OutputChannel& out, const Member& member) {
  out.Zone();
  out.Text(member.Name());
  out.TabTo(kIdColumn);
  out.Text("ID = ");
  out.Text(member.text[field::kId]);
  out.LineEnd();
  // An empty text still takes its line, which keeps the height of a block steady.
  for (const int textField : {field::kAddress, field::kCityState}) {
    out.Zone();
    out.Text(member.text[static_cast<std::size_t>(textField)]);
    out.LineEnd();
  }
}

}  // namespace

void RosterMenu(Program& p) {
  InSection(kRosterMenuCode, [&] {
    RunCommandMenu(p, {.window = {41, 80, 6, 11, 0, 11},
                      .titleColumn = 51,
                      .title = "Roster",
                      .clearOnQuit = true,
                      .commands = {{"Member's roster data", [&] { MemberRoster(p); }},
                                   {"Club roster data", [&] { ClubRoster(p); }}}});
  });
}

void MemberRoster(Program& p) {
  InSection(kMemberRosterCode, [&] {
    ListMembers(p, 10, "List roster data for = ", kShowMemberRosterCode, [&] { ShowMemberRoster(p); });
  });
}

void ShowMemberRoster(Program& p) {
  InSection(kShowMemberRosterCode, [&] { ShowMemberBlock(p, ShowOnScreen, WriteOnPaper); });
}

void ClubRoster(Program& p) {
  InSection(kClubRosterCode, [&] {
    // Member 13 opens page 2 (13 / 12 + 1). The title word brings its own blank, as it is written
    // straight behind the club name.
    ListClub(p, {.membersPerPage = 12, .titleWord = " Roster"}, [&] { ShowMemberRoster(p); });
  });
}

}  // namespace pawnloft
