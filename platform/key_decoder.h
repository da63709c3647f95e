// Turns the bytes a terminal sends for keys into the program's key texts
// (core/keys.h).  Pure: the time between bytes is a parameter, and the caller
// says when the escape delay has passed without another byte.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pawnloft::platform {

using Milliseconds = std::chrono::milliseconds;

inline constexpr Milliseconds kDefaultEscapeDelay{50};

// The escape delay named by ESCDELAY (milliseconds); the default when it is
// unset or not a number from 0 to 10000.
Milliseconds EscapeDelayFrom(const char* setting);

class KeyDecoder {
 public:
  explicit KeyDecoder(Milliseconds escapeDelay = kDefaultEscapeDelay) : escapeDelay_(escapeDelay) {}

  // `bytes` arrived together, `sincePrevious` after the byte before them; the
  // keys they complete.  When the first of them came later than the escape
  // delay, what was pending has expired first (see Expire).
  std::vector<std::string> Feed(std::string_view bytes, Milliseconds sincePrevious);

  // The escape delay passed without another byte: a lone Esc is the Esc key;
  // an unfinished sequence is dropped.  An unfinished character waits on for
  // the rest of its bytes, which a slow link may hold up longer.
  std::vector<std::string> Expire();

  // Drops a key half read, as when the terminal is handed over.
  void Forget() { *this = KeyDecoder(escapeDelay_); }

  // Part of a key sequence is waiting for more bytes (the caller waits at
  // most the escape delay for them, then calls Expire).
  bool Pending() const { return state_ != State::kGround; }
  Milliseconds EscapeDelay() const { return escapeDelay_; }

 private:
  enum class State { kGround, kEscape, kSequence, kLinuxFunctionKey, kMouseReport };

  void Step(std::uint8_t byte, std::vector<std::string>& keys);
  void Ground(std::uint8_t byte, bool afterCarriageReturn, std::vector<std::string>& keys);
  bool Character(std::uint8_t byte, std::vector<std::string>& keys);
  void FinishSequence(std::vector<std::string>& keys);

  Milliseconds escapeDelay_;
  State state_ = State::kGround;
  std::string sequence_;  // from the ESC on
  bool sequenceTooLong_ = false;
  int mouseBytesLeft_ = 0;  // of a mouse report, still to be passed over
  std::string character_;  // the bytes so far of a UTF-8 character
  bool afterCarriageReturn_ = false;
};

}  // namespace pawnloft::platform
