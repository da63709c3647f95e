#include "reports/member_listing.h"

#include "club/member_picker.h"
#include "reports/device.h"
#include "toolkit/input.h"

namespace pawnloft {
namespace {

constexpr char kFormFeed[] = "\f";

// A spooler prints a job only once its input ends, so a listing on the
// printer is handed over as soon as it is complete; a spooler that fails is
// then reported in the section of the listing it failed to print.
void HandOverPrinterJob(Program& p) {
  if (p.ReportChannel == channel::kPrinter) p.PrinterOutput.EndJob();
}

void WriteHeading(Program& p, const PageLayout& layout, int page) {
  OutputChannel& out = ReportOutput(p);
  out.Zone();
  out.Text("Club = ");
  out.Text(p.ClubInfo.name);
  out.Text(layout.titleWord);
  out.Zone();
  if (page == 1) {
    out.Text("Page 1");
  } else {
    out.Text("Page ");
    out.Number(static_cast<float>(page));
  }
  out.LineEnd();
  out.Zone();
  out.Text("Date = ");
  out.Text(p.ClubInfo.date);
  if (page > 1) out.Text(" Continued");
  out.LineEnd();
}

// `showOne` for every member in turn until a break at a screen pause.
void ListEveryMember(Program& p, const std::function<void()>& showOne) {
  ForEveryMember(p, [&] {
    showOne();
    return !BreakRequested(p);
  });
}

// After AskForMembers and SelectDevice: `showOne` for the chosen member, or
// for every member when all were chosen.
void ListChosenMembers(Program& p, const std::function<void()>& showOne) {
  if (p.CurrentMember <= p.ClubInfo.memberCount) {
    showOne();
  } else {
    ListEveryMember(p, showOne);
  }
}

}  // namespace

void ListMembers(Program& p, int column, std::string_view prompt, LocationCode listingCode,
                 const std::function<void()>& showOne) {
  if (!AskForMembers(p, column, prompt)) return;
  SelectDevice(p);
  ListChosenMembers(p, showOne);
  InSection(listingCode, [&] { HandOverPrinterJob(p); });
}

void BreakPause(Program& p, int row, int column) {
  p.screen.MoveTo(row, column);
  p.screen.Write("(B)reak or");
  p.InputText = PressAnyKey(p.screen);
}

bool BreakRequested(const Program& p) {
  return ReportsToScreen(p) && (p.InputText == "B" || p.InputText == "b");
}

void ListInPages(Program& p, const PageLayout& layout, const std::function<void()>& writeBlock) {
  WriteHeading(p, layout, 1);
  ForEveryMember(p, [&] {
    const int i = p.CurrentMember;
    OutputChannel& out = ReportOutput(p);
    if (i > 1 && (i - 1) % layout.membersPerPage == 0) {
      // Between pages the form feed stands in the first print zone.
      out.Zone();
      out.Text(kFormFeed);
      out.LineEnd();
      WriteHeading(p, layout, i / layout.membersPerPage + 1);
    }
    out.LineEnd();
    writeBlock();
    return true;
  });
  WriteFormFeedLine(ReportOutput(p));
}

void WriteFormFeedLine(OutputChannel& out) {
  out.Text(kFormFeed);
  out.LineEnd();
}

void ListClub(Program& p, const PageLayout& layout, const std::function<void()>& showOne) {
  SelectDevice(p);
  if (ReportsToScreen(p)) {
    ListEveryMember(p, showOne);
  } else {
    ListInPages(p, layout, showOne);
  }
  HandOverPrinterJob(p);
}

void ShowMemberBlock(Program& p, ScreenBlock onScreen, PaperBlock onPaper) {
  const Member& member = p.MemberTable[p.CurrentMember];
  if (ReportsToScreen(p)) {
    onScreen(p, member);
  } else {
    onPaper(ReportOutput(p), member);
  }
}

}  // namespace pawnloft
