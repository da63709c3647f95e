#include <optional>

#include "core/keys.h"
#include "toolkit/input.h"
#include "toolkit/typed_line.h"

namespace pawnloft {
namespace {

constexpr std::string_view kRedoMessage = "Redo from start";

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The one item an answer holds, or nothing when it holds more: a comma
// outside double quotes starts a second item.  A quoted item is the text
// between its quotes (to the end of the answer when the closing one is
// missing).
std::optional<std::string> SingleItem(std::string_view answer) {
  answer = TrimBlanks(answer);
  if (!answer.empty() && answer.front() == '"') {
    const auto close = answer.find('"', 1);
    if (close == std::string_view::npos) return std::string(answer.substr(1));
    if (answer.find(',', close) != std::string_view::npos) return std::nullopt;
    return std::string(answer.substr(1, close - 1));
  }
  if (answer.find(',') != std::string_view::npos) return std::nullopt;
  return std::string(answer);
}

// Echoes the keys typed up to Enter: Backspace takes the last character
// back, Esc the whole answer; other control and cursor keys do nothing.
void ReadAnswer(Screen& screen, TypedLine& answer) {
  for (;;) {
    answer.MoveToEnd();
    const std::string key = GetKey(screen);
    if (key == keys::kEnter) return;
    if (key == keys::kBackspace) {
      answer.RemoveLast();
      answer.WriteAtEnd(" ");
    } else if (key == keys::kEscape) {
      answer.Erase();
    } else if (IsPrintableKey(key)) {
      answer.Append(key[0]);
    }
  }
}

}  // namespace

// The screen never scrolls, so a refused answer is blanked and asked again in
// place, with the message on the row below the prompt.
std::string ConsoleLineInput(Screen& screen, std::string_view prompt) {
  const int promptRow = screen.Row();
  const int promptColumn = screen.Column();
  screen.Write(prompt);
  TypedLine answer(screen);
  bool messageShown = false;
  for (;;) {
    ReadAnswer(screen, answer);
    if (const auto item = SingleItem(answer.Text())) {
      if (messageShown) {
        screen.MoveTo(promptRow + 1, promptColumn);
        screen.Write(std::string(kRedoMessage.size(), ' '));
      }
      answer.MoveToEnd();
      screen.LineEnd();
      return *item;
    }
    answer.Erase();
    if (promptRow < kRows) {
      screen.MoveTo(promptRow + 1, promptColumn);
      screen.Write(kRedoMessage);
      messageShown = true;
    }
  }
}

}  // namespace pawnloft
