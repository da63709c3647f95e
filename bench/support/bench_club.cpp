/*
 * Supplies what a benchmark runs against: a temporary current directory, a made-up club, a raw
 * file read, a disk flush and a process's peak memory. Constructing the scratch directory moves
 * the whole process into it, so relative paths resolve there while it lives. Member data is
 * computed from the member number alone, so the same count gives the same club on each run.
 */
#include "support/bench_club.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace pawnloft::bench {
namespace {

// Three digits of `number`, with leading zeros.
std::string Digits(int number) {
  // Adding 1000 guarantees four digits and substr drops the first: 7 gives "1007", then "007".
  // Higher digits are lost, so 1001 gives "001".
  const std::string text = std::to_string(1000 + number % 1000);
  return text.substr(1);
}

}  // namespace

std::string ReadRawFile(const char* path) {
  const int fd = ::open(path, O_RDONLY);
  struct stat status {};
  if (fd < 0 || ::fstat(fd, &status) != 0) throw std::runtime_error(std::string("cannot open ") + path);
  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  const ssize_t got = ::read(fd, bytes.data(), bytes.size());
  ::close(fd);
  // The single read must deliver the size fstat reported; a shorter count is a failure, not a
  // shorter result.
  if (got != status.st_size) throw std::runtime_error(std::string("cannot read ") + path);
  return bytes;
}

void SettleDisk() { ::sync(); }

ScratchDirectory::ScratchDirectory() : previous_(std::filesystem::current_path()) {
  std::filesystem::create_directory(Path() / kClubDirectoryOnDisk);
  std::filesystem::current_path(Path());
}

// This body runs before directory_ is destroyed, so the process has left the directory by then.
// The error_code overload reports a failed change without throwing.
ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

ScratchDirectory& SharedScratchDirectory() {
  static ScratchDirectory scratch;
  return scratch;
}

void FillClub(Program& p, int count) {
  constexpr std::array<std::string_view, 10> kSurnames = {"Adams", "Baker", "Clark", "Davis", "Evans",
                                                          "Ford",  "Green", "Hall",  "Irwin", "Jones"};
  constexpr std::array<std::string_view, 4> kFirstNames = {"Mary", "John", "Alexandra", "Bo"};
  p.ClubInfo.name = "Knight Riders Chess Club";
  p.ClubInfo.date = "12-01-2026";
  p.ClubInfo.memberCount = static_cast<std::int16_t>(count);
  for (int i = 1; i <= count; ++i) {
    Member& member = p.MemberTable[i];
    const auto index = static_cast<std::size_t>(i);
    // Member 12 becomes "Clark012, Mary" (12 % 10 = 2, 12 % 4 = 0). Stems stay distinct up to
    // member 1000; 1001 would repeat "Baker001".
    member.text[field::kName] =
        std::string(kSurnames[index % kSurnames.size()]) + Digits(i) + ", " + std::string(kFirstNames[index % 4]);
    member.text[field::kId] = "K" + Digits(i * 7) + Digits(i);
    member.text[field::kAddress] = std::to_string(10 + i) + " Elm Street, Apt. " + Digits(i);
    member.text[field::kCityState] = "Springfield, IL";
    member.number[field::kClubRating] = static_cast<float>(1000 + (i * 37) % 1400);
    member.number[field::kClubPoints] = static_cast<float>(i % 20) + 0.5f;
    member.number[field::kClubGames] = static_cast<float>(i % 40 + 1);
    member.number[field::kSpeedRating] = static_cast<float>(i % 3 == 0 ? 0 : 900 + (i * 53) % 1500);
    member.number[field::kSpeedPoints] = static_cast<float>(i % 7) * 0.25f;
    member.number[field::kSpeedGames] = static_cast<float>(i % 9);
  }
}

const char* ProgramPath() { return PAWNLOFT_EXECUTABLE; }

long PeakKiBOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    // The label is six characters long; strtol skips the blanks after it and stops before the
    // unit.
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

}  // namespace pawnloft::bench
