#include "platform/key_decoder.h"

#include <charconv>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

#include "core/cp437.h"
#include "core/keys.h"
#include "core/utf8.h"

namespace pawnloft::platform {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
// Longer than any key's sequence; the bytes beyond it are consumed unseen.
constexpr std::size_t kLongestSequence = 32;

// F1-F12 of the PC keyboard, by number: scan codes 59-68, then 133 and 134.
std::string FunctionKey(int number) {
  return keys::Extended(static_cast<char>(number <= 10 ? 58 + number : 122 + number));
}

// Alt with a letter, a digit, "-" or "=" is an extended key of the PC
// keyboard, named by the scan code of the key held with Alt; empty for other
// characters.
std::string AltKey(std::uint8_t character) {
  constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  constexpr int kRowScanCodes[] = {16, 30, 44};
  constexpr std::string_view kTopRow = "1234567890-=";
  const char lower = static_cast<char>(character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character);
  for (std::size_t row = 0; row < std::size(kRows); ++row) {
    const auto at = kRows[row].find(lower);
    if (at != std::string_view::npos) {
      return keys::Extended(static_cast<char>(kRowScanCodes[row] + static_cast<int>(at)));
    }
  }
  const auto at = kTopRow.find(static_cast<char>(character));
  return at == std::string_view::npos ? "" : keys::Extended(static_cast<char>(120 + at));
}

// The key of the numeric keypad in application mode ("SS3 final"), as the PC
// keypad types it; empty for a final of no keypad key.
std::string KeypadKey(char final) {
  if (final >= 'p' && final <= 'y') return std::string(1, static_cast<char>('0' + (final - 'p')));
  constexpr std::string_view kFinals = "jklmnoX";
  constexpr std::string_view kCharacters = "*+,-./=";
  if (final == 'M') return keys::kEnter;
  const auto at = kFinals.find(final);
  return at == std::string_view::npos ? "" : std::string(1, kCharacters[at]);
}

// The key of the PC keyboard for "CSI n ~", by n (1 and 4 as most terminals
// send Home and End, 7 and 8 as rxvt does).  The function keys leave out 16
// and 22: 11-15 are F1-F5, 17-21 F6-F10, 23 and 24 F11 and F12.
std::string TildeKey(int number) {
  if (number >= 11 && number <= 15) return FunctionKey(number - 10);
  if (number >= 17 && number <= 21) return FunctionKey(number - 11);
  if (number == 23 || number == 24) return FunctionKey(number - 12);
  switch (number) {
    case 1:
    case 7:
      return keys::kHome;
    case 2:
      return keys::kInsert;
    case 3:
      return keys::kDelete;
    case 4:
    case 8:
      return keys::kEnd;
    case 5:
      return keys::kPageUp;
    case 6:
      return keys::kPageDown;
    default:
      return "";
  }
}

// The key of a complete "ESC [ ... final" or "ESC O ... final"; empty for a
// sequence that is no key of ours.  Modifiers (the numbers after the first)
// are ignored, so Ctrl+Up is Up and Shift+F1 ("CSI 1;2P") is F1.
std::string KnownKey(const std::string& sequence) {
  const bool csi = sequence[1] == '[';
  const char final = sequence.back();
  const std::string_view parameters(sequence.data() + 2, sequence.size() - 3);
  if (parameters.find_first_not_of("0123456789;") != std::string_view::npos) return "";
  int first = 0;
  std::from_chars(parameters.data(), parameters.data() + parameters.size(), first);
  switch (final) {
    case 'A':
      return keys::kUp;
    case 'B':
      return keys::kDown;
    case 'C':
      return keys::kRight;
    case 'D':
      return keys::kLeft;
    case 'H':
      return keys::kHome;
    case 'F':
      return keys::kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return FunctionKey(final - 'P' + 1);
    case 'Z':
      return csi ? keys::kShiftTab : "";
    case '~':
      return csi ? TildeKey(first) : "";
    default:
      return csi ? "" : KeypadKey(final);
  }
}

}  // namespace

Milliseconds EscapeDelayFrom(const char* setting) {
  if (setting == nullptr) return kDefaultEscapeDelay;
  const char* end = setting + std::strlen(setting);
  int value = -1;
  const auto [stop, error] = std::from_chars(setting, end, value);
  if (error != std::errc() || stop != end || value < 0 || value > 10000) return kDefaultEscapeDelay;
  return Milliseconds(value);
}

std::vector<std::string> KeyDecoder::Feed(std::string_view bytes, Milliseconds sincePrevious) {
  std::vector<std::string> keys;
  if (!bytes.empty() && sincePrevious > escapeDelay_) {
    keys = Expire();
    afterCarriageReturn_ = false;
  }
  for (const char byte : bytes) Step(static_cast<std::uint8_t>(byte), keys);
  return keys;
}

