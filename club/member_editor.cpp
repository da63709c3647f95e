/*
 * Deletes members from the table and edits their fields in place. Both commands start from
 * PickMember's answer, where 0 means nothing, a number up to the member count means that row, and
 * anything larger means all rows. Editing uses InputText as the working copy of one field at a
 * time, and each value is back in the table before the next field starts.
 */
#include <string_view>

#include "club/member_editing.h"
#include "club/member_picker.h"
#include "club/member_rows.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "core/numbers.h"
#include "toolkit/field_editor.h"
#include "toolkit/window.h"

namespace pawnloft {
namespace {

// Esc ends the editing of a text field like Enter: the text stays as edited
// and takes no mark, so a name or an address never gains a stray "Q".
void EditText(Program& p, int row, int column, std::string_view label, std::string& value) {
  p.screen.MoveTo(row, column);
  p.screen.Write(label);
  p.InputText = value;
  EditFieldText(p.screen, p.InputText);
  value = p.InputText;
}

// A number is edited as its text; whatever follows its leading number (a
// letter, the Esc mark) is dropped.
void EditNumber(Program& p, int row, int column, std::string_view label, float& value) {
  p.screen.MoveTo(row, column);
  p.screen.Write(label);
  p.InputText = NumberText(value);
  EditField(p.screen, p.InputText);
  // The conversion comes before the assignment, so a number that does not fit leaves the field as
  // it was.
  value = ToSingle(LeadingNumber(p.InputText));
}

}  // namespace

void DeleteMember(Program& p) {
  InSection(2250, [&] {
    const int chosen = PickMember(p, 11, "Delete member #");
    const int count = p.ClubInfo.memberCount;
    if (chosen == 0) return;
    // With 12 members the list's "All" entry is 13, but 14 or 400 empties the table just the same.
    if (chosen > count) {
      for (int i = 1; i <= count; ++i) ClearMemberData(p.MemberTable, i);
      p.ClubInfo.memberCount = 0;
      return;
    }
    // Deleting 3 of 5 copies row 4 to 3 and row 5 to 4. Going upward, each row is read before it
    // is overwritten. Row 5 must then be cleared, or its member would stay there as a leftover
    // copy.
    for (int i = chosen; i < count; ++i) CopyMemberData(p.MemberTable, i + 1, i);
    ClearMemberData(p.MemberTable, count);
    p.ClubInfo.memberCount = static_cast<std::int16_t>(count - 1);
  });
}

void EditMembers(Program& p) {
  InSection(2300, [&] {
    const int chosen = PickMember(p, 11, "Edit member #");
    const int count = p.ClubInfo.memberCount;
    if (chosen == 0) return;
    if (chosen <= count) {
      // PickMember has already left the chosen number in CurrentMember, which is where
      // EditMemberFields looks.
      EditMemberFields(p);
      return;
    }
    for (int i = 1; i <= count; ++i) {
      // After "All", CurrentMember lies above the count and names no member, so it has to be set
      // for each row.
      p.CurrentMember = static_cast<std::int16_t>(i);
      EditMemberFields(p);
    }
  });
}

void EditMemberFields(Program& p) {
  InSection(2400, [&] {
    DrawTitledBox(p.screen, {1, 80, 17, 25, 0, 7}, 11, "Member editor");
    // A changed name does not move the member; the row stays the same until the table is sorted.
    Member& member = p.MemberTable[p.CurrentMember];
    EditText(p, 18, 10, "Name = ", member.text[field::kName]);
    EditText(p, 18, 56, "ID = ", member.text[field::kId]);
    EditText(p, 19, 7, "Address = ", member.text[field::kAddress]);
    EditText(p, 20, 3, "City, State = ", member.text[field::kCityState]);
    EditNumber(p, 22, 3, "Club rating  = ", member.number[field::kClubRating]);
    EditNumber(p, 23, 3, "Speed rating = ", member.number[field::kSpeedRating]);
    EditNumber(p, 22, 29, "Club points = ", member.number[field::kClubPoints]);
    EditNumber(p, 23, 29, "Club games  = ", member.number[field::kClubGames]);
    EditNumber(p, 22, 51, "Speed points = ", member.number[field::kSpeedPoints]);
    EditNumber(p, 23, 51, "Speed games  = ", member.number[field::kSpeedGames]);
  });
}

}  // namespace pawnloft
