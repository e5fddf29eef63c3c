// Feeds the key decoder what a terminal might deliver. Two checks, chosen
// by one bit of the input (its last byte, as FuzzedDataProvider reads):
// - any bytes, characters, function keys and pauses of any length: every
//   key that comes out is a key the program reads (one byte, or 0 and a
//   scan code), a hold never outlasts its time, and Clear() forgets
//   everything held;
// - a stream of known sequences (keys, sequences, terminal strings, mouse
//   reports, UTF-8 characters), split into reads wherever the fuzzer likes,
//   the reads less than the escape delay apart: it decodes to the keys the
//   sequences stand for, however it is split.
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
  double now = 0;
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange(0, 15)) {
      case 0:
        now += input.ConsumeIntegralInRange(0, 1000) / 1000.0;
        decoder.InputPaused(now);
        if (decoder.Holding() && decoder.HoldEnds() <= now) __builtin_trap();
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
// keys it stands for, and whether the escape delay must pass after it (an
// Esc alone, say, which a following letter would turn into an Alt key).
struct Token {
  std::string_view bytes;
  std::vector<Key> keys;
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
      {"\xc3\xa9", {Key('\x82')}},    // é
      {"\xe2\x82\xac", {}},           // € has no byte
      {"\xc3\x41", {Key('A')}},       // a bad byte, then A
      {"\x1b", {Key('\x1b')}, true},  // Esc alone
      {"\x1bp", {ExtendedKey(25)}},   // Alt-P
      {"\x1bP", {ExtendedKey(25)}, true},
      {"\x1bO", {ExtendedKey(24)}, true},
      {"\x1b[5~", {ExtendedKey(73)}},
      {"\x1b[6;5~", {ExtendedKey(118)}},
      {"\x1b[1~", {ExtendedKey(71)}},
      {"\x1bOF", {ExtendedKey(79)}},
      {"\x1b[A", {ExtendedKey(72)}},
      {"\x1b[1;9A", {}},
      {"\x1b[I", {}},
      {"\x1b[200~", {}},
      {"\x1b]11;rgb:0/0/0\x1b\\", {}},
      {"\x1b]0;title\x07", {}},
      {"\x1bP1$r0m\x1b\\", {}},
      {"\x1b_Gi=1;OK\x1b\\", {}},
      {"\xc2\x9d"
       "0;t\xc2\x9c",
       {}},
      {"\x1b[<0;12;5M", {}},
      {"\x1b[M !!", {}},
      {"", {ExtendedKey(72)}, false, "KEY_UP"},
      {"", {}, false, "KEY_MOUSE"},
  };
  return tokens;
}

void KnownSequences(FuzzedDataProvider& input) {
  const auto& tokens = Tokens();
  KeyDecoder decoder;
  double now = 0;
  // A read at most `longest` seconds after the one before it.
  const auto pause = [&](double longest) {
    now += input.ConsumeIntegralInRange(0, 99) / 100.0 * longest;
    decoder.InputPaused(now);
  };
  std::vector<Key> expected;
  std::vector<Key> got;
  const auto take = [&] {
    while (auto key = decoder.Take()) got.push_back(*key);
  };
  while (input.remaining_bytes() > 0) {
    const Token& token = tokens[input.ConsumeIntegralInRange<std::size_t>(0, tokens.size() - 1)];
    if (!token.keyName.empty()) decoder.FunctionKey(token.keyName);
    for (std::size_t at = 0; at < token.bytes.size(); ++at) {
      if (at > 0 && input.ConsumeBool()) pause(KeyDecoder::kEscapeSeconds);
      decoder.Byte(static_cast<unsigned char>(token.bytes[at]));
    }
    if (token.pauseAfter) {
      decoder.InputPaused(now);
      now += KeyDecoder::kEscapeSeconds;
      decoder.InputPaused(now);
    } else if (input.ConsumeBool()) {
      pause(1.0);
    }
    expected.insert(expected.end(), token.keys.begin(), token.keys.end());
    take();
  }
  decoder.InputPaused(now);
  now += KeyDecoder::kReplySeconds;
  decoder.InputPaused(now);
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
