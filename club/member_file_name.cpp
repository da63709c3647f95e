#include "club/member_file_name.h"

#include <algorithm>

#include "core/failure.h"
#include "core/text.h"

namespace pawnloft {
namespace {

constexpr LocationCode kMemberFileNameCode = 410;
// The base name of the club data file, which a history file must never be.
constexpr std::string_view kClubDataBaseName = "PAWNLOFT";

const std::string& CurrentMemberName(const Program& p) { return p.MemberTable[p.CurrentMember].Name(); }

}  // namespace

std::string_view RecordFileStem(std::string_view name) {
  // Without a comma the last character is dropped; an empty name stays empty.
  const std::size_t end = std::min(name.find(','), name.empty() ? 0 : name.size() - 1);
  return name.substr(0, std::min(end, kLongestRecordFileStem));
}

void MemberFileName(Program& p) {
  InSection(kMemberFileNameCode, [&] {
    // Built in place: the name is made for every history file touched.
    p.RecordFileName.assign(p.DataDirectory).append(RecordFileStem(CurrentMemberName(p))).append(".DAT");
  });
}

bool IsRecordFileStem(std::string_view stem) {
  const bool hasSeparator = std::any_of(stem.begin(), stem.end(), IsPathSeparator);
  const bool leavesDirectory = hasSeparator || stem == "." || stem == "..";
  const bool isClubDataFile =
      stem.size() == kClubDataBaseName.size() && StartsWithIgnoringCase(stem, kClubDataBaseName);
  // No system file name holds a NUL.
  const bool namesNoFile = stem.find('\0') != std::string_view::npos;
  return !leavesDirectory && !isClubDataFile && !namesNoFile;
}

void CheckRecordFileStem(std::string_view stem) {
  if (!IsRecordFileStem(stem)) Fail(error::kBadFileName);
}

bool CanHaveRecordFile(const Program& p) { return IsRecordFileStem(RecordFileStem(CurrentMemberName(p))); }

void CheckRecordFileName(const Program& p) {
  if (!CanHaveRecordFile(p)) Fail(error::kBadFileName);
}

std::string CheckedRecordFileOf(Program& p, std::int16_t member) {
  p.CurrentMember = member;
  MemberFileName(p);
  CheckRecordFileName(p);
  return p.RecordFileName;
}

}  // namespace pawnloft
