#include <optional>
#include <vector>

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
// missing); text after its closing quote is refused too, rather than dropped
// from a club name that could not be changed afterwards.
std::optional<std::string> SingleItem(std::string_view answer) {
  answer = TrimBlanks(answer);
  if (!answer.empty() && answer.front() == '"') {
    const auto close = answer.find('"', 1);
    if (close == std::string_view::npos) return std::string(answer.substr(1));
    if (close + 1 != answer.size()) return std::nullopt;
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

// "Redo from start" on the row below the prompt, over whatever stands there
// (often a window's edge), which comes back once an answer is taken.
class RedoMessage {
 public:
  RedoMessage(Screen& screen, int row, int column) : screen_(screen), row_(row), column_(column) {}

  void Show() {
    if (row_ > kRows) return;
    if (hidden_.empty()) {
      for (int c = column_; c < column_ + static_cast<int>(kRedoMessage.size()) && c <= kColumns; ++c) {
        hidden_.push_back(screen_.CellAt(row_, c));
      }
    }
    screen_.MoveTo(row_, column_);
    screen_.Write(kRedoMessage.substr(0, hidden_.size()));
  }

  void Remove() {
    const int foreground = screen_.Foreground();
    const int background = screen_.Background();
    for (std::size_t i = 0; i < hidden_.size(); ++i) {
      const platform::Cell& cell = hidden_[i];
      screen_.SetColours(cell.foreground + (cell.blink ? 16 : 0), cell.background);
      screen_.MoveTo(row_, column_ + static_cast<int>(i));
      screen_.Write(std::string(1, static_cast<char>(cell.code)));
    }
    screen_.SetColours(foreground, background);
    hidden_.clear();
  }

 private:
  Screen& screen_;
  int row_;
  int column_;
  std::vector<platform::Cell> hidden_;
};

}  // namespace

// The screen never scrolls, so a refused answer is blanked and asked again in
// place.
std::string ConsoleLineInput(Screen& screen, std::string_view prompt) {
  RedoMessage redo(screen, screen.Row() + 1, screen.Column());
  screen.Write(prompt);
  TypedLine answer(screen);
  for (;;) {
    ReadAnswer(screen, answer);
    if (const auto item = SingleItem(answer.Text())) {
      redo.Remove();
      answer.MoveToEnd();
      screen.LineEnd();
      return *item;
    }
    answer.Erase();
    redo.Show();
  }
}

}  // namespace pawnloft
