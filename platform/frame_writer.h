// Turns frames into the bytes that show them on an ANSI terminal.  Pure: it
// remembers only what the terminal shows, so each Paint sends just the cells
// that changed since the last one.
#pragma once

#include <optional>
#include <string>

#include "platform/console.h"

namespace pawnloft::platform {

class FrameWriter {
 public:
  // The bytes that make the terminal show `frame`, its cursor included.  The
  // first Paint, and the first after Invalidate, repaints everything; after
  // that the terminal is taken to show the frame given last.
  std::string Paint(const Frame& frame);

  // The terminal's contents are unknown (new, resized, or used by another
  // program): the next Paint clears it and draws every cell.
  void Invalidate() { shown_.reset(); }

  struct Pen {
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    bool blink = false;

    bool operator==(const Pen&) const = default;
  };

  // Where the terminal's cursor stands; column 0 when it is not known exactly
  // (after a glyph went into the last column).
  struct Position {
    int row = 1;
    int column = 1;
  };

 private:
  void WriteCell(std::string& out, const Frame& frame, int row, int column);
  void MoveTo(std::string& out, const Frame& frame, int row, int column);

  std::optional<Frame> shown_;
  std::optional<Pen> pen_;  // empty: the terminal's default colours
  Position cursor_;
};

// The SGR sequence that changes the terminal's pen from `from` (empty: the
// default colours) to `to`; empty when nothing changes.
std::string PenChange(const std::optional<FrameWriter::Pen>& from, const FrameWriter::Pen& to);

// The shortest control sequence that moves the cursor from `from` to `to`.
std::string CursorMove(FrameWriter::Position from, FrameWriter::Position to);

}  // namespace pawnloft::platform
