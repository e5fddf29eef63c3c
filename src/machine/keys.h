// The keys as the program reads them (Console::WaitKey and PollKey): an
// ordinary key by its character code, or an extended key (on the PC, code 0
// and then a scan code) by its scan code. Every key code of the program is
// named here.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>

namespace lexipond {

// One key: an ordinary key's character code (a code page 437 byte), or an
// extended key's scan code, told apart by a flag.
class Key {
 public:
  // An ordinary key by its character code.
  constexpr explicit Key(char code) : code_(static_cast<std::uint8_t>(code)) {}
  // An extended key by its scan code.
  static constexpr Key Extended(int scanCode) { return Key(true, static_cast<std::uint8_t>(scanCode)); }

  constexpr bool IsExtended() const { return extended_; }
  // Whether this is the ordinary key of that character code.
  constexpr bool Is(char code) const { return !extended_ && code_ == static_cast<std::uint8_t>(code); }
  // The character code of an ordinary key.
  constexpr char Code() const { return static_cast<char>(code_); }
  // The scan code of an extended key.
  constexpr int ScanCode() const { return code_; }

  friend constexpr bool operator==(Key, Key) = default;

 private:
  constexpr Key(bool extended, std::uint8_t code) : extended_(extended), code_(code) {}

  bool extended_ = false;
  std::uint8_t code_ = 0;
};

// "code 97" for an ordinary key, "extended 72" for an extended one: for test
// failures.
std::ostream& operator<<(std::ostream& out, Key key);

}  // namespace lexipond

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

}  // namespace lexipond::keys
