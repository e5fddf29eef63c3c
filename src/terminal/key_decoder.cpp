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

// Sequences of the cursor and paging keys that terminals send whatever
// their description says (after ESC; the CSI and SS3 forms, the vt220 and
// rxvt forms of Home and End, rxvt's Ctrl-PgUp and Ctrl-PgDn).
constexpr std::array<NamedKey, 24> kKeySequences = {{
    {"[A", keys::kUp},
    {"[B", keys::kDown},
    {"[C", keys::kRight},
    {"[D", keys::kLeft},
    {"OA", keys::kUp},
    {"OB", keys::kDown},
    {"OC", keys::kRight},
    {"OD", keys::kLeft},
    {"[H", keys::kHome},
    {"[F", keys::kEnd},
    {"OH", keys::kHome},
    {"OF", keys::kEnd},
    {"[1~", keys::kHome},
    {"[4~", keys::kEnd},
    {"[7~", keys::kHome},
    {"[8~", keys::kEnd},
    {"[2~", keys::kInsert},
    {"[3~", keys::kDelete},
    {"[5~", keys::kPageUp},
    {"[6~", keys::kPageDown},
    {"[5;5~", keys::kCtrlPageUp},
    {"[6;5~", keys::kCtrlPageDown},
    {"[5^", keys::kCtrlPageUp},
    {"[6^", keys::kCtrlPageDown},
}};

constexpr char32_t kBell = 7;
constexpr char32_t kCancel = 0x18;
constexpr char32_t kSubstitute = 0x1A;
constexpr auto kEscape = static_cast<char32_t>(keys::kEscape);
// The 8-bit forms of the introducers and of the string terminator.
constexpr char32_t kC1Dcs = 0x90;
constexpr char32_t kC1Sos = 0x98;
constexpr char32_t kC1Csi = 0x9B;
constexpr char32_t kC1St = 0x9C;
constexpr char32_t kC1Osc = 0x9D;
constexpr char32_t kC1Pm = 0x9E;
constexpr char32_t kC1Apc = 0x9F;
constexpr char32_t kC1Ss3 = 0x8F;

// After ESC, the characters that begin a terminal string: DCS, SOS, OSC,
// PM and APC.
bool IntroducesString(char32_t ch) { return ch == 'P' || ch == 'X' || ch == ']' || ch == '^' || ch == '_'; }

// The longest sequence worth remembering; longer ones are dropped whole
// all the same.
constexpr std::size_t kLongestSequence = 16;

// An X10 mouse report: ESC [ M and three bytes (button, column, row).
constexpr int kMouseReportBytes = 3;

}  // namespace

std::optional<Key> DecodeKeyName(std::string_view name) {
  for (const auto& [keyName, code] : kNamedCharacters) {
    if (keyName == name) return Key(code);
  }
  for (const auto& key : kFunctionKeys) {
    if (key.name == name) return Key::Extended(key.scanCode);
  }
  return std::nullopt;
}

std::optional<Key> DecodeCharacter(char32_t ch) {
  switch (ch) {
    case '\r':
    case '\n':
      return Key(keys::kEnter);
    case 8:    // Backspace as Ctrl-H
    case 127:  // Backspace as DEL
      return Key(keys::kBackspace);
    default:
      break;
  }
  // Ctrl-letters and the other control bytes pass as they are.
  if (ch < 127) return Key(static_cast<char>(ch));
  // Beyond ASCII only the bytes 128-255 can be typed: a picture of a
  // control code (☺ for 1) is not a key.
  const auto code = UnicodeToCp437(ch);
  if (!code || *code < 128) return std::nullopt;
  return Key(static_cast<char>(*code));
}

std::optional<Key> DecodeAltLetter(char32_t ch) {
  if (ch >= 'a' && ch <= 'z') return Key::Extended(keys::kAltLetters[ch - 'a']);
  if (ch >= 'A' && ch <= 'Z') return Key::Extended(keys::kAltLetters[ch - 'A']);
  return std::nullopt;
}

void KeyDecoder::Push(std::optional<Key> key) {
  if (key) keys_.push_back(*key);
}

void KeyDecoder::ReleaseEscape() {
  if (held_ != Held::Escape) return;
  held_ = Held::Nothing;
  keys_.push_back(Key(keys::kEscape));
}

bool KeyDecoder::InSequence(char32_t ch) {
  // Parameter and intermediate bytes, then one final byte.
  if (ch >= 0x20 && ch <= 0x3F) {
    if (sequence_.size() < kLongestSequence) sequence_ += static_cast<char>(ch);
    return true;
  }
  held_ = Held::Nothing;
  // A final byte ends the sequence; anything else breaks it off, and is a
  // key of its own.
  if (ch < 0x40 || ch > 0x7E) return false;
  sequence_ += static_cast<char>(ch);
  if (sequence_ == "[M") {
    mouseBytesLeft_ = kMouseReportBytes;
    return true;
  }
  for (const auto& key : kKeySequences) {
    if (key.name == sequence_) {
      Push(Key::Extended(key.scanCode));
      break;
    }
  }
  return true;
}

