// The club data loader on any file, and its recovery dialogue on any keys.
// Input: the first byte chooses; when it is odd the rest is the club data
// file, when it is even there is no club file and the rest are the keys
// typed into the recovery (a NUL byte and the byte after it make one
// extended key).  A club that loads must save and load again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "club/club_data_file.h"
#include "core/failure.h"
#include "core/text.h"
#include "fuzz_check.h"
#include "fuzz_program.h"

namespace pawnloft {
namespace {

void TypeKeys(platform::ScriptedConsole& console, std::string_view keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == '\0' && i + 1 < keys.size()) {
      console.Press(std::string(keys.substr(i++, 2)));
    } else {
      console.Press(std::string(1, keys[i]));
    }
  }
}

// True when the club loaded; a damaged file is refused with a failure.
bool Load(FuzzProgram& run) {
  try {
    LoadClubData(run.program, run.program.DataDirectory);
    return true;
  } catch (const Failure&) {
    return false;
  } catch (const platform::ScriptEnded&) {
    return false;
  }
}

std::string Saved(FuzzProgram& run) {
  SaveClubData(run.program, run.program.DataDirectory);
  return run.files.files.at(UpperCase(run.program.DataDirectory + "pawnloft.dat"));
}

void CheckSameClub(const Program& a, const Program& b) {
  FUZZ_REQUIRE(a.ClubInfo.name == b.ClubInfo.name);
  FUZZ_REQUIRE(a.ClubInfo.date == b.ClubInfo.date);
  FUZZ_REQUIRE(a.ClubInfo.memberCount == b.ClubInfo.memberCount);
  for (int i = 1; i <= a.ClubInfo.memberCount; ++i) FUZZ_REQUIRE(a.MemberTable[i].text == b.MemberTable[i].text);
}

}  // namespace
}  // namespace pawnloft

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pawnloft;
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);

  FuzzProgram first;
  if (data[0] % 2 == 1) {
    first.files.files["PAWNLOFT.DAT"] = std::string(rest);
  } else {
    TypeKeys(first.console, rest);
  }
  if (!Load(first)) return 0;
  FUZZ_REQUIRE(first.program.ClubInfo.memberCount >= 0 && first.program.ClubInfo.memberCount <= MemberCapacity);

  // The first save may round numbers to 7 digits; from then on the file is
  // a fixed point.
  const std::string saved = Saved(first);
  FuzzProgram second;
  second.program.DataDirectory = first.program.DataDirectory;
  second.files.files[UpperCase(second.program.DataDirectory + "PAWNLOFT.DAT")] = saved;
  FUZZ_REQUIRE(Load(second));
  CheckSameClub(first.program, second.program);
  FUZZ_REQUIRE(Saved(second) == saved);
  return 0;
}
