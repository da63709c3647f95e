/*
 * Composes lines from the current column and the width, and leaves the writing to Emit and
 * EmitLineEnd of each kind of channel.
 */
#include "toolkit/channel.h"

#include <string>

#include "core/number_text.h"

namespace pawnloft {
namespace {

constexpr int kZoneWidth = 14;

}  // namespace

void OutputChannel::Text(std::string_view text) {
  const int column = CurrentColumn();
  if (width_ > 0 && column > 0 && static_cast<int>(text.size()) > width_ - column) LineEnd();
  Emit(text);
}

void OutputChannel::Number(float value) { Text(NumberItem(value)); }

void OutputChannel::Zone() {
  const int column = CurrentColumn();
  const int blanks = kZoneWidth - column % kZoneWidth;
  // At column 60 of 80, 10 blanks lead to 70, where no full zone is left, so the line ends.
  if (width_ > 0 && width_ - column < blanks + kZoneWidth) {
    LineEnd();
    return;
  }
  Emit(std::string(static_cast<std::size_t>(blanks), ' '));
}

void OutputChannel::TabTo(int column) {
  int current = CurrentColumn();
  // `current` counts from 0, `column` from 1: with 9 written, TabTo(10) adds nothing.
  if (current + 1 > column) {
    LineEnd();
    current = 0;
  }
  if (column - 1 > current) Emit(std::string(static_cast<std::size_t>(column - 1 - current), ' '));
}

void OutputChannel::LineEnd() { EmitLineEnd(); }

void ByteChannel::Emit(std::string_view bytes) {
  Put(bytes);
  column_ += static_cast<int>(bytes.size());
}

void ByteChannel::EmitLineEnd() {
  Put("\r\n");
  column_ = 0;
}

void CloseReportFile(std::unique_ptr<FileChannel>& reportFile) {
  if (const auto file = std::move(reportFile)) file->Close();
}

}  // namespace pawnloft