bool KeyDecoder::InString(char32_t ch) {
  if (held_ == Held::StringEscape) {
    held_ = Held::Nothing;
    if (ch == '\\') return true;  // ESC \ ends the string
    // An Esc of its own ends the string too, and is read as any Esc is.
    held_ = Held::Escape;
    return false;
  }
  if (ch == kEscape) {
    held_ = Held::StringEscape;
  } else if (ch == kBell || ch == kC1St || ch == kCancel || ch == kSubstitute) {
    held_ = Held::Nothing;
  }
  return true;
}

void KeyDecoder::Byte(unsigned char byte) {
  fed_ = true;
  if (mouseBytesLeft_ > 0) {
    --mouseBytesLeft_;
    return;
  }
  if (auto ch = utf8_.Feed(byte)) Character(*ch);
}

void KeyDecoder::Character(char32_t ch) {
  fed_ = true;
  if (mouseBytesLeft_ > 0) {
    --mouseBytesLeft_;
    return;
  }
  if (held_ == Held::Introducer) held_ = Held::String;  // a body follows: a string after all
  if (held_ == Held::String || held_ == Held::StringEscape) {
    if (InString(ch)) return;
  }
  if (held_ == Held::Csi || held_ == Held::Ss3) {
    if (InSequence(ch)) return;
  }
  if (held_ == Held::Escape) {
    if (ch == '[' || ch == 'O') {
      held_ = ch == '[' ? Held::Csi : Held::Ss3;
      sequence_.assign(1, static_cast<char>(ch));
      return;
    }
    if (IntroducesString(ch)) {
      held_ = Held::Introducer;
      introducer_ = ch;
      return;
    }
    if (auto alt = DecodeAltLetter(ch)) {
      held_ = Held::Nothing;
      Push(alt);
      return;
    }
    ReleaseEscape();
  }
  switch (ch) {
    case kEscape:
      held_ = Held::Escape;
      return;
    case kC1Csi:
    case kC1Ss3:
      held_ = ch == kC1Csi ? Held::Csi : Held::Ss3;
      sequence_.assign(1, ch == kC1Csi ? '[' : 'O');
      return;
    case kC1Dcs:
    case kC1Sos:
    case kC1Osc:
    case kC1Pm:
    case kC1Apc:
      held_ = Held::String;
      return;
    default:
      Push(DecodeCharacter(ch));
  }
}

void KeyDecoder::FunctionKey(std::string_view name) {
  fed_ = true;
  // A key curses recognised ends whatever was begun: no sequence or string
  // holds one.
  ReleaseEscape();
  held_ = Held::Nothing;
  mouseBytesLeft_ = 0;
  Push(DecodeKeyName(name));
}

void KeyDecoder::InputPaused(double now) {
  if (fed_) {
    fed_ = false;
    lastInput_ = now;
  }
  if (Holding() && now >= HoldEnds()) GiveUp();
}

double KeyDecoder::HoldEnds() const {
  // ESC with nothing after it, or with a letter that may be an Alt key or
  // the start of a sequence, is soon a key; more than that is a reply.
  const bool mayBeAKey =
      mouseBytesLeft_ == 0 && (held_ == Held::Escape || (held_ == Held::Ss3 && sequence_ == "O") ||
                               (held_ == Held::Introducer && DecodeAltLetter(introducer_)));
  return lastInput_ + (mayBeAKey ? kEscapeSeconds : kReplySeconds);
}

void KeyDecoder::GiveUp() {
  // What follows a mouse report cut short is typed.
  if (mouseBytesLeft_ > 0) {
    mouseBytesLeft_ = 0;
    return;
  }
  switch (held_) {
    case Held::Ss3:
      // ESC O alone was Alt-O.
      if (sequence_ == "O") Push(DecodeAltLetter('O'));
      break;
    case Held::Introducer:
      // ESC P or ESC X alone was Alt-P or Alt-X.
      Push(DecodeAltLetter(introducer_));
      break;
    case Held::Escape:
    case Held::StringEscape:
      // An Esc typed inside a string (or a string broken off there): the
      // string ends, and the Esc counts.
      keys_.push_back(Key(keys::kEscape));
      break;
    default:
      break;
  }
  held_ = Held::Nothing;
}

void KeyDecoder::Clear() {
  keys_.clear();
  held_ = Held::Nothing;
  mouseBytesLeft_ = 0;
  utf8_.Reset();
}

std::optional<Key> KeyDecoder::Take() {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace lexipond
