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
    {"KEY_F(1)", keys::kF1},
    {"KEY_F(2)", keys::kF1 + 1},
    {"KEY_F(3)", keys::kF1 + 2},
    {"KEY_F(4)", keys::kF1 + 3},
    {"KEY_F(5)", keys::kF1 + 4},
    {"KEY_F(6)", keys::kF1 + 5},
    {"KEY_F(7)", keys::kF1 + 6},
    {"KEY_F(8)", keys::kF1 + 7},
    {"KEY_F(9)", keys::kF1 + 8},
    {"KEY_F(10)", keys::kF10},
    {"KEY_F(11)", keys::kF11},
    {"KEY_F(12)", keys::kF12},
    {"KEY_HOME", keys::kHome},
    {"KEY_UP", keys::kUp},
    {"KEY_PPAGE", keys::kPageUp},
    {"KEY_LEFT", keys::kLeft},
    {"KEY_RIGHT", keys::kRight},
    {"KEY_END", keys::kEnd},
    {"KEY_DOWN", keys::kDown},
    {"KEY_NPAGE", keys::kPageDown},
    {"KEY_IC", keys::kInsert},
    {"KEY_DC", keys::kDelete},
    {"KEY_BTAB", keys::kShiftTab},
    // The keypad's corners, as some terminals send them.
    {"KEY_A1", keys::kHome},
    {"KEY_A3", keys::kPageUp},
    {"KEY_C1", keys::kEnd},
    {"KEY_C3", keys::kPageDown},
    {"KEY_B2", keys::kKeypadCentre},
    // Ctrl with the paging and cursor keys.
    {"kNXT5", keys::kCtrlPageDown},
    {"kPRV5", keys::kCtrlPageUp},
    {"kHOM5", keys::kCtrlHome},
    {"kEND5", keys::kCtrlEnd},
    {"kLFT5", keys::kCtrlLeft},
    {"kRIT5", keys::kCtrlRight},
    {"kUP5", keys::kCtrlUp},
    {"kDN5", keys::kCtrlDown},
}};

// Keys that arrive as characters or as curses codes with their own names.
constexpr std::array<std::pair<std::string_view, char>, 2> kNamedCharacters = {{
    {"KEY_ENTER", keys::kEnter},
    {"KEY_BACKSPACE", keys::kBackspace},
}};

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
      return std::string(1, keys::kEnter);
    case 8:    // Backspace as Ctrl-H
    case 127:  // Backspace as DEL
      return std::string(1, keys::kBackspace);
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
  if (ch >= 'a' && ch <= 'z') return keys::ExtendedKey(keys::kAltLetters[ch - 'a']);
  if (ch >= 'A' && ch <= 'Z') return keys::ExtendedKey(keys::kAltLetters[ch - 'A']);
  return std::nullopt;
}

void KeyDecoder::Push(std::optional<std::string> key) {
  if (key) keys_.push_back(std::move(*key));
}

void KeyDecoder::ReleaseEscape() {
  if (held_ != Held::Escape) return;
  held_ = Held::Nothing;
  keys_.push_back(std::string(1, keys::kEscape));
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
  if (ch == static_cast<char32_t>(keys::kEscape)) {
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
