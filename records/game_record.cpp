#include "records/game_record.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <memory>
#include <string_view>
#include <unordered_set>

#include "club/member_file_name.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "core/numbers.h"
#include "core/text.h"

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

// `player`'s record of a game against `opponent`, with its line end.
std::string RecordLine(const Program& p, int player, float share, int opponent, std::int16_t change) {
  const Member& member = p.MemberTable[player];
  const Member& other = p.MemberTable[opponent];
  const GameRecord record{.date = p.ClubInfo.date,
                          .result = ResultText(share, p.GameKind == rating_kind::kSpeed),
                          .type = p.GameTypeWord,
                          .rating = RatingOf(member, p.GameKind),
                          .opponent = other.Name(),
                          .opponentRating = RatingOf(other, p.GameKind),
                          .points = change};
  std::string line = FormatGameRecord(record);
  line += kLineEnd;
  return line;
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

void AppendGameRecords(Program& p, const GameRecordSide& first, const GameRecordSide& second) {
  InSection(kAppendGameRecordCode, [&] {
    const std::string firstFile = CheckedRecordFileOf(p, first.member);
    const std::string firstLine = RecordLine(p, first.member, first.share, second.member, first.change);
    const std::string secondFile = CheckedRecordFileOf(p, second.member);
    const std::string secondLine = RecordLine(p, second.member, second.share, first.member, second.change);
    const std::unique_ptr<platform::AppendedFile> firstOut = p.services.files.OpenForAppend(firstFile);
    // One file, whatever the letter case asked for, or one file under two
    // names (a link made by hand): one append, so that a line end its last
    // line lacks is written once.
    const auto appendBothToFirst = [&] {
      firstOut->Write(firstLine + secondLine);
      firstOut->Close();
    };
    if (FileNameCapitals(firstFile) == FileNameCapitals(secondFile)) return appendBothToFirst();
    const std::unique_ptr<platform::AppendedFile> secondOut = p.services.files.OpenForAppend(secondFile);
    if (secondOut->IsSameFileAs(*firstOut)) {
      secondOut->Close();
      return appendBothToFirst();
    }
    try {
      firstOut->Write(firstLine);
      secondOut->Write(secondLine);
      firstOut->Flush();
      secondOut->Flush();
    } catch (...) {
      // Neither line stays: a disk with room left for one of them only
      // leaves the game in neither file.
      firstOut->TakeBack();
      secondOut->TakeBack();
      throw;
    }
    firstOut->Close();
    secondOut->Close();
  });
}

void CheckEveryGameRecordFileOpens(Program& p, std::span<const std::int16_t> members) {
  InSection(kAppendGameRecordCode, [&] {
    std::unordered_set<std::string> checked;
    for (const std::int16_t member : members) {
      const std::string file = CheckedRecordFileOf(p, member);
      if (checked.insert(FileNameCapitals(file)).second) p.services.files.OpenForAppend(file)->Close();
    }
  });
}

void CheckGameRecordFilesOpen(Program& p, std::int16_t first, std::int16_t second) {
  InSection(kAppendGameRecordCode, [&] {
    const std::string firstFile = CheckedRecordFileOf(p, first);
    const std::string secondFile = CheckedRecordFileOf(p, second);
    const std::unique_ptr<platform::AppendedFile> firstOut = p.services.files.OpenForAppend(firstFile);
    if (FileNameCapitals(firstFile) != FileNameCapitals(secondFile)) p.services.files.OpenForAppend(secondFile)->Close();
    firstOut->Close();
  });
}

}  // namespace pawnloft
