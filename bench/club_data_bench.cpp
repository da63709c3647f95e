// Loading and saving a club of 500 members against reading and writing the
// same bytes with bare system calls.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "club/club_data_file.h"
#include "comparison.h"
#include "support/bench_club.h"

namespace pawnloft::bench {
namespace {

constexpr int kMembers = MemberCapacity;
constexpr char kFileOnDisk[] = "club/pawnloft.dat";
// The club file: its name, date and count, then each member's texts followed
// by the member's numbers.
constexpr std::size_t kHeadLines = 3;
constexpr std::size_t kLinesPerMember = 10;
constexpr std::size_t kTextsPerMember = 4;
constexpr std::size_t kLinesInFile = kHeadLines + kLinesPerMember * kMembers;

// One club on disk for all these benchmarks.
struct SavedClub {
  SavedClub() {
    FillClub(local.program, kMembers);
    SaveClubData(local.program, kClubDirectory);
    bytes = local.files.ReadFile(kFileOnDisk);
  }

  ScratchDirectory& scratch = SharedScratchDirectory();
  LocalProgram local;
  std::string bytes;
};

SavedClub& Club() {
  static SavedClub club;
  return club;
}

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

void CountBytes(benchmark::State& state, const SavedClub& club) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(club.bytes.size()));
}

// Hands every line of `bytes` to `each` without its CR LF, found as a bare
// loader would: one search for each line end.
template <typename Each>
void ForEachLine(const std::string& bytes, Each&& each) {
  for (std::size_t start = 0, end = bytes.find('\n'); end != std::string::npos;
       start = end + 1, end = bytes.find('\n', start)) {
    each(std::string_view(bytes.data() + start, end - start - 1));
  }
}

void LoadClubData(benchmark::State& state) {
  SavedClub& club = Club();
  for (auto _ : state) {
    pawnloft::LoadClubData(club.local.program, kClubDirectory);
    benchmark::DoNotOptimize(club.local.program.ClubInfo.memberCount);
  }
  CountBytes(state, club);
}
BENCHMARK(LoadClubData);

void ReadRawBytes(benchmark::State& state) {
  SavedClub& club = Club();
  for (auto _ : state) benchmark::DoNotOptimize(ReadRawFile(kFileOnDisk));
  CountBytes(state, club);
}
BENCHMARK(ReadRawBytes);

// The least a loader must do beyond the read: find every line.
void ReadRawAndSplitLines(benchmark::State& state) {
  SavedClub& club = Club();
  for (auto _ : state) {
    const std::string bytes = ReadRawFile(kFileOnDisk);
    std::size_t lines = 0;
    ForEachLine(bytes, [&lines](std::string_view) { ++lines; });
    Check(lines == kLinesInFile, "line count");
  }
  CountBytes(state, club);
}
BENCHMARK(ReadRawAndSplitLines);

// What is left of a load without checking or converting anything: every
// line found and kept as a text, into slots that already hold texts (as the
// member table does from the second load on).
void ReadRawAndKeepLines(benchmark::State& state) {
  SavedClub& club = Club();
  std::vector<std::string> kept(kLinesInFile);
  for (auto _ : state) {
    const std::string bytes = ReadRawFile(kFileOnDisk);
    std::size_t line = 0;
    ForEachLine(bytes, [&](std::string_view text) { kept[line++].assign(text); });
    Check(line == kept.size(), "line count");
  }
  CountBytes(state, club);
}
BENCHMARK(ReadRawAndKeepLines);

// The least a loader that fills the table must do: the lines kept as above,
// and every number line converted by the C++ library, with nothing checked
// beyond the conversion itself.
void ReadRawAndConvertLines(benchmark::State& state) {
  SavedClub& club = Club();
  // The count is the one number line among the head lines.
  std::vector<std::string> texts(kHeadLines - 1 + kTextsPerMember * kMembers);
  std::vector<float> numbers(1 + (kLinesPerMember - kTextsPerMember) * kMembers);
  for (auto _ : state) {
    const std::string bytes = ReadRawFile(kFileOnDisk);
    std::size_t line = 0;
    std::size_t text = 0;
    std::size_t number = 0;
    ForEachLine(bytes, [&](std::string_view content) {
      const bool isText = line < kHeadLines ? line < kHeadLines - 1
                                            : (line - kHeadLines) % kLinesPerMember < kTextsPerMember;
      ++line;
      if (isText) {
        texts[text++].assign(content);
        return;
      }
      // The library does not skip the blank before a number.
      if (content.starts_with(' ')) content.remove_prefix(1);
      Check(std::from_chars(content.data(), content.data() + content.size(), numbers[number++]).ec == std::errc(),
            "number");
    });
    Check(text == texts.size() && number == numbers.size(), "line count");
  }
  CountBytes(state, club);
}
BENCHMARK(ReadRawAndConvertLines);

void SaveClubData(benchmark::State& state) {
  SavedClub& club = Club();
  SettleDisk();
  for (auto _ : state) pawnloft::SaveClubData(club.local.program, kClubDirectory);
  CountBytes(state, club);
}
BENCHMARK(SaveClubData);

void WriteRaw(const std::string& path, const std::string& bytes, bool durable) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  Check(fd >= 0, "open");
  Check(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "write");
  if (durable) Check(::fsync(fd) == 0, "fsync");
  ::close(fd);
}

// The bare write of the bytes in place: what a save costs without any care
// for a crash half-way.
void WriteRawBytes(benchmark::State& state) {
  SavedClub& club = Club();
  SettleDisk();
  for (auto _ : state) WriteRaw(kFileOnDisk, club.bytes, false);
  CountBytes(state, club);
}
BENCHMARK(WriteRawBytes);

// The bare form of a safe replacement: a new file beside the old one, synced,
// renamed over it, and the directory synced.
void ReplaceRawBytes(benchmark::State& state) {
  SavedClub& club = Club();
  SettleDisk();
  for (auto _ : state) {
    WriteRaw("club/raw.tmp", club.bytes, true);
    Check(::rename("club/raw.tmp", kFileOnDisk) == 0, "rename");
    const int directory = ::open("club", O_RDONLY | O_DIRECTORY);
    Check(directory >= 0 && ::fsync(directory) == 0, "fsync of the directory");
    ::close(directory);
  }
  CountBytes(state, club);
}
BENCHMARK(ReplaceRawBytes);

const bool registered = Compare({"club data load", "LoadClubData", "ReadRawBytes", 2.0}) &&
                        Compare({"club data load (line split)", "LoadClubData", "ReadRawAndSplitLines", 0}) &&
                        Compare({"club data load (lines kept)", "LoadClubData", "ReadRawAndKeepLines", 0}) &&
                        Compare({"club data load (lines converted)", "LoadClubData", "ReadRawAndConvertLines", 0}) &&
                        Compare({"club data save (safe)", "SaveClubData", "ReplaceRawBytes", 2.0}) &&
                        Compare({"club data save (bare write)", "SaveClubData", "WriteRawBytes", 0});

}  // namespace
}  // namespace pawnloft::bench
