#include "toolkit/input.h"

#include "core/failure.h"
#include "core/keys.h"
#include "core/numbers.h"
#include "core/text.h"
#include "toolkit/typed_line.h"

namespace pawnloft {
namespace {

constexpr std::string_view kDirectoryPrompt = "Directory = ";

}  // namespace

std::string GetKey(Screen& screen) {
  std::string key;
  while (key.empty()) key = screen.ReadKey();
  return key;
}

// The key that starts the line goes through the same rules as every later
// one, so a control or cursor key never ends up inside the text.
void EditLine(Screen& screen, std::string& text) {
  std::string key = text.empty() ? GetKey(screen) : text;
  text.clear();
  if (key == keys::kEnter) return;

  TypedLine line(screen);
  while (key != keys::kEnter) {
    if (key == keys::kBackspace) {
      line.RemoveLast();
      line.WriteAtEnd("  ");  // the removed character and the old mark
    } else if (IsPrintableKey(key)) {
      line.Append(key[0]);
    }
    line.WriteAtEnd("_");
    line.MoveToEnd();
    key = GetKey(screen);
  }
  line.WriteAtEnd(" ");
  text = line.Text();
}

// A number too large for single precision is failure 6 of the toolkit's own
// section 0, whichever command asked for it.
float ReadNumber(Screen& screen) {
  std::string text = GetKey(screen);
  if (text == keys::kEnter) return 0;
  EditLine(screen, text);
  return InSection(0, [&] { return ToSingle(LeadingNumber(text)); });
}

std::string PressAnyKey(Screen& screen) {
  screen.Write(kPressAnyKeyText);
  return GetKey(screen);
}

void AskDirectory(Screen& screen, std::string& directory) {
  const int answerCell = CellIndex(screen.Row(), screen.Column()) + static_cast<int>(kDirectoryPrompt.size());
  screen.Write(std::string(kDirectoryPrompt) + directory);
  std::string key = GetKey(screen);
  if (key != keys::kEnter) {
    MoveToCell(screen, answerCell);
    screen.Write(std::string(directory.size(), ' '));
    MoveToCell(screen, answerCell);
    EditLine(screen, key);
    directory = key;
  }
  // "/" is this system's own separator, so a directory typed with it already
  // ends as it should.
  if (directory.empty() || !IsPathSeparator(directory.back())) directory += '\\';
  if (directory == "\\") directory.clear();
}

}  // namespace pawnloft
