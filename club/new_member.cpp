/*
 * Runs the dialogue that adds members, one per turn, until no name is given or the table is full.
 * A member counts as added once the name is entered: the row is taken at the end of the table,
 * filled field by field, and then moved to its place by name. That last step relies on the other
 * members being in name order already.
 */
#include <string>
#include <string_view>

#include "club/member_editing.h"
#include "club/member_order.h"
#include "core/failure.h"
#include "core/keys.h"
#include "core/numbers.h"
#include "toolkit/input.h"
#include "toolkit/window.h"

namespace pawnloft {
namespace {

void ReadTextField(Program& p, int row, int column, std::string_view label, std::string& value) {
  p.screen.MoveTo(row, column);
  p.screen.Write(label);
  value.clear();
  EditLine(p.screen, value);
}

float ReadRating(Program& p, int row, int column, std::string_view prompt) {
  p.screen.MoveTo(row, column);
  p.InputText = ConsoleLineInput(p.screen, prompt);
  return ToSingle(LeadingNumber(p.InputText));
}

// One turn of the dialogue; false when the user entered no name.
bool AddOneMember(Program& p) {
  DrawTitledBox(p.screen, {1, 80, 18, 25, 0, 7}, 10, "New member editor");
  p.InputText.clear();
  p.screen.MoveTo(19, 3);
  p.screen.Write("Member's name = ");
  p.InputText = GetKey(p.screen);
  if (p.InputText == keys::kEnter) return false;
  EditLine(p.screen, p.InputText);
  // Covers a name that was begun and then erased; nothing has been added yet at this point.
  if (p.InputText.empty()) return false;

  const int number = ++p.ClubInfo.memberCount;
  p.CurrentMember = static_cast<std::int16_t>(number);
  Member& member = p.MemberTable[number];
  member.text[field::kName] = p.InputText;
  ReadTextField(p, 19, 55, "ID = ", member.text[field::kId]);
  ReadTextField(p, 20, 9, "Address = ", member.text[field::kAddress]);
  ReadTextField(p, 21, 5, "City, State = ", member.text[field::kCityState]);
  // Points and games are not asked for, so they start at zero here.
  member.number = {};
  const auto place = [&p, number] {
    PlaceByName(p.MemberTable, number);
    // Once the rows are exchanged, `number` and `member` may refer to somebody else, so
    // CurrentMember is not left on the old row.
    p.CurrentMember = 1;
  };
  // A rating that does not fit ends the dialogue; the member stays, and
  // takes its place by name as every added member does.
  try {
    member.number[field::kClubRating] = ReadRating(p, 22, 5, "Club rating = ");
    // If this rating fails, the club rating read before it is kept and the speed rating stays
    // zero.
    member.number[field::kSpeedRating] = ReadRating(p, 23, 4, "Speed rating = ");
  } catch (...) {
    place();
    throw;
  }
  place();
  return true;
}

}  // namespace

void AddMembers(Program& p) {
  InSection(2100, [&] {
    while (p.ClubInfo.memberCount < MemberCapacity) {
      if (!AddOneMember(p)) return;
    }
  });
}

}  // namespace pawnloft
