#include "reports/statistics.h"

#include <string_view>

#include "club/command_menu.h"
#include "core/failure.h"
#include "reports/member_listing.h"
#include "toolkit/window.h"

namespace pawnloft {
namespace {

constexpr LocationCode kStatisticsMenuCode = 1000;
constexpr LocationCode kMemberStatisticsCode = 1100;
constexpr LocationCode kShowMemberStatisticsCode = 1400;
constexpr LocationCode kClubStatisticsCode = 1600;

// The four value lines of a block, in the order paper shows them.  Points
// and games stand side by side as two numbers; nothing is divided.  In the
// screen window they go to rows 19 and 20, from columns 3 and 41, each
// position then moved on to its print zone.
struct ValueLine {
  std::string_view label;
  int firstField;
  int secondField;  // 0 for a rating alone
  int screenRow;
  int screenColumn;
};
constexpr ValueLine kValueLines[] = {
    {"Club rating  = ", field::kClubRating, 0, 19, 3},
    {"Speed rating = ", field::kSpeedRating, 0, 20, 3},
    {"Points/games = ", field::kClubPoints, field::kClubGames, 19, 41},
    {"Points/speed = ", field::kSpeedPoints, field::kSpeedGames, 20, 41},
};

void WriteValues(OutputChannel& out, const Member& member, const ValueLine& line) {
  out.Zone();
  out.Text(line.label);
  out.Number(member.number[static_cast<std::size_t>(line.firstField)]);
  if (line.secondField == 0) return;
  out.Text("/");
  out.Number(member.number[static_cast<std::size_t>(line.secondField)]);
}

void ShowOnScreen(Program& p, const Member& member) {
  OutputChannel& out = p.ScreenOutput;
  DrawBox(p.screen, {1, 80, 18, 22, 0, 7});
  p.screen.MoveTo(18, 6);
  out.Text(member.Name());
  out.Text(" ");
  out.Text(member.text[field::kId]);
  out.LineEnd();
  for (const ValueLine& line : kValueLines) {
    p.screen.MoveTo(line.screenRow, line.screenColumn);
    WriteValues(out, member, line);
  }
  BreakPause(p, 21, 31);
}

// The name only: the ID is not printed.
void WriteOnPaper(OutputChannel& out, const Member& member) {
  out.Zone();
  out.Text(member.Name());
  out.LineEnd();
  for (const ValueLine& line : kValueLines) {
    WriteValues(out, member, line);
    out.LineEnd();
  }
}

}  // namespace

void StatisticsMenu(Program& p) {
  InSection(kStatisticsMenuCode, [&] {
    RunCommandMenu(p, {.window = {41, 80, 6, 11, 3, 5},
                      .titleColumn = 51,
                      .title = "Statistics menu",
                      .clearOnQuit = true,
                      .commands = {{"Member's statistics", [&] { MemberStatistics(p); }},
                                   {"Club statistics", [&] { ClubStatistics(p); }}}});
  });
}

void MemberStatistics(Program& p) {
  InSection(kMemberStatisticsCode,
            [&] { ListMembers(p, 10, "List statistics for = ", kShowMemberStatisticsCode,
                                [&] { ShowMemberStatistics(p); }); });
}

void ShowMemberStatistics(Program& p) {
  InSection(kShowMemberStatisticsCode, [&] { ShowMemberBlock(p, ShowOnScreen, WriteOnPaper); });
}

void ClubStatistics(Program& p) {
  InSection(kClubStatisticsCode,
            [&] { ListClub(p, {.membersPerPage = 8, .titleWord = ""}, [&] { ShowMemberStatistics(p); }); });
}

}  // namespace pawnloft
