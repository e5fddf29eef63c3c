// Feeds the key decoder what a terminal might deliver. Two checks, chosen
// by one bit of the input (its last byte, as FuzzedDataProvider reads):
// - any bytes, characters, function keys and pauses: every key that comes
//   out is a key the program reads (one byte, or 0 and a scan code), and
//   Clear() forgets everything held;
// - a stream of known sequences (keys, sequences, terminal strings, mouse
//   reports, UTF-8 characters), split into reads wherever the fuzzer likes
//   and the sequence allows: it decodes to the keys the sequences stand
//   for, however it is split.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "machine/keys.h"
#include "terminal/key_decoder.h"

namespace {

using lexipond::Key;
using lexipond::KeyDecoder;

Key ExtendedKey(int scanCode) { return Key::Extended(scanCode); }

// The names curses gives keys, known and unknown to the decoder.
constexpr std::array<std::string_view, 8> kKeyNames = {
    "KEY_UP", "KEY_NPAGE", "kPRV5", "KEY_F(1)", "KEY_ENTER", "KEY_BACKSPACE", "KEY_MOUSE", "KEY_FIND",
};

bool IsProgramKey(Key key) { return !key.IsExtended() || key.ScanCode() != 0; }

void AnyInput(FuzzedDataProvider& input) {
  KeyDecoder decoder;
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange(0, 15)) {
      case 0:
        decoder.InputPaused();
        break;
      case 1:
        decoder.FunctionKey(kKeyNames[input.ConsumeIntegralInRange<std::size_t>(0, kKeyNames.size() - 1)]);
        break;
      case 2:
        decoder.Character(input.ConsumeIntegralInRange<char32_t>(0, 0x10FFFF));
        break;
      case 3:
        if (input.ConsumeBool()) decoder.Clear();
        if (decoder.HasKey() && input.ConsumeBool()) {
          decoder.Clear();
          if (decoder.HasKey() || decoder.Holding()) __builtin_trap();
        }
        break;
      default:
        decoder.Byte(input.ConsumeIntegral<std::uint8_t>());
        break;
    }
    while (auto key = decoder.Take()) {
      if (!IsProgramKey(*key)) __builtin_trap();
    }
  }
  decoder.Clear();
  if (decoder.HasKey() || decoder.Holding()) __builtin_trap();
}

// A known sequence: its bytes (or the name of a key curses recognised), the
// keys it stands for, where a read may end inside it (before the byte at
// each offset: inside a UTF-8 character, inside a terminal string once its
// body has begun, but not between ESC and the byte after it), and whether
// a pause must follow it (an Esc alone, say, which a following letter would
// turn into an Alt key).
struct Token {
  std::string_view bytes;
  std::vector<Key> keys;
  std::vector<std::size_t> splits = {};
  bool pauseAfter = false;
  std::string_view keyName = {};
};

const std::vector<Token>& Tokens() {
  static const std::vector<Token> tokens = {
      {"a", {Key('a')}},
      {"Z", {Key('Z')}},
      {"\r", {Key('\r')}},
      {"\x7f", {Key('\b')}},
      {"\t", {Key('\t')}},
      {"\xc3\xa9", {Key('\x82')}, {1}},   // é
      {"\xe2\x82\xac", {}, {1, 2}},       // € has no byte
      {"\xc3\x41", {Key('A')}, {1}},      // a bad byte, then A
      {"\x1b", {Key('\x1b')}, {}, true},  // Esc alone
      {"\x1bp", {ExtendedKey(25)}},       // Alt-P
      {"\x1bP", {ExtendedKey(25)}, {}, true},
      {"\x1bO", {ExtendedKey(24)}, {}, true},
      {"\x1b[5~", {ExtendedKey(73)}},
      {"\x1b[6;5~", {ExtendedKey(118)}},
      {"\x1b[1~", {ExtendedKey(71)}},
      {"\x1bOF", {ExtendedKey(79)}},
      {"\x1b[A", {ExtendedKey(72)}},
      {"\x1b[1;9A", {}},
      {"\x1b[I", {}},
      {"\x1b[200~", {}},
      {"\x1b]11;rgb:0/0/0\x1b\\", {}, {3, 8, 14}},
      {"\x1b]0;title\x07", {}, {3, 5, 9}},
      {"\x1bP1$r0m\x1b\\", {}, {3, 5, 7}},
      {"\x1b_Gi=1;OK\x1b\\", {}, {3, 6, 9}},
      {"\xc2\x9d"
       "0;t\xc2\x9c",
       {},
       {1, 2, 4, 6}},
      {"\x1b[<0;12;5M", {}},
      {"\x1b[M !!", {}},
      {"", {ExtendedKey(72)}, {}, false, "KEY_UP"},
      {"", {}, {}, false, "KEY_MOUSE"},
  };
  return tokens;
}

void KnownSequences(FuzzedDataProvider& input) {
  const auto& tokens = Tokens();
  KeyDecoder decoder;
  std::vector<Key> expected;
  std::vector<Key> got;
  const auto take = [&] {
    while (auto key = decoder.Take()) got.push_back(*key);
  };
  while (input.remaining_bytes() > 0) {
    const Token& token = tokens[input.ConsumeIntegralInRange<std::size_t>(0, tokens.size() - 1)];
    if (!token.keyName.empty()) decoder.FunctionKey(token.keyName);
    for (std::size_t at = 0; at < token.bytes.size(); ++at) {
      for (const std::size_t split : token.splits) {
        if (split == at && input.ConsumeBool()) decoder.InputPaused();
      }
      decoder.Byte(static_cast<unsigned char>(token.bytes[at]));
    }
    if (token.pauseAfter || input.ConsumeBool()) decoder.InputPaused();
    expected.insert(expected.end(), token.keys.begin(), token.keys.end());
    take();
  }
  decoder.InputPaused();
  take();
  if (got != expected) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  if (input.ConsumeBool()) {
    KnownSequences(input);
  } else {
    AnyInput(input);
  }
  return 0;
}
