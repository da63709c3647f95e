/*
 * Builds the exact text that report tests expect, and steers a scenario to the paper it prints on.
 * The builders nest: Blanks pads AtColumns, and ClubHeading is put together by Lines. ChoosePaper
 * and PaperText must be given the same Paper, as one types the choice and the other reads back the
 * result.
 */
#include "support/report_lines.h"

#include <stdexcept>

#include "support/screen_text.h"

namespace pawnloft::testing_support {

std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

std::string AtColumns(std::initializer_list<std::pair<int, std::string_view>> texts) {
  std::string line;
  for (const auto& [column, text] : texts) {
    // Columns count from 1 and must ascend: after "ab", a text at column 5 gets 5 - 1 - 2 = 2
    // blanks, and one at column 2 throws.
    if (static_cast<int>(line.size()) >= column) throw std::logic_error("texts overlap");
    line += Blanks(column - 1 - static_cast<int>(line.size()));
    line += text;
  }
  return line;
}

std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string bytes;
  for (const std::string_view line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

// The padding ("Member 07, Ann") keeps text order equal to number order up to 99.
std::string RatedMemberName(int n) { return "Member " + std::string(n < 10 ? "0" : "") + std::to_string(n) + ", Ann"; }

std::vector<MemberLines> RatedMembers(int count) {
  std::vector<MemberLines> members;
  for (int n = 1; n <= count; ++n) {
    members.push_back({RatedMemberName(n),
                       std::to_string(n),
                       std::to_string(n) + " Main St",
                       "Dover, DE",
                       {1500, 10, 20, 1400, 5, 8}});
  }
  return members;
}

std::string ClubHeading(std::string_view clubLine, int page) {
  const std::string club = kZoneIndent + std::string(clubLine);
  if (page == 1) return Lines({club + "Page 1", kZoneIndent + "Date = 12-01-2026"});
  return Lines(
      {kZoneIndent + "\f", club + "Page  " + std::to_string(page) + " ", kZoneIndent + "Date = 12-01-2026 Continued"});
}

std::string PagedBlocks(int first, int last, std::string (*block)(int)) {
  std::string text;
  for (int n = first; n <= last; ++n) text += "\r\n" + block(n);
  return text;
}

void ChoosePaper(Scenario& s, Paper paper) {
  if (paper == Paper::kPrinter) {
    s.Type("P");
  } else {
    s.Type("F").Enter();
  }
}

std::string PaperText(Scenario& s, Paper paper) {
  if (paper == Paper::kPrinter) return s.Printer().Printed();
  // A missing file yields a marker text, so a comparison shows what went wrong.
  return s.Exists("Temp.prt") ? s.ReadFile("Temp.prt") : "(no report file)";
}

std::string PaperTestName::operator()(const testing::TestParamInfo<Paper>& info) const {
  return info.param == Paper::kPrinter ? "Printer" : "ReportFile";
}

std::vector<std::string> TextsAtPauses(const Scenario& s, int pauseRow, std::string_view pauseText, int row, int first,
                                       int last) {
  std::vector<std::string> texts;
  // Key requests count from 1. Each one whose frame shows the pause text adds an entry, so two
  // requests at the same pause give two.
  for (std::size_t n = 1; n <= s.KeyRequests(); ++n) {
    const platform::Frame& frame = s.FrameAtKey(n);
    if (RowText(frame, pauseRow).find(pauseText) != std::string::npos)
      texts.push_back(RowText(frame, row, first, last));
  }
  return texts;
}

}  // namespace pawnloft::testing_support
