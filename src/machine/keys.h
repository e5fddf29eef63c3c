// The keys as the program reads them (Console::WaitKey and PollKey): an
// ordinary key is one character, an extended key two characters, code 0
// and then the key's PC scan code. Every key code of the program is named
// here.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace lexipond::keys {

// Ordinary keys by their codes.
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
inline constexpr char kEnter = 13;
inline constexpr char kEscape = 27;

// Scan codes of the extended keys.
inline constexpr int kShiftTab = 15;
inline constexpr int kF1 = 59;  // F1 to F10 are 59 to 68
inline constexpr int kF10 = 68;
inline constexpr int kF11 = 133;
inline constexpr int kF12 = 134;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPageUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kKeypadCentre = 76;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPageDown = 81;
inline constexpr int kInsert = 82;
inline constexpr int kDelete = 83;
inline constexpr int kCtrlLeft = 115;
inline constexpr int kCtrlRight = 116;
inline constexpr int kCtrlEnd = 117;
inline constexpr int kCtrlPageDown = 118;
inline constexpr int kCtrlHome = 119;
inline constexpr int kCtrlPageUp = 132;
inline constexpr int kCtrlUp = 141;
inline constexpr int kCtrlDown = 145;

// Scan codes of Alt with the letters A-Z: the keyboard's rows, Q-P 16-25,
// A-L 30-38, Z-M 44-50.
inline constexpr std::array<int, 26> kAltLetters = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A-M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N-Z
};
inline constexpr int kAltP = kAltLetters['P' - 'A'];

// An extended key as the program reads it: code 0, then the scan code.
inline std::string ExtendedKey(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// Whether a key is an extended key; ScanCode gives its scan code.
inline bool IsExtendedKey(std::string_view key) { return key.size() == 2 && key[0] == '\0'; }
inline int ScanCode(std::string_view key) { return static_cast<unsigned char>(key[1]); }

}  // namespace lexipond::keys
