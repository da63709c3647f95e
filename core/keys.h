// Keys as the program sees them: one character, or for an extended key the
// character with code 0 followed by the PC scan-code character.
#pragma once

#include <string>

namespace pawnloft::keys {

inline const std::string kEnter = "\r";
inline const std::string kBackspace = "\b";
inline const std::string kTab = "\t";
inline const std::string kEscape = "\x1b";

inline std::string Extended(char scanCode) { return std::string(1, '\0') + scanCode; }

inline const std::string kUp = Extended('H');
inline const std::string kDown = Extended('P');
inline const std::string kLeft = Extended('K');
inline const std::string kRight = Extended('M');
inline const std::string kHome = Extended('G');
inline const std::string kEnd = Extended('O');
inline const std::string kPageUp = Extended('I');
inline const std::string kPageDown = Extended('Q');
inline const std::string kInsert = Extended('R');
inline const std::string kDelete = Extended('S');
inline const std::string kShiftTab = Extended('\x0f');

inline bool IsExtended(const std::string& key) { return key.size() == 2 && key[0] == '\0'; }

}  // namespace pawnloft::keys
