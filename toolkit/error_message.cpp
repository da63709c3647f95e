/*
 * Finds the words for a Failure, writes them at the cursor and waits for a key. The row count and
 * the display both use MessageText, so the rows a caller reserves match what is drawn.
 */
#include "toolkit/error_message.h"

#include <string>
#include <string_view>

#include "core/number_text.h"
#include "toolkit/input.h"

namespace pawnloft {
namespace {

struct Message {
  int errorNumber;
  std::string_view text;
};

// The failures the user gets in words; every other one is shown by number.
constexpr Message kMessages[] = {
    {error::kIllegalFunctionCall, "Illegal function call"},
    {error::kBadFileNameOrNumber, "Bad file name"},
    {error::kFileNotFound, "File not found "},
    {error::kDiskFull, "Disk is full.  Replace disk and try again."},
    {error::kInputPastEnd, "Input past end of file."},
    {error::kBadFileName, "Bad File name."},
    {error::kTooManyFiles, "DOS directory overflow.  Too many files."},
    {error::kDiskNotReady, "Disk error:  Disk not ready"},
    {error::kDiskMediaError, "Disk error: Disk-media error, try reformatting disk."},
    {error::kPathFileAccessError, "Bad path"},
    {error::kPathNotFound, "Bad path"},
};

std::string MessageText(const Failure& failure) {
  for (const Message& message : kMessages) {
    if (message.errorNumber == failure.ErrorNumber()) return std::string(message.text);
  }
  return "Error #" + NumberItem(static_cast<float>(failure.ErrorNumber())) + " at line # " +
         NumberItem(static_cast<float>(failure.Location().value_or(0)));
}

}  // namespace

void ShowErrorMessage(Screen& screen, const Failure& failure) {
  screen.Write(MessageText(failure));
  PressAnyKey(screen);
}

int ErrorMessageRows(const Failure& failure, int width) {
  const std::size_t oneRow = MessageText(failure).size() + kPressAnyKeyText.size();
  // A negative `width` would become huge in the cast and give 1.
  return oneRow <= static_cast<std::size_t>(width) ? 1 : 2;
}

void ShowErrorMessage(Screen& screen, const Failure& failure, int width) {
  if (ErrorMessageRows(failure, width) == 1) {
    ShowErrorMessage(screen, failure);
    return;
  }
  // Taken before Write moves the cursor, to place the second row.
  const int row = screen.Row();
  const int column = screen.Column();
  screen.Write(MessageText(failure));
  screen.MoveTo(row + 1, column);
  screen.Write(kPressAnyKeyText.substr(1));  // without the blank that parts it from the words
  // PressAnyKey would write the prompt again, so the key is read directly.
  GetKey(screen);
}

}  // namespace pawnloft
