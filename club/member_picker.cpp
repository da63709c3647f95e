/*
 * Shows the members in numbered pages and turns what the user types into a member number.
 * PickMember draws the list, writes the prompt and hands over to ReadMemberChoice, which loops
 * until it has an answer of 0 or more. The two halves share ListPosition: after a page is drawn it
 * holds the first member not shown, and TurnPage works back from there to the next start. The
 * answer travels in CurrentMember, with -1 standing for no answer yet.
 */
#include "club/member_picker.h"

#include <string>

#include "core/failure.h"
#include "core/keys.h"
#include "core/number_text.h"
#include "core/numbers.h"
#include "core/text.h"
#include "toolkit/input.h"
#include "toolkit/window.h"

namespace pawnloft {
namespace {

constexpr int kFirstSlotRow = 9;
constexpr int kLastSlotRow = 23;
constexpr int kColumnSpacing = 30;
// Must match what ShowMemberPage fits in. Row 8 of the first column belongs to "Quit", leaving
// rows 9 to 23 for 15 names; the second column also uses row 8 and holds 16. A third would start
// at column 62, where the width test stops the loop.
constexpr int kPageSize = 31;

// Number entries are right-aligned so that their digits end in one column.
std::string EntryNumber(int number) {
  const std::string padding = number < 10 ? "  " : number < 100 ? " " : "";
  return padding + NumberItem(static_cast<float>(number)) + ") ";
}

bool ListsOnPage(const Program& p, int i) { return i <= p.ClubInfo.memberCount && !p.MemberTable[i].Name().empty(); }

// The cursor keys move the page start relative to the first member not shown;
// any other extended key shows the page from where it started.
int PageStartAfter(const Program& p, const std::string& key) {
  // Example: a full page of members 32 to 62 leaves position at 63. Up then starts the next page
  // at 33, Page Up at 48, Down at 31 and Page Down at 16; other keys give 32 again.
  const int position = p.ListPosition;
  if (key == keys::kHome) return 1;
  if (key == keys::kEnd) return p.ClubInfo.memberCount - (kPageSize - 1);
  if (key == keys::kUp) return position - (kPageSize - 1);
  if (key == keys::kPageUp) return position - 15;
  if (key == keys::kDown) return position - (kPageSize + 1);
  if (key == keys::kPageDown) return position - (kPageSize + 16);
  return position - kPageSize;
}

void TurnPage(Program& p, const std::string& key) {
  int start = PageStartAfter(p, key);
  if (start < 1) start = 1;
  // This limit comes last, so an empty table gives start 0. Row 0 exists and has no name, so the
  // page then lists no members.
  if (start > p.ClubInfo.memberCount) start = p.ClubInfo.memberCount;
  p.ListPosition = static_cast<std::int16_t>(start);
  ShowMemberPage(p);
}

std::int16_t ChoiceByName(const Program& p) {
  const int count = p.ClubInfo.memberCount;
  // Names are tried before the words below, so "all" picks a member called Allen if there is one.
  // Among several matches the lowest number wins.
  for (int i = 1; i <= count; ++i) {
    if (StartsWithIgnoringCase(p.MemberTable[i].Name(), p.InputText)) return static_cast<std::int16_t>(i);
  }
  const std::string word = UpperCase(p.InputText);
  // The same number that the page shows beside "All".
  if (word == "ALL" || word == "AUTO") return static_cast<std::int16_t>(count + 1);
  if (word == "QUIT") return 0;
  // Keeps ReadMemberChoice asking.
  return -1;
}

}  // namespace

void ShowMemberList(Program& p) {
  InSection(5000, [&] {
    p.ListPosition = 1;
    DrawBox(p.screen, {1, 80, 7, 25, 4, 2});
    ShowMemberPage(p);  // with the window's title
  });
}

void ShowMemberPage(Program& p) {
  InSection(5100, [&] {
    ClearWindow(p.screen, 2, 79, 8, kLastSlotRow, 2);
    p.screen.MoveTo(7, 15);
    p.screen.Write("Club members");
    p.screen.MoveTo(8, 5);
    p.screen.Write("0 ) Quit");

    int row = kFirstSlotRow;
    int column = 2;
    int i = p.ListPosition;
    // The count is tested first, so a full table never reads past its last row.
    while (ListsOnPage(p, i) && column + 20 < 79) {
      p.screen.MoveTo(row, column);
      p.screen.Write(EntryNumber(i) + p.MemberTable[i].Name());
      if (++row == kLastSlotRow + 1) {
        row = 8;
        column += kColumnSpacing;
      }
      ++i;
    }
    // The loop leaves row and column at the next free place; after a full page that is row 8,
    // column 62.
    p.screen.MoveTo(row, column);
    const int allEntry = p.ClubInfo.memberCount + 1;
    p.screen.Write(EntryNumber(allEntry) + "All");

    if (ListsOnPage(p, i)) {
      p.screen.SetColours(2, 4);
      p.screen.MoveTo(23, 70);
      p.screen.Write("<<More>>");
      p.screen.SetColours(4, 2);
    }
    p.ListPosition = static_cast<std::int16_t>(i);
  });
}

std::int16_t ReadMemberChoice(Program& p) {
  return InSection(5200, [&] {
    // The caller must leave the cursor right behind its prompt. The place is remembered because
    // turning a page moves the cursor.
    const int inputRow = p.screen.Row();
    const int inputColumn = p.screen.Column();
    p.CurrentMember = -1;
    while (p.CurrentMember < 0) {
      p.screen.MoveTo(inputRow, inputColumn);
      // Blanks out the rejected entry, as many characters as it had, before the next one is typed.
      p.screen.Write(std::string(p.InputText.size(), ' '));
      p.screen.MoveTo(inputRow, inputColumn);
      p.InputText = GetKey(p.screen);
      // Letters and the codes above them start a name; digits and the signs
      // from ':' to '@' start a number.  Other control keys and the signs
      // below '0' do nothing.
      const auto code = static_cast<unsigned char>(p.InputText[0]);
      if (code == 0) {
        TurnPage(p, p.InputText);
      } else if (code > '@') {
        // The key already read is in InputText, so it becomes the first character of the line
        // being edited.
        EditLine(p.screen, p.InputText);
        p.CurrentMember = ChoiceByName(p);
      } else if (code >= '0') {
        EditLine(p.screen, p.InputText);
        p.CurrentMember = ToInteger16(LeadingNumber(p.InputText));
      } else if (p.InputText == keys::kEnter) {
        p.CurrentMember = 0;
      }
    }
    return p.CurrentMember;
  });
}

std::int16_t PickMember(Program& p, int column, std::string_view prompt) {
  // The list goes first, since drawing it moves the cursor that ReadMemberChoice relies on.
  ShowMemberList(p);
  p.screen.MoveTo(24, column);
  p.screen.Write(prompt);
  return ReadMemberChoice(p);
}

bool AskForMembers(Program& p, int column, std::string_view prompt) { return PickMember(p, column, prompt) != 0; }

void ForEveryMember(Program& p, const std::function<bool()>& showOne) {
  const int count = p.ClubInfo.memberCount;
  for (int i = 1; i <= count; ++i) {
    p.CurrentMember = static_cast<std::int16_t>(i);
    if (!showOne()) return;
  }
}

}  // namespace pawnloft
