#include "records/game_record.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

#include "club/member_file_name.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "core/numbers.h"

namespace pawnloft {
namespace {

constexpr LocationCode kAppendGameRecordCode = 2750;
// Room for a record with a long opponent name and its line end.
constexpr std::size_t kTypicalLineLength = 80;
constexpr std::size_t kInteger16Width = 6;  // "-32768"

// An embedded quote would end the text early and shift every later item of
// the file when it is read back.
std::string& AppendQuoted(std::string& line, std::string_view text) {
  line += '"';
  const std::size_t start = line.size();
  line += text;
  std::replace(line.begin() + static_cast<std::ptrdiff_t>(start), line.end(), '"', '\'');
  return line += '"';
}

// A whole number without the blank that stands for a plus sign.
std::string& AppendPlainNumber(std::string& line, std::int16_t value) {
  char digits[kInteger16Width];
  const char* const end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  return line.append(digits, static_cast<std::size_t>(end - digits));
}

std::int16_t ReadWholeNumber(TextReader& reader) { return ToInteger16(LeadingNumber(reader.ReadItem())); }

std::int16_t RatingOf(const Member& member, int gameKind) {
  return ToInteger16(member.number[static_cast<std::size_t>(rating_kind::RatingField(gameKind))]);
}

}  // namespace

std::string ResultText(float share, bool speed) {
  if (!speed) return NumberText(share);
  // Worked in the share's own single precision, so that a share meant as an
  // exact half percent (1 of 200 games) rounds up as it should.
  const float percent = static_cast<float>(IntegerPart(100.0f * share + 0.5f));
  const std::string columns = "   " + NumberText(percent);
  return columns.substr(columns.size() - 3) + "%";
}

std::string FormatGameRecord(const GameRecord& record) {
  std::string line;
  line.reserve(kTypicalLineLength);
  const auto quoted = [&line](std::string_view text) { AppendQuoted(line, text) += ','; };
  const auto number = [&line](std::int16_t value) { AppendPlainNumber(line, value) += ','; };
  quoted(record.date);
  quoted(record.result);
  quoted(record.type);
  number(record.rating);
  quoted(record.opponent);
  number(record.opponentRating);
  AppendPlainNumber(line, record.points);
  return line;
}

GameRecord ReadGameRecord(TextReader& reader) {
  GameRecord record;
  record.date = reader.ReadItem();
  record.result = reader.ReadItem();
  record.type = reader.ReadItem();
  record.rating = ReadWholeNumber(reader);
  record.opponent = reader.ReadItem();
  record.opponentRating = ReadWholeNumber(reader);
  record.points = ReadWholeNumber(reader);
  return record;
}

void AppendGameRecord(Program& p, float share, int opponent, std::int16_t change) {
  InSection(kAppendGameRecordCode, [&] {
    MemberFileName(p);
    CheckRecordFileName(p);
    const Member& member = p.MemberTable[p.CurrentMember];
    const Member& other = p.MemberTable[opponent];
    const GameRecord record{.date = p.ClubInfo.date,
                            .result = ResultText(share, p.GameTypeWord == "SPEED"),
                            .type = p.GameTypeWord,
                            .rating = RatingOf(member, p.GameKind),
                            .opponent = other.Name(),
                            .opponentRating = RatingOf(other, p.GameKind),
                            .points = change};
    auto file = p.services.files.OpenForAppend(p.RecordFileName);
    std::string line = FormatGameRecord(record);
    file->Write(line += kLineEnd);
    file->Close();
  });
}

}  // namespace pawnloft
