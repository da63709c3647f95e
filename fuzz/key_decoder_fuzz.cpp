// The key decoder on any bytes from the terminal.  Every key is one character
// or one extended key; nothing is pending once the escape delay has passed;
// and bytes that arrive in pieces, each at once after the one before, give
// the same keys as all of them in one read.
// Input: the first byte sets where the bytes are cut into pieces.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/key_decoder.h"

namespace pawnloft::platform {
namespace {

constexpr Milliseconds kDelay{50};
constexpr Milliseconds kAtOnce{0};

using Keys = std::vector<std::string>;

void Append(Keys& keys, Keys more) {
  for (std::string& key : more) keys.push_back(std::move(key));
}

Keys DecodeInPieces(std::string_view bytes, std::uint8_t cuts) {
  KeyDecoder decoder(kDelay);
  Keys keys;
  std::size_t start = 0;
  for (std::size_t piece = 0; start < bytes.size(); ++piece) {
    const std::size_t length = 1 + ((cuts >> (piece % 8)) & 1U) * (piece % 5 + 1);
    Append(keys, decoder.Feed(bytes.substr(start, length), kAtOnce));
    start += length;
  }
  Append(keys, decoder.Expire());
  FUZZ_REQUIRE(!decoder.Pending());
  return keys;
}

bool IsKey(const std::string& key) {
  if (key.size() == 1) return key[0] != '\0';
  return key.size() == 2 && key[0] == '\0';
}

}  // namespace
}  // namespace pawnloft::platform

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pawnloft::platform;
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  KeyDecoder whole(kDelay);
  Keys keys = whole.Feed(bytes, kAtOnce);
  Append(keys, whole.Expire());
  FUZZ_REQUIRE(!whole.Pending());
  for (const std::string& key : keys) FUZZ_REQUIRE(IsKey(key));
  FUZZ_REQUIRE(DecodeInPieces(bytes, data[0]) == keys);
  return 0;
}
