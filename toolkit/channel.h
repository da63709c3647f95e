// Output channels: the report file (1), the screen (2) and the printer (3).
// A channel keeps its own current column and composes lines from text and
// number items, print-zone moves and tabs to a column.
#pragma once

#include <memory>
#include <string_view>

#include "platform/file_system.h"
#include "platform/services.h"
#include "toolkit/screen.h"

namespace pawnloft {

class OutputChannel {
 public:
  virtual ~OutputChannel() = default;

  // Ends the line first when the text does not fit the rest of a line that
  // already holds something.
  void Text(std::string_view text);
  // A number item: sign or blank, digits, one blank.
  void Number(float value);
  // To the next print zone of 14 columns, or a line end when no zone is left.
  void Zone();
  // So that the next character falls in `column` (counted from 1).
  void TabTo(int column);
  void LineEnd();

  // Columns written since the line began, counted from 0.
  virtual int CurrentColumn() const = 0;

 protected:
  // `width` 0 means lines of any length.
  explicit OutputChannel(int width) : width_(width) {}
  virtual void Emit(std::string_view bytes) = 0;
  virtual void EmitLineEnd() = 0;

 private:
  int width_;
};

// Writes into the Screen model at the cursor; a line end moves the cursor.
class ScreenChannel : public OutputChannel {
 public:
  explicit ScreenChannel(Screen& screen) : OutputChannel(80), screen_(screen) {}
  int CurrentColumn() const override { return screen_.Column() - 1; }

 private:
  void Emit(std::string_view bytes) override { screen_.Write(bytes); }
  void EmitLineEnd() override { screen_.LineEnd(); }

  Screen& screen_;
};

// Lines end in CR LF and the column is counted from the bytes written.
class ByteChannel : public OutputChannel {
 public:
  int CurrentColumn() const override { return column_; }

 protected:
  using OutputChannel::OutputChannel;
  virtual void Put(std::string_view bytes) = 0;
  void ForgetOpenLine() { column_ = 0; }

 private:
  void Emit(std::string_view bytes) override;
  void EmitLineEnd() override;

  int column_ = 0;
};

class PrinterChannel : public ByteChannel {
 public:
  explicit PrinterChannel(platform::Printer& printer) : ByteChannel(80), printer_(printer) {}
  // Hands the listing so far to the printer.  The next job starts at the
  // beginning of a line, even when a failure left this one in mid-line.
  void EndJob() {
    ForgetOpenLine();
    printer_.EndJob();
  }

 private:
  void Put(std::string_view bytes) override { printer_.Write(bytes); }

  platform::Printer& printer_;
};

class FileChannel : public ByteChannel {
 public:
  explicit FileChannel(std::unique_ptr<platform::OutputFile> file) : ByteChannel(0), file_(std::move(file)) {}
  void Close() { file_->Close(); }

 private:
  void Put(std::string_view bytes) override { file_->Write(bytes); }

  std::unique_ptr<platform::OutputFile> file_;
};

// Closes an open report file; it is dropped even when closing it fails.
void CloseReportFile(std::unique_ptr<FileChannel>& reportFile);

}  // namespace pawnloft
