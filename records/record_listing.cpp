/*
 * Lists game histories, one record at a time in a box on the screen or as a paged table on paper.
 * ListMemberRecords has ListMembers pick the members and the device; ListRecordFile then runs for
 * each chosen member, reads the whole file into memory and passes the text to ListRecords. The
 * steps share state in Program: CurrentMember says whose history is meant, ReportChannel decides
 * between screen and paper, and InputText carries the key of the last pause. A "B" there ends the
 * current history and then the run over the remaining members.
 */
#include "records/record_listing.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "club/command_menu.h"
#include "club/member_file_name.h"
#include "core/failure.h"
#include "records/game_record.h"
#include "records/record_deletion.h"
#include "reports/device.h"
#include "reports/member_listing.h"
#include "toolkit/window.h"

namespace pawnloft {
namespace {

constexpr LocationCode kPlayerRecordsMenuCode = 4000;
constexpr LocationCode kListMemberRecordsCode = 4100;
constexpr LocationCode kListRecordFileCode = 4200;
constexpr int kRecordsPerPage = 44;

// The first column of each item on paper; the heading of the opponent's
// rating stands left of the column its values go to.
namespace column {
constexpr int kDate = 5;
constexpr int kResult = 18;
constexpr int kType = 23;
constexpr int kRating = 29;
constexpr int kPoints = 36;
constexpr int kOpponent = 41;
// "Opponent's rating" has 17 characters: from column 54 it ends at column 70, while from column
// 65, where its values start, it would run to column 81.
constexpr int kOpponentRatingHeading = 54;
constexpr int kOpponentRating = 65;
}  // namespace column

// The history file's contents, or nothing when the member has no file (or a
// name that can give none).
std::optional<std::string> ReadHistory(Program& p) {
  // RecordFileName must already be set for this member, so MemberFileName has to run first. The
  // check precedes the read because such a name could be that of some other file.
  if (!CanHaveRecordFile(p)) return std::nullopt;
  try {
    return p.services.files.ReadFile(p.RecordFileName);
  } catch (const Failure& failure) {
    // Only a missing file counts as no history; any other failure goes on to the caller, so a file
    // that cannot be read is not silently passed over.
    if (failure.ErrorNumber() != error::kFileNotFound) throw;
    return std::nullopt;
  }
}

// A text, or a number written as a number item.
using Item = std::variant<std::string_view, std::int16_t>;

// One line with each item starting at its column.
void WriteAtColumns(OutputChannel& out, std::initializer_list<std::pair<int, Item>> items) {
  for (const auto& [firstColumn, item] : items) {
    // Columns must be given in rising order. An opponent's name of 24 characters fills columns 41
    // to 64; a longer one pushes the rating onto the next line.
    out.TabTo(firstColumn);
    if (const auto* text = std::get_if<std::string_view>(&item)) {
      out.Text(*text);
    } else {
      out.Number(std::get<std::int16_t>(item));
    }
  }
  out.LineEnd();
}

void WriteHeading(OutputChannel& out, const std::string& name, std::string_view continued) {
  out.Zone();
  out.Text("Record for ");
  out.Text(name);
  out.Text(continued);
  out.LineEnd();
  out.LineEnd();
  WriteAtColumns(out, {{column::kDate, "Date"},
                       {column::kResult, "Res"},
                       {column::kType, "Type"},
                       {column::kRating, "Rating"},
                       {column::kPoints, "Pnts"},
                       {column::kOpponent, "Opponent"},
                       {column::kOpponentRatingHeading, "Opponent's rating"}});
  out.Text(std::string(78, '-'));
  out.LineEnd();
}

void WriteRecordLine(OutputChannel& out, const GameRecord& record) {
  // The text items are views into `record`, which must live until the call returns. Points come
  // before the opponent here, though they are last in the file.
  WriteAtColumns(out, {{column::kDate, record.date},
                       {column::kResult, record.result},
                       {column::kType, record.type},
                       {column::kRating, record.rating},
                       {column::kPoints, record.points},
                       {column::kOpponent, record.opponent},
                       {column::kOpponentRating, record.opponentRating}});
}

void ShowRecord(Program& p, const std::string& name, const GameRecord& record) {
  OutputChannel& out = p.ScreenOutput;
  DrawBox(p.screen, {5, 70, 10, 15, 15, 1});
  p.screen.MoveTo(10, 10);
  out.Text(name);
  p.screen.MoveTo(11, 7);
  out.Text("Date = ");
  out.Text(record.date);
  out.Text("  Result = ");
  out.Text(record.result);
  out.Text(" in a ");
  out.Text(record.type);
  out.Text(" game");
  p.screen.MoveTo(12, 7);
  out.Text("Rating at the time ");
  out.Number(record.rating);
  p.screen.MoveTo(12, 35);
  out.Text("  Earned ");
  out.Number(record.points);
  out.Text(" points");
  p.screen.MoveTo(13, 7);
  out.Text("Against ");
  out.Text(record.opponent);
  out.Text(" whose rating was ");
  out.Number(record.opponentRating);
  BreakPause(p, 14, 10);
}

void ListRecords(Program& p, TextReader& history) {
  const std::string name = p.MemberTable[p.CurrentMember].Name();
  const bool onPaper = !ReportsToScreen(p);
  OutputChannel& out = ReportOutput(p);
  if (onPaper) WriteHeading(out, name, "");
  int lineCounter = 1;
  // On paper BreakRequested is false whatever InputText holds, so a table runs to the end of its
  // history.
  while (!history.AtEnd() && !BreakRequested(p)) {
    const GameRecord record = ReadGameRecord(history);
    if (!onPaper) {
      ShowRecord(p, name, record);
      continue;
    }
    WriteRecordLine(out, record);
    // The counter starts at 1 and rises after each record, so the 44th takes it to 45 and ends the
    // page.
    if (++lineCounter == kRecordsPerPage + 1) {
      WriteFormFeedLine(out);
      WriteHeading(out, name, " continued");
      lineCounter = 1;
    }
  }
  // Closes this member's last page, so that the next member's heading starts a new one.
  if (onPaper) WriteFormFeedLine(out);
}

}  // namespace

void PlayerRecordsMenu(Program& p) {
  InSection(kPlayerRecordsMenuCode, [&] {
    RunCommandMenu(p, {.window = {25, 60, 15, 19, 1, 7},
                      .titleColumn = 30,
                      .title = "Player's records menu",
                      .clearOnQuit = false,
                      .commands = {{"List member's record", [&] { ListMemberRecords(p); }},
                                   {"Delete member's record", [&] { DeleteMemberRecords(p); }}}});
  });
}

void ListMemberRecords(Program& p) {
  InSection(kListMemberRecordsCode, [&] {
    ListMembers(p, 6, "Record for member #", kListRecordFileCode, [&] { ListRecordFile(p); });
  });
}

void ListRecordFile(Program& p) {
  InSection(kListRecordFileCode, [&] {
    MemberFileName(p);
    // Cleared before the early return below: an old "B" would stop ListRecords before its first
    // record, and would also end the run over all members at one without a file.
    p.InputText.clear();
    std::optional<std::string> contents = ReadHistory(p);
    if (!contents) return;
    TextReader history(std::move(*contents));
    ListRecords(p, history);
  });
}

}  // namespace pawnloft
