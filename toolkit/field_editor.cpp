#include "toolkit/field_editor.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/keys.h"
#include "toolkit/input.h"
#include "toolkit/typed_line.h"

namespace pawnloft {
namespace {

struct Colours {
  int foreground;
  int background;
};

// The text of the cells of `row` from `first` up to `end` (exclusive) that lie
// on the screen, underscores read as blanks.
std::string ReadCells(const Screen& screen, int row, int first, int end) {
  std::string text;
  for (int column = first; column < std::min(end, kColumns + 1); ++column) {
    const char c = static_cast<char>(screen.CharAt(row, column));
    text += c == '_' ? ' ' : c;
  }
  return text;
}

// One field being edited.  The cells of the screen hold the text; the editor
// only knows where the field starts and ends and where the cursor is.
class FieldEditor {
 public:
  // `beyond` is the rest of a value that goes on past the screen.  Column 80
  // shows its first character and stands for it: what Ins pushes out of
  // column 79 goes in front of it, it comes back into the field as the field
  // shrinks, and typing, Ins and Del in column 80 act on it.  Without a rest,
  // what Ins pushes out leaves the field, and typing in column 80 stays on
  // the screen only.
  FieldEditor(Screen& screen, std::string_view shown, std::string beyond)
      : screen_(screen),
        row_(screen.Row()),
        start_(screen.Column()),
        keepsBeyond_(!beyond.empty()),
        beyond_(std::move(beyond)) {
    if (!shown.empty()) screen_.Write(shown);
    end_ = cursor_ = start_ + static_cast<int>(shown.size());
    const int attribute = screen_.AttributeAt(row_, start_);
    normal_ = {attribute % 16, attribute / 16};
    cursorColours_ = {normal_.background, normal_.foreground};
    if (keepsBeyond_) ShowBeyond();
  }

  // Edits up to Enter or Esc; true when the user left with Esc.
  bool Run() {
    bool escaped = false;
    std::string key(1, '\0');  // a key Act ignores: the first pass only paints the cursor
    while (key != keys::kEnter) {
      Paint(cursor_, normal_);
      Act(key);
      Paint(cursor_, cursorColours_);
      screen_.MoveTo(row_, cursor_);
      key = GetKey(screen_);
      if (key == keys::kEscape) {
        escaped = true;
        key = keys::kEnter;
      }
    }
    Paint(cursor_, normal_);
    screen_.SetColours(normal_.foreground, normal_.background);
    screen_.MoveTo(row_, start_);
    return escaped;
  }

  std::string Text() const { return ReadCells(screen_, row_, start_, end_); }
  // The rest of the value behind the field, with what Ins pushed into it.
  const std::string& Beyond() const { return beyond_; }

 private:
  static bool OnScreen(int column) { return column >= 1 && column <= kColumns; }

  char CharAt(int column) const { return OnScreen(column) ? static_cast<char>(screen_.CharAt(row_, column)) : ' '; }

  void Paint(int column, const Colours& colours) {
    if (!OnScreen(column)) return;
    screen_.SetColours(colours.foreground, colours.background);
    screen_.MoveTo(row_, column);
    screen_.Write(std::string(1, CharAt(column)));
  }

  void Put(int column, char c) {
    if (!OnScreen(column)) return;
    screen_.SetColours(normal_.foreground, normal_.background);
    screen_.MoveTo(row_, column);
    screen_.Write(std::string(1, c));
  }

  void Act(const std::string& key) {
    if (IsPrintableKey(key)) {
      Overwrite(key[0]);
    } else if (key == keys::kBackspace) {
      RubOut();
      PullBack();
    } else if (keys::IsExtended(key)) {
      Move(key);
      if (cursor_ < start_) cursor_ = end_;
      if (cursor_ > end_) cursor_ = start_;
    }
  }

  // Typing never inserts; past column 80 the cursor goes back to the start.
  void Overwrite(char c) {
    if (cursor_ == kColumns && keepsBeyond_) {
      if (beyond_.empty()) {
        beyond_.push_back(c);
      } else {
        beyond_[0] = c;
      }
    }
    Put(cursor_, c);
    if (++cursor_ > kColumns) cursor_ = start_;
    end_ = std::max(end_, cursor_);
  }

  // Removes the character left of the cursor (from the start column, the
  // last one) and closes the gap.  An empty field has nothing to remove.
  void RubOut() {
    if (end_ == start_) return;
    if (--cursor_ < start_) cursor_ = end_ - 1;
    --end_;
    for (int column = cursor_; column < end_; ++column) Put(column, CharAt(column + 1));
    Put(end_, ' ');
  }

  void Move(const std::string& key) {
    if (key == keys::kLeft) {
      --cursor_;
    } else if (key == keys::kRight) {
      ++cursor_;
    } else if (key == keys::kHome) {
      cursor_ = start_;
    } else if (key == keys::kEnd) {
      cursor_ = end_;
    } else if (key == keys::kInsert) {
      // The field grows up to column 80; what is pushed out of it stays on
      // the screen, in front of the rest of a long value or out of the text.
      const bool full = end_ >= kColumns;
      if (!full) ++end_;
      for (int column = end_; column > cursor_; --column) Put(column, CharAt(column - 1));
      Put(cursor_, ' ');
      if (full && keepsBeyond_) beyond_.insert(0, 1, CharAt(end_));
    } else if (key == keys::kDelete && cursor_ == kColumns && !beyond_.empty()) {
      beyond_.erase(0, 1);
      ShowBeyond();
    } else if (key == keys::kDelete) {
      if (end_ > start_) --end_;
      for (int column = cursor_; column <= end_; ++column) Put(column, CharAt(column + 1));
      PullBack();
    }
  }

  // The field shrank from column 80: the first character beyond it comes
  // into its last cell.
  void PullBack() {
    if (beyond_.empty() || end_ != kColumns - 1) return;
    Put(end_, beyond_[0]);
    beyond_.erase(0, 1);
    ++end_;
    ShowBeyond();
  }

  void ShowBeyond() { Put(kColumns, beyond_.empty() ? ' ' : beyond_[0]); }

  Screen& screen_;
  int row_;
  int start_;
  int end_;
  int cursor_;
  Colours normal_;
  Colours cursorColours_;
  bool keepsBeyond_;
  std::string beyond_;
};

}  // namespace

// The field must lie on its row left of column 80; the part of a longer value
// that does not fit is not shown and comes back behind the edited part.
FieldExit EditFieldText(Screen& screen, std::string& text) {
  const auto room = static_cast<std::size_t>(std::max(kColumns - screen.Column(), 0));
  FieldEditor editor(screen, std::string_view(text).substr(0, room), text.substr(std::min(room, text.size())));
  const bool escaped = editor.Run();
  text = editor.Text() + editor.Beyond();
  return escaped ? FieldExit::kEscape : FieldExit::kEnter;
}

void EditField(Screen& screen, std::string& text) {
  if (EditFieldText(screen, text) == FieldExit::kEscape) text += "Q";
}

}  // namespace pawnloft
