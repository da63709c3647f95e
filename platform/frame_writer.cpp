#include "platform/frame_writer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/cp437.h"
#include "core/utf8.h"
#include "platform/control_sequence.h"

namespace pawnloft::platform {
namespace {

// Auto-wrap off (so the bottom-right cell never scrolls), default colours,
// cursor home, whole screen cleared: a terminal larger than the frame shows
// nothing but the frame.
const std::string kFullPaintStart = kCsi + "?7l" + kCsi + "0m" + kCsi + "H" + kCsi + "2J";

const std::string& Glyph(std::uint8_t code) {
  static const auto glyphs = [] {
    std::array<std::string, 256> table;
    for (std::size_t c = 0; c < table.size(); ++c) AppendUtf8(table[c], Cp437ToUnicode(static_cast<std::uint8_t>(c)));
    return table;
  }();
  return glyphs[code];
}

// DOS colours number red as 4 and blue as 1, ANSI the other way round.
int AnsiColour(std::uint8_t dosColour) {
  return ((dosColour & 1) << 2) | (dosColour & 2) | ((dosColour & 4) >> 2);
}

// Bright colours use the 90s and 100s, which terminals show whatever their
// terminfo entry claims about colours.
std::string ForegroundCode(std::uint8_t colour) {
  return std::to_string(((colour & 8) ? 90 : 30) + AnsiColour(colour));
}

std::string BackgroundCode(std::uint8_t colour) {
  return std::to_string(((colour & 8) ? 100 : 40) + AnsiColour(colour));
}

FrameWriter::Pen PenOf(const Cell& cell) {
  return {static_cast<std::uint8_t>(cell.foreground & 15), static_cast<std::uint8_t>(cell.background & 15),
          cell.blink};
}

// A relative move of `count` cells, e.g. CSI 3C; a count of one needs no
// number.
std::string Relative(int count, char direction) {
  return kCsi + (count == 1 ? "" : std::to_string(count)) + direction;
}

std::string VerticalMove(int from, int to) { return to > from ? Relative(to - from, 'B') : Relative(from - to, 'A'); }

std::string HorizontalMove(int from, int to) {
  if (to == from) return "";
  if (to == from - 1) return "\b";
  return to > from ? Relative(to - from, 'C') : Relative(from - to, 'D');
}

std::string ColumnAbsolute(int column) { return column == 1 ? "\r" : kCsi + std::to_string(column) + "G"; }

std::string CursorPosition(int row, int column) {
  if (row == 1 && column == 1) return kCsi + "H";
  if (column == 1) return kCsi + std::to_string(row) + "H";
  return kCsi + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// Writing a few unchanged cells again can be shorter than moving over them:
// the glyphs of the cells from `first` to before `last` when they all have
// `pen` and take fewer than `limit` bytes.
std::optional<std::string> SamePenRun(const Frame& frame, int row, int first, int last,
                                      const FrameWriter::Pen& pen, std::size_t limit) {
  std::string run;
  for (int column = first; column < last; ++column) {
    const Cell& cell = frame.At(row, column);
    if (PenOf(cell) != pen) return std::nullopt;
    run += Glyph(cell.code);
    if (run.size() >= limit) return std::nullopt;
  }
  return run;
}

}  // namespace

std::string PenChange(const std::optional<FrameWriter::Pen>& from, const FrameWriter::Pen& to) {
  std::vector<std::string> codes;
  if (!from || from->foreground != to.foreground) codes.push_back(ForegroundCode(to.foreground));
  if (!from || from->background != to.background) codes.push_back(BackgroundCode(to.background));
  // The default colours have no blink, so only a change needs saying.
  if (from ? from->blink != to.blink : to.blink) codes.push_back(to.blink ? "5" : "25");
  if (codes.empty()) return "";
  std::string out = kCsi;
  for (std::size_t i = 0; i < codes.size(); ++i) out += (i == 0 ? "" : ";") + codes[i];
  return out + "m";
}

std::string CursorMove(FrameWriter::Position from, FrameWriter::Position to) {
  const bool columnKnown = from.column > 0;
  if (from.row == to.row && from.column == to.column) return "";
  // Absolute forms first, so that they win a tie.
  std::vector<std::string> candidates;
  if (from.row == to.row) {
    candidates.push_back(ColumnAbsolute(to.column));
    if (columnKnown) candidates.push_back(HorizontalMove(from.column, to.column));
  } else {
    const std::string vertical = VerticalMove(from.row, to.row);
    if (to.column == 1 && to.row == from.row + 1) candidates.push_back("\r\n");
    candidates.push_back(ColumnAbsolute(to.column) + vertical);
    if (columnKnown) candidates.push_back(vertical + HorizontalMove(from.column, to.column));
  }
  candidates.push_back(CursorPosition(to.row, to.column));
  return *std::min_element(candidates.begin(), candidates.end(),
                           [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
}

void FrameWriter::WriteCell(std::string& out, const Frame& frame, int row, int column) {
  const Cell& cell = frame.At(row, column);
  const Pen pen = PenOf(cell);
  out += PenChange(pen_, pen);
  pen_ = pen;
  out += Glyph(cell.code);
  // In the last column the cursor stays put on some terminals and is about to
  // wrap on others; the next move must not depend on it.
  cursor_ = {row, column < kColumns ? column + 1 : 0};
}

void FrameWriter::MoveTo(std::string& out, const Frame& frame, int row, int column) {
  const std::string move = CursorMove(cursor_, {row, column});
  if (cursor_.row == row && cursor_.column > 0 && cursor_.column < column && pen_) {
    if (const auto rewrite = SamePenRun(frame, row, cursor_.column, column, *pen_, move.size())) {
      out += *rewrite;
      cursor_.column = column;
      return;
    }
  }
  out += move;
  cursor_ = {row, column};
}

std::string FrameWriter::Paint(const Frame& frame) {
  std::string out;
  if (!shown_) {
    out = kFullPaintStart;
    pen_.reset();
    cursor_ = {1, 1};
  }
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      if (shown_ && shown_->At(row, column) == frame.At(row, column)) continue;
      MoveTo(out, frame, row, column);
      WriteCell(out, frame, row, column);
    }
  }
  MoveTo(out, frame, std::clamp(frame.cursorRow, 1, kRows), std::clamp(frame.cursorColumn, 1, kColumns));
  shown_ = frame;
  return out;
}

}  // namespace pawnloft::platform
