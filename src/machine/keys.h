// The keys as the program reads them (Console::WaitKey and PollKey): an
// ordinary key is one character, an extended key two characters, code 0
// and then the key's PC scan code.
#pragma once

#include <string>

namespace lexipond::keys {

// Ordinary keys by their codes.
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
inline constexpr char kEnter = 13;
inline constexpr char kEscape = 27;

// Scan codes of the extended keys.
inline constexpr int kF1 = 59;  // F1 to F10 are 59 to 68
inline constexpr int kF10 = 68;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPageUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPageDown = 81;
inline constexpr int kInsert = 82;
inline constexpr int kDelete = 83;
inline constexpr int kCtrlPageDown = 118;
inline constexpr int kCtrlPageUp = 132;
inline constexpr int kAltP = 25;

// An extended key as the program reads it: code 0, then the scan code.
inline std::string ExtendedKey(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

}  // namespace lexipond::keys
