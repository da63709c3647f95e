#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/keys.h"

namespace pawnloft::platform {
namespace {

using Keys = std::vector<std::string>;

constexpr Milliseconds kDelay{100};
constexpr Milliseconds kAtOnce{0};
constexpr Milliseconds kLater{500};

// The extended key with this PC scan code.
std::string ScanCode(int code) { return keys::Extended(static_cast<char>(code)); }

// Every byte of `bytes` in one read, then the escape delay passes.
Keys Decode(std::string_view bytes) {
  KeyDecoder decoder(kDelay);
  Keys keys = decoder.Feed(bytes, kLater);
  for (std::string& key : decoder.Expire()) keys.push_back(std::move(key));
  return keys;
}

TEST(KeyDecoder, TerminalSequencesBecomePcKeys) {
  struct Case {
    std::string bytes;
    Keys keys;
  };
  const Case cases[] = {
      {"\x1b[A", {keys::kUp}},
      {"\x1b[B", {keys::kDown}},
      {"\x1b[C", {keys::kRight}},
      {"\x1b[D", {keys::kLeft}},
      {"\x1bOA", {keys::kUp}},
      {"\x1bOB", {keys::kDown}},
      {"\x1bOC", {keys::kRight}},
      {"\x1bOD", {keys::kLeft}},
      {"\x1b[1;5A", {keys::kUp}},  // Ctrl+Up
      {"\x1b[H", {keys::kHome}},
      {"\x1b[F", {keys::kEnd}},
      {"\x1bOH", {keys::kHome}},
      {"\x1bOF", {keys::kEnd}},
      {"\x1b[1~", {keys::kHome}},
      {"\x1b[4~", {keys::kEnd}},
      {"\x1b[7~", {keys::kHome}},
      {"\x1b[8~", {keys::kEnd}},
      {"\x1b[5~", {keys::kPageUp}},
      {"\x1b[6~", {keys::kPageDown}},
      {"\x1b[2~", {keys::kInsert}},
      {"\x1b[3~", {keys::kDelete}},
      {"\x1b[Z", {keys::kShiftTab}},
      {"\t", {keys::kTab}},
      {std::string("\b"), {keys::kBackspace}},
      {"\x7f", {keys::kBackspace}},
      {"\r", {keys::kEnter}},
      {"\n", {keys::kEnter}},
      {"\r\n", {keys::kEnter}},
      {"\r\r", {keys::kEnter, keys::kEnter}},
      {"\n\n", {keys::kEnter, keys::kEnter}},
      {"aZ9 ", {"a", "Z", "9", " "}},
      {"\x1b", {keys::kEscape}},
      {"\x1b\x1b", {keys::kEscape, keys::kEscape}},
      // Alt with a key of the PC's letter and digit rows is the extended
      // key of its scan code; with another key the Esc stays a key.
      {"\033q\033p\033a\033l\033z\033m",
       {ScanCode(16), ScanCode(25), ScanCode(30), ScanCode(38), ScanCode(44), ScanCode(50)}},
      {"\x1bX", {ScanCode(45)}},  // Alt+Shift+x
      {"\0331\0330\033-\033=", {ScanCode(120), ScanCode(129), ScanCode(130), ScanCode(131)}},
      {"\x1b,", {keys::kEscape, ","}},
      {"\x1b\r", {keys::kEscape, keys::kEnter}},
      // A control character breaks a sequence off and counts as itself.
      {"\x1b[\r", {keys::kEnter}},
      {"\x1b[\r\n", {keys::kEnter}},
      // The numeric keypad in application mode types as it does in numeric
      // mode.
      {"\x1bOp\x1bOq\x1bOy\x1bOn\x1bOM", {"0", "1", "9", ".", keys::kEnter}},
      {"\x1bOk\x1bOm\x1bOj\x1bOo\x1bOX\x1bOl", {"+", "-", "*", "/", "=", ","}},
      // Mouse reports are no keys, whatever bytes they carry.
      {"\x1b[M 5*a", {"a"}},
      {"\x1b[M\xff\x1b\ra", {"a"}},
      {"\x1b[<0;5;6Ma", {"a"}},
      // F1-F12 in the forms of xterm, the VT220 and the Linux console, with
      // a modifier or without.
      {"\x1bOP\x1bOQ\x1bOR\x1bOS", {ScanCode(59), ScanCode(60), ScanCode(61), ScanCode(62)}},
      {"\x1b[P\x1b[Q\x1b[R\x1b[S", {ScanCode(59), ScanCode(60), ScanCode(61), ScanCode(62)}},
      {"\x1b[1;2P\x1b[1;5S", {ScanCode(59), ScanCode(62)}},  // Shift+F1, Ctrl+F4
      {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
       {ScanCode(59), ScanCode(60), ScanCode(61), ScanCode(62), ScanCode(63)}},
      {"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       {ScanCode(64), ScanCode(65), ScanCode(66), ScanCode(67), ScanCode(68)}},
      {"\x1b[23~\x1b[24~", {ScanCode(133), ScanCode(134)}},
      {"\x1b[15;2~", {ScanCode(63)}},  // Shift+F5
      {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {ScanCode(59), ScanCode(60), ScanCode(61), ScanCode(62), ScanCode(63)}},
      // Sequences of no key of ours are swallowed whole.
      {"\x1b[16~", {}},
      {"\x1b[25~", {}},  // F13
      {"\x1b[[F", {}},
      {"\x1b[200~", {}},
      {"\x1b[" + std::string(40, '1') + "A", {}},
      {"\x1b[1;2Zq", {keys::kShiftTab, "q"}},
      {std::string(1, '\0') + "x", {"x"}},  // Ctrl+Space is no key
      {"\x1b[A\x1b[B", {keys::kUp, keys::kDown}},
      // UTF-8 characters become CP437 codes.
      {"\xc3\xa9", {"\x82"}},                    // é
      {"\xc3\x9c" "ber", {"\x9a", "b", "e", "r"}},  // Über
      {"\xe2\x95\x94", {"\xc9"}},                // ╔
      {"\xe2\x82\xac", {}},                      // € has no code
      {"\xf0\x9f\x98\x80" "a", {"a"}},           // nor has a character of four bytes
      {"\xed\xa0\x80" "a", {"a"}},               // a surrogate's encoding is no character
      {"\xc3x", {"x"}},                          // a character cut short
      {"\x80\xff" "a", {"a"}},                   // bytes that begin no character
      {"\xc0\xa1", {}},                          // an over-long form
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.keys) << ::testing::PrintToString(c.bytes);
}

TEST(KeyDecoder, ALoneEscIsAKeyOnlyWhenTheDelayHasPassed) {
  KeyDecoder decoder(kDelay);
  EXPECT_EQ(decoder.Feed("\x1b", kLater), Keys{});
  EXPECT_TRUE(decoder.Pending());
  EXPECT_EQ(decoder.Expire(), Keys{keys::kEscape});
  EXPECT_FALSE(decoder.Pending());
  EXPECT_EQ(decoder.Expire(), Keys{});
}

TEST(KeyDecoder, SequencesSplitAcrossReadsAreJoinedWithinTheDelay) {
  struct Case {
    std::vector<std::string> reads;  // each read arrives at once after the one before
    Keys keys;
  };
  const Case cases[] = {
      {{"\x1b", "[A"}, {keys::kUp}},
      {{"\x1b", "[", "A"}, {keys::kUp}},
      {{"\x1b[", "5", "~"}, {keys::kPageUp}},
      {{"\x1bO", "H"}, {keys::kHome}},
      {{"\x1b[", "[", "E"}, {ScanCode(63)}},
      {{"\xe2", "\x95", "\x94"}, {"\xc9"}},
      {{"\xf0\x9f", "\x98", "\x80" "a"}, {"a"}},
      {{"\r", "\n"}, {keys::kEnter}},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder(kDelay);
    Keys keys;
    for (const std::string& read : c.reads) {
      for (std::string& key : decoder.Feed(read, kAtOnce)) keys.push_back(std::move(key));
    }
    EXPECT_EQ(keys, c.keys) << ::testing::PrintToString(c.reads);
    EXPECT_FALSE(decoder.Pending());
  }
}

TEST(KeyDecoder, BytesLaterThanTheDelayStartAfresh) {
  KeyDecoder decoder(kDelay);
  EXPECT_EQ(decoder.Feed("\x1b", kLater), Keys{});
  // The caller missed the delay: the Esc counts as typed, then "[A" as keys.
  EXPECT_EQ(decoder.Feed("[A", kDelay + Milliseconds(1)), (Keys{keys::kEscape, "[", "A"}));

  // A character held up half way waits for its other half, without a delay:
  // its bytes can be taken for nothing else.
  EXPECT_EQ(decoder.Feed("\xc3", kLater), Keys{});
  EXPECT_FALSE(decoder.Pending());
  EXPECT_EQ(decoder.Feed("\xa9", kLater), Keys{"\x82"});  // é

  EXPECT_EQ(decoder.Feed("\r", kLater), Keys{keys::kEnter});
  EXPECT_EQ(decoder.Feed("\n", kLater), Keys{keys::kEnter});  // a separate Ctrl+J
}

TEST(KeyDecoder, EscapeDelayComesFromTheSetting) {
  struct Case {
    const char* setting;
    Milliseconds delay;
  };
  const Case cases[] = {
      {nullptr, kDefaultEscapeDelay}, {"25", Milliseconds(25)}, {"0", Milliseconds(0)},
      {"10000", Milliseconds(10000)}, {"10001", kDefaultEscapeDelay}, {"-5", kDefaultEscapeDelay},
      {"", kDefaultEscapeDelay},      {"12ms", kDefaultEscapeDelay},  {"fast", kDefaultEscapeDelay},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeDelayFrom(c.setting), c.delay) << (c.setting ? c.setting : "unset");
  }
}

}  // namespace
}  // namespace pawnloft::platform
