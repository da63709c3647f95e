#include "records/record_deletion.h"

#include <string>

#include "club/member_file_name.h"
#include "core/failure.h"
#include "reports/member_listing.h"
#include "toolkit/input.h"
#include "toolkit/window.h"

namespace pawnloft {
namespace {

constexpr LocationCode kDeleteMemberRecordsCode = 4700;
constexpr LocationCode kDeleteRecordFileCode = 4800;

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
    DrawBox(p.screen, {5, 50, 10, 12, 1, 14});
    MemberFileName(p);
    CheckRecordFileName(p);
    p.screen.MoveTo(11, 7);
    p.screen.Write("Delete " + p.RecordFileName + " (<Y>es/No)");
    const std::string key = GetKey(p.screen);
    if (key == "N" || key == "n") return;
    RemoveIfPresent(p, p.RecordFileName);
  });
}

}  // namespace pawnloft
