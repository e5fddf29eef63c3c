#include "terminal/key_decoder.h"

#include <array>

#include "machine/cp437.h"
#include "machine/keys.h"

namespace lexipond {
namespace {

struct NamedKey {
  std::string_view name;
  int scanCode;
};

// Curses names of the keys the program knows, with their PC scan codes.
// The k...5 names are the terminal's Ctrl-modified keys, which curses
// defines from the terminal description under these extended names.
constexpr std::array<NamedKey, 36> kFunctionKeys = {{
    {"KEY_F(1)", 59},
    {"KEY_F(2)", 60},
    {"KEY_F(3)", 61},
    {"KEY_F(4)", 62},
    {"KEY_F(5)", 63},
    {"KEY_F(6)", 64},
    {"KEY_F(7)", 65},
    {"KEY_F(8)", 66},
    {"KEY_F(9)", 67},
    {"KEY_F(10)", 68},
    {"KEY_F(11)", 133},
    {"KEY_F(12)", 134},
    {"KEY_HOME", 71},
    {"KEY_UP", 72},
    {"KEY_PPAGE", 73},
    {"KEY_LEFT", 75},
    {"KEY_RIGHT", 77},
    {"KEY_END", 79},
    {"KEY_DOWN", 80},
    {"KEY_NPAGE", 81},
    {"KEY_IC", 82},
    {"KEY_DC", 83},
    {"KEY_BTAB", 15},
    // The keypad's corners, as some terminals send them.
    {"KEY_A1", 71},
    {"KEY_A3", 73},
    {"KEY_C1", 79},
    {"KEY_C3", 81},
    {"KEY_B2", 76},
    // Ctrl with the paging and cursor keys.
    {"kNXT5", 118},
    {"kPRV5", 132},
    {"kHOM5", 119},
    {"kEND5", 117},
    {"kLFT5", 115},
    {"kRIT5", 116},
    {"kUP5", 141},
    {"kDN5", 145},
}};

// Keys that arrive as characters or as curses codes with their own names.
constexpr std::array<std::pair<std::string_view, char>, 2> kNamedCharacters = {{
    {"KEY_ENTER", 13},
    {"KEY_BACKSPACE", 8},
}};

// PC scan codes of the letters A-Z (the keyboard's rows: Q-P 16-25,
// A-L 30-38, Z-M 44-50).
constexpr std::array<int, 26> kLetterScanCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A-M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N-Z
};

constexpr char32_t kEscape = 27;

}  // namespace

std::optional<std::string> DecodeKeyName(std::string_view name) {
  for (const auto& [keyName, code] : kNamedCharacters) {
    if (keyName == name) return std::string(1, code);
  }
  for (const auto& key : kFunctionKeys) {
    if (key.name == name) return keys::ExtendedKey(key.scanCode);
  }
  return std::nullopt;
}

std::optional<std::string> DecodeCharacter(char32_t ch) {
  switch (ch) {
    case '\r':
    case '\n':
      return std::string(1, '\r');
    case 8:
    case 127:
      return std::string(1, '\b');
    default:
      break;
  }
  // Ctrl-letters and the other control bytes pass as they are.
  if (ch < 127) return std::string(1, static_cast<char>(ch));
  // Beyond ASCII only the bytes 128-255 can be typed: a picture of a
  // control code (☺ for 1) is not a key.
  const auto code = UnicodeToCp437(ch);
  if (!code || *code < 128) return std::nullopt;
  return std::string(1, static_cast<char>(*code));
}

std::optional<std::string> DecodeAltLetter(char32_t ch) {
  if (ch >= 'a' && ch <= 'z') return keys::ExtendedKey(kLetterScanCodes[ch - 'a']);
  if (ch >= 'A' && ch <= 'Z') return keys::ExtendedKey(kLetterScanCodes[ch - 'A']);
  return std::nullopt;
}

void KeyDecoder::Push(std::optional<std::string> key) {
  if (key) keys_.push_back(std::move(*key));
}

void KeyDecoder::ReleaseEscape() {
  if (held_ != Held::Escape) return;
  held_ = Held::Nothing;
  keys_.push_back(std::string(1, static_cast<char>(kEscape)));
}

bool KeyDecoder::InSequence(char32_t ch) {
  // Parameter and intermediate bytes, then one final byte.
  if (ch >= 0x20 && ch <= 0x3F) {
    sequenceHasBytes_ = true;
    return true;
  }
  held_ = Held::Nothing;
  // A final byte ends the sequence; anything else breaks it off, and is a
  // key of its own.
  return ch >= 0x40 && ch <= 0x7E;
}

void KeyDecoder::Character(char32_t ch) {
  if (held_ == Held::Csi || held_ == Held::Ss3) {
    if (InSequence(ch)) return;
  }
  if (held_ == Held::Escape) {
    if (ch == '[' || ch == 'O') {
      held_ = ch == '[' ? Held::Csi : Held::Ss3;
      sequenceHasBytes_ = false;
      return;
    }
    if (auto alt = DecodeAltLetter(ch)) {
      held_ = Held::Nothing;
      Push(std::move(alt));
      return;
    }
    ReleaseEscape();
  }
  if (ch == kEscape) {
    held_ = Held::Escape;
    return;
  }
  Push(DecodeCharacter(ch));
}

void KeyDecoder::FunctionKey(std::string_view name) {
  ReleaseEscape();
  held_ = Held::Nothing;
  Push(DecodeKeyName(name));
}

void KeyDecoder::InputPaused() {
  // ESC O alone was Alt-O.
  if (held_ == Held::Ss3 && !sequenceHasBytes_) Push(DecodeAltLetter('O'));
  ReleaseEscape();
  held_ = Held::Nothing;
}

void KeyDecoder::Clear() {
  keys_.clear();
  held_ = Held::Nothing;
}

std::optional<std::string> KeyDecoder::Take() {
  if (keys_.empty()) return std::nullopt;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace lexipond