std::vector<std::string> KeyDecoder::Expire() {
  std::vector<std::string> keys;
  if (state_ == State::kEscape) keys.push_back(keys::kEscape);
  state_ = State::kGround;
  sequence_.clear();
  return keys;
}

void KeyDecoder::Step(std::uint8_t byte, std::vector<std::string>& keys) {
  const bool afterCarriageReturn = std::exchange(afterCarriageReturn_, false);
  switch (state_) {
    case State::kGround:
      break;
    case State::kEscape:
      if (byte == '[' || byte == 'O') {
        sequence_ += static_cast<char>(byte);
        state_ = State::kSequence;
        return;
      }
      state_ = State::kGround;
      if (std::string alt = AltKey(byte); !alt.empty()) {
        keys.push_back(std::move(alt));
        return;
      }
      // Esc followed at once by something else (Esc Esc, say): the Esc is a
      // key of its own and the byte starts afresh.
      keys.push_back(keys::kEscape);
      break;
    case State::kMouseReport:
      // Button and position, a byte each, after "ESC [ M".
      if (--mouseBytesLeft_ == 0) state_ = State::kGround;
      return;
    case State::kLinuxFunctionKey:
      // ESC [ [ and one letter: F1-F5 of the Linux console are A-E.
      if (byte >= 'A' && byte <= 'E') keys.push_back(FunctionKey(byte - 'A' + 1));
      state_ = State::kGround;
      sequence_.clear();
      return;
    case State::kSequence:
      if (byte == '[' && sequence_ == "\x1b[") {
        state_ = State::kLinuxFunctionKey;
        return;
      }
      if (byte >= 0x20 && byte <= 0x7E) {
        if (sequence_.size() < kLongestSequence) sequence_ += static_cast<char>(byte);
        else sequenceTooLong_ = true;
        if (byte >= 0x40) FinishSequence(keys);
        return;
      }
      // A control character or a non-ASCII byte breaks the sequence off.
      state_ = State::kGround;
      sequence_.clear();
      break;
  }
  Ground(byte, afterCarriageReturn, keys);
}

// Takes the bytes of a UTF-8 character; false for a byte that is no part of
// one (ASCII, also when it cuts a character short).
bool KeyDecoder::Character(std::uint8_t byte, std::vector<std::string>& keys) {
  if (!character_.empty() && !IsUtf8Continuation(byte)) character_.clear();
  if (character_.empty()) {
    if (byte < 0x80) return false;
    // A byte that begins no character is dropped.
    if (Utf8Length(byte) > 1) character_ += static_cast<char>(byte);
    return true;
  }
  character_ += static_cast<char>(byte);
  if (character_.size() < static_cast<std::size_t>(Utf8Length(static_cast<std::uint8_t>(character_[0])))) {
    return true;
  }
  // A character without a CP437 code cannot be typed into the program.
  const auto codePoint = DecodeUtf8(character_);
  const auto code = codePoint ? UnicodeToCp437(*codePoint) : std::nullopt;
  if (code) keys.emplace_back(1, static_cast<char>(*code));
  character_.clear();
  return true;
}

void KeyDecoder::Ground(std::uint8_t byte, bool afterCarriageReturn, std::vector<std::string>& keys) {
  if (Character(byte, keys)) return;
  switch (byte) {
    case kEsc:
      state_ = State::kEscape;
      sequence_.assign(1, static_cast<char>(kEsc));
      sequenceTooLong_ = false;
      return;
    case '\r':
      afterCarriageReturn_ = true;
      keys.push_back(keys::kEnter);
      return;
    case '\n':
      if (!afterCarriageReturn) keys.push_back(keys::kEnter);
      return;
    case 0x7F:
    case '\b':
      keys.push_back(keys::kBackspace);
      return;
    case 0:
      // Ctrl+Space; a lone NUL would read as half an extended key.
      return;
    default:
      keys.emplace_back(1, static_cast<char>(byte));
  }
}

void KeyDecoder::FinishSequence(std::vector<std::string>& keys) {
  if (sequence_ == "\x1b[M") {
    // A mouse report that tracking left on in the terminal sends: no key.
    state_ = State::kMouseReport;
    mouseBytesLeft_ = 3;
    sequence_.clear();
    return;
  }
  if (!sequenceTooLong_) {
    const std::string key = KnownKey(sequence_);
    if (!key.empty()) keys.push_back(key);
  }
  state_ = State::kGround;
  sequence_.clear();
}

}  // namespace pawnloft::platform
