// The history-line reader on any file.  Every record it reads must be
// written and read back as the same record (the writer turns quotes inside
// texts into apostrophes), and a file it cannot read is refused with
// failure 62 (ends early) or 6 (a number beyond 16 bits).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/failure.h"
#include "fuzz_check.h"
#include "records/game_record.h"

namespace pawnloft {
namespace {

std::string AsWritten(std::string text) {
  std::replace(text.begin(), text.end(), '"', '\'');
  return text;
}

void CheckWrittenAndReadBack(const GameRecord& record) {
  TextReader reader(FormatGameRecord(record) + "\r\n");
  const GameRecord back = ReadGameRecord(reader);
  FUZZ_REQUIRE(reader.AtEnd());
  FUZZ_REQUIRE(back.date == AsWritten(record.date));
  FUZZ_REQUIRE(back.result == AsWritten(record.result));
  FUZZ_REQUIRE(back.type == AsWritten(record.type));
  FUZZ_REQUIRE(back.rating == record.rating);
  FUZZ_REQUIRE(back.opponent == AsWritten(record.opponent));
  FUZZ_REQUIRE(back.opponentRating == record.opponentRating);
  FUZZ_REQUIRE(back.points == record.points);
}

}  // namespace
}  // namespace pawnloft

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pawnloft;
  TextReader reader(std::string(reinterpret_cast<const char*>(data), size));
  while (!reader.AtEnd()) {
    GameRecord record;
    try {
      record = ReadGameRecord(reader);
    } catch (const Failure& failure) {
      FUZZ_REQUIRE(failure.ErrorNumber() == error::kInputPastEnd || failure.ErrorNumber() == error::kOverflow);
      return 0;
    }
    CheckWrittenAndReadBack(record);
  }
  return 0;
}
