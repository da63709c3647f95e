#include "records/record_deletion.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "club/member_file_name.h"
#include "club/member_picker.h"
#include "core/failure.h"
#include "toolkit/input.h"
#include "toolkit/window.h"

namespace pawnloft {
namespace {

constexpr LocationCode kDeleteMemberRecordsCode = 4700;
constexpr LocationCode kDeleteRecordFileCode = 4800;
constexpr TextWindow kQuestionBox = {5, 50, 10, 12, 1, 14};
constexpr int kQuestionRow = 11;
constexpr int kQuestionColumn = 7;
constexpr int kListBackground = 2;

std::string Question(std::string_view fileName) { return "Delete " + std::string(fileName) + " (<Y>es/No)"; }

// A question too long for its box runs on over the member list, onto the
// rows below when it passes column 80.  The questions of one command differ
// only in the stem, so when the longest one would run on, what it would
// cover outside the box is cleared before every question: a shorter one
// must not show what a longer one left there.
void ClearWhereQuestionsRunOn(Program& p) {
  const std::size_t stem = RecordFileStem(p.MemberTable[p.CurrentMember].Name()).size();
  const std::size_t longestName = p.RecordFileName.size() - stem + kLongestRecordFileStem;
  const int length = static_cast<int>(Question(std::string(longestName, ' ')).size());
  int lastColumn = kQuestionColumn + length - 1;  // counted on from row 11
  if (lastColumn <= kQuestionBox.right) return;
  ClearWindow(p.screen, kQuestionBox.right + 1, std::min(lastColumn, kColumns), kQuestionRow, kQuestionRow,
              kListBackground);
  for (int row = kQuestionRow + 1; lastColumn > kColumns && row <= kRows; ++row) {
    lastColumn -= kColumns;
    ClearWindow(p.screen, 1, std::min(lastColumn, kColumns), row, row, kListBackground);
  }
}

// A history that is already gone needs no deleting.
void RemoveIfPresent(Program& p, const std::string& path) {
  try {
    p.services.files.RemoveFile(path);
  } catch (const Failure& failure) {
    if (failure.ErrorNumber() != error::kFileNotFound) throw;
  }
}

}  // namespace

void DeleteMemberRecords(Program& p) {
  InSection(kDeleteMemberRecordsCode, [&] {
    if (!AskForMembers(p, 6, "Delete record for member #")) return;
    if (p.CurrentMember <= p.ClubInfo.memberCount) {
      DeleteRecordFile(p);
      return;
    }
    ForEveryMember(p, [&] {
      DeleteRecordFile(p);
      return true;
    });
  });
}

void DeleteRecordFile(Program& p) {
  InSection(kDeleteRecordFileCode, [&] {
    MemberFileName(p);
    // A name that gives no history file has nothing to delete; asking would
    // offer some other file (the club's own, say).
    if (!CanHaveRecordFile(p)) return;
    ClearWhereQuestionsRunOn(p);
    DrawBox(p.screen, kQuestionBox);
    p.screen.MoveTo(kQuestionRow, kQuestionColumn);
    p.screen.Write(Question(p.RecordFileName));
    const std::string key = GetKey(p.screen);
    if (key == "N" || key == "n") return;
    RemoveIfPresent(p, p.RecordFileName);
  });
}

}  // namespace pawnloft
