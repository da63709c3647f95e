// The whole program on a stream of keys, on a copy of the sample club in a
// scratch directory of real files.  Every byte is one key: printable
// characters as typed (but for the path separators, so that no name typed can
// lead out of the scratch directory), Enter, Esc, Backspace and Tab as
// themselves, 0x80 to 0xBF the extended keys, 0xC0 and above the characters
// of the upper half of the code page.  No crash, no sanitizer report, no
// loop without end (the keys are bounded and run out), and nothing changed
// outside the scratch directory.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/pawnloft.h"
#include "core/keys.h"
#include "fuzz_check.h"
#include "support/local_program.h"
#include "support/temporary_directory.h"

namespace pawnloft {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxKeys = 4000;
constexpr char kUntouched[] = "untouched.txt";
constexpr char kUntouchedBytes[] = "this file stays as it is\n";

// root/untouched.txt and root/area/work, the current directory while the
// program runs; names typed can reach "work" and, by "..", "area", never the
// root.  The fuzzer's own directory is current again between runs, for the
// corpus it reads by relative names.
struct ScratchArea {
  ScratchArea() : home(fs::current_path()) {
    // Read once and written with streams, which go on after the signal the
    // fuzzer's time-out sends now and then.
    for (const fs::directory_entry& entry : fs::directory_iterator(PAWNLOFT_SAMPLE_CLUB)) {
      std::ifstream file(entry.path(), std::ios::binary);
      sample[entry.path().filename()] = {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    std::ofstream(root / kUntouched, std::ios::binary) << kUntouchedBytes;
  }

  // A fresh copy of the sample club in work/club, and nothing else in area.
  void Reset() const {
    fs::remove_all(area);
    fs::create_directories(work / "club");
    for (const auto& [name, bytes] : sample) std::ofstream(work / "club" / name, std::ios::binary) << bytes;
    fs::current_path(work);
  }

  void CheckOutsideUnchanged() const {
    fs::current_path(home);
    FUZZ_REQUIRE((root.Entries() == std::vector<std::string>{"area", kUntouched}));
    std::ifstream file(root / kUntouched, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    FUZZ_REQUIRE(bytes == kUntouchedBytes);
  }

  std::map<std::string, std::string> sample;  // the sample club's files by name
  fs::path home;
  testing_support::TemporaryDirectory root;
  fs::path area = root.Path() / "area";
  fs::path work = area / "work";
};

const std::array<std::string, 11> kExtendedKeys = {keys::kUp,     keys::kDown,     keys::kLeft,   keys::kRight,
                                                   keys::kHome,   keys::kEnd,      keys::kPageUp, keys::kPageDown,
                                                   keys::kInsert, keys::kDelete,   keys::kShiftTab};

void TypeKeys(platform::ScriptedConsole& console, const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size && i < kMaxKeys; ++i) {
    const std::uint8_t byte = data[i];
    if (byte == '/' || byte == '\\' || byte == 0) continue;
    if (byte >= 0x80 && byte < 0xC0) {
      console.Press(kExtendedKeys[(byte - 0x80u) % kExtendedKeys.size()]);
    } else {
      console.Press(std::string(1, static_cast<char>(byte)));
    }
  }
}

}  // namespace
}  // namespace pawnloft

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pawnloft;
  static const ScratchArea scratch;
  scratch.Reset();
  {
    testing_support::LocalProgram local;
    TypeKeys(local.console, data, size);
    try {
      RunPawnloft(local.program, "club/");
    } catch (const platform::ScriptEnded&) {
      // The keys ran out before the exit was confirmed.
    }
  }
  scratch.CheckOutsideUnchanged();
  return 0;
}
