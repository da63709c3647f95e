#include "toolkit/calculator.h"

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

constexpr int kValueRow = 7;
constexpr int kValueColumn = 9;
constexpr int kMarkColumn = 22;
constexpr int kEntryRow = 8;
constexpr int kEntryColumn = 10;
constexpr std::size_t kFieldWidth = 13;

// Codes from the colon up are one-key commands; everything below (digits,
// operators, the point, control and cursor keys) starts a line entry.
constexpr unsigned char kFirstCommandCode = ':';

// A number read from an entry, kept in single precision like every value of
// the calculator.
float EnteredValue(std::string_view text) { return ToSingle(LeadingNumber(text)); }

class Calculator {
 public:
  explicit Calculator(Screen& screen) : screen_(screen) {}

  void Run() {
    DrawTitledBox(screen_, {5, 27, 6, 9, 3, 1}, 7, "Calculator (Q=Quit)");
    std::string entry = "0";
    while (entry != "Q") {
      Act(entry);
      ShowAccumulator();
      entry = ReadEntry();
    }
  }

 private:
  void Act(const std::string& entry) {
    const char command = entry.empty() ? '\0' : entry.front();
    switch (command) {
      case 'M':
        memory_ = accumulator_;
        ShowMark("M");
        break;
      case 'R':
        accumulator_ = memory_;
        break;
      case 'C':
        memory_ = 0;
        ShowMark(" ");
        break;
      case '*':
        accumulator_ = ToSingle(static_cast<double>(accumulator_) * Operand(entry));
        break;
      case '/': {
        const double divisor = Operand(entry);
        if (divisor == 0) Fail(error::kDivisionByZero);
        accumulator_ = ToSingle(accumulator_ / divisor);
        break;
      }
      case '+':
        accumulator_ = ToSingle(accumulator_ + Operand(entry));
        break;
      case '-':
        accumulator_ = ToSingle(accumulator_ - Operand(entry));
        break;
      default:
        accumulator_ = EnteredValue(entry);
    }
  }

  // The memory when the entry ends in M, otherwise the number behind the
  // operator.
  double Operand(const std::string& entry) const {
    if (entry.back() == 'M') return memory_;
    return EnteredValue(std::string_view(entry).substr(1));
  }

  void ShowMark(std::string_view mark) {
    screen_.MoveTo(kValueRow, kMarkColumn);
    screen_.Write(mark);
  }

  void ShowAccumulator() {
    std::string text = NumberText(accumulator_);
    text.resize(kFieldWidth, ' ');
    screen_.MoveTo(kValueRow, kValueColumn);
    screen_.Write(text);
  }

  std::string ReadEntry() {
    screen_.MoveTo(kEntryRow, kEntryColumn);
    screen_.Write(std::string(kFieldWidth, ' '));
    screen_.MoveTo(kEntryRow, kEntryColumn);
    std::string entry = GetKey(screen_);
    if (entry == keys::kEnter) return "";
    // EditLine drops a control or cursor key that starts the line, so the
    // entry is the line as it stands on the screen.
    if (static_cast<unsigned char>(entry.front()) < kFirstCommandCode) EditLine(screen_, entry);
    return UpperCase(entry);
  }

  Screen& screen_;
  float accumulator_ = 0;
  float memory_ = 0;
};

}  // namespace

void RunCalculator(Screen& screen) {
  InSection(0, [&] { Calculator(screen).Run(); });
}

}  // namespace pawnloft
