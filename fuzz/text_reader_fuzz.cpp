// The text reader on any bytes.  Lines joined again give the text back with
// every line end made a LF; items never hold a line end, each takes at least
// one byte, and the end is failure 62.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/failure.h"
#include "core/text_reader.h"
#include "fuzz_check.h"

namespace pawnloft {
namespace {

// The text as the reader sees it: cut at a Ctrl-Z that only line ends and
// Ctrl-Zs follow, else without its Ctrl-Zs; CR LF and lone CRs as LF.
std::string WithLfLineEnds(std::string_view bytes) {
  std::string text(bytes);
  const auto mark = text.find('\x1a');
  if (mark != std::string::npos && text.find_first_not_of("\x1a\r\n", mark) == std::string::npos) {
    text.resize(mark);
  }
  std::erase(text, '\x1a');
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      result += '\n';
    } else {
      result += text[i];
    }
  }
  return result;
}

void CheckLines(const std::string& bytes) {
  TextReader reader(bytes);
  std::string joined;
  while (!reader.AtEnd()) {
    const std::string line = reader.ReadLine();
    FUZZ_REQUIRE(line.find_first_of("\r\n") == std::string::npos);
    joined += line + '\n';
  }
  const std::string expected = WithLfLineEnds(bytes);
  // The last line need not have its line end.
  FUZZ_REQUIRE(joined == expected || joined == expected + '\n');
}

void CheckItems(const std::string& bytes) {
  TextReader reader(bytes);
  std::size_t items = 0;
  try {
    for (;;) {
      const std::string item = reader.ReadItem();
      FUZZ_REQUIRE(item.find_first_of("\r\n") == std::string::npos);
      FUZZ_REQUIRE(++items <= bytes.size());
    }
  } catch (const Failure& failure) {
    FUZZ_REQUIRE(failure.ErrorNumber() == error::kInputPastEnd);
  }
}

}  // namespace
}  // namespace pawnloft

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  pawnloft::CheckLines(bytes);
  pawnloft::CheckItems(bytes);
  return 0;
}
