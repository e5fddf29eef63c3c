// Turns what the terminal delivers (characters and curses function keys)
// into the keys the program reads: an ordinary key by its PC character
// code, an extended key by its PC scan code.
//
// Pure: the curses terminal feeds it characters and key names (keyname()),
// so the whole table is testable without a terminal.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "machine/keys.h"
#include "machine/utf8.h"

namespace lexipond {

// The key of a curses function key given by its name ("KEY_UP",
// "KEY_F(1)", "kPRV5", ...); nothing for a key the program has no use for.
std::optional<Key> DecodeKeyName(std::string_view name);

// The key of one typed character (Unicode): Enter, Backspace, Tab and Esc
// by their codes, printable characters by their code page 437 byte;
// nothing for a character that has no byte.
std::optional<Key> DecodeCharacter(char32_t ch);

// The key of Alt with a letter (either case); nothing for other keys.
std::optional<Key> DecodeAltLetter(char32_t ch);

// What curses passes on as characters because the terminal's description
// does not name it:
// - the common sequences of the cursor and paging keys (ESC [ 5 ~ for
//   PgUp, ESC [ 6 ; 5 ~ for Ctrl-PgDn, ESC [ H and ESC O H for Home, ...)
//   are decoded as those keys; a sequence the description names reaches
//   the decoder as that key's name instead, so the description wins;
// - other sequences (focus reports ESC [ I and ESC [ O, keys with unusual
//   modifiers such as ESC [ 1 ; 9 A, function keys the description lacks,
//   mouse reports, the marks ESC [ 200 ~ and ESC [ 201 ~ around pasted
//   text) are dropped whole: an ESC [ or ESC O sequence up to its final
//   byte, and the three bytes after ESC [ M of an X10 mouse report. Pasted
//   text between the marks is typed as keys;
// - the strings a terminal sends in reply (OSC ESC ], DCS ESC P, SOS ESC X,
//   PM ESC ^ and APC ESC _) are dropped up to their terminator, BEL or
//   ESC \, however many reads they take. ESC P and ESC X alone are Alt-P
//   and Alt-X; an Esc typed inside a string ends it.
//
// What is begun is held across reads, for a reply that the way from the
// terminal splits: an Esc alone (and ESC O, ESC P, ESC X alone) for
// kEscapeSeconds after the last input, then it is that key; a sequence, a
// string or a mouse report begun for kReplySeconds after its last input,
// then it is dropped and what comes after it is typed, so that nothing
// swallows the keys for good.
class KeyDecoder {
 public:
  // Feeds the input in the order it arrives: the bytes of a UTF-8
  // terminal, or characters already decoded, and the function keys curses
  // recognised.
  void Byte(unsigned char byte);
  void Character(char32_t ch);
  void FunctionKey(std::string_view name);
  // Nothing more is waiting at `now` (monotonic seconds): the input fed
  // since the last call came at `now`, and what is held and has waited its
  // time since the last input is given up (an Esc alone is Esc, ESC O is
  // Alt-O; a sequence cut short is dropped).
  void InputPaused(double now);
  // While Holding(): when what is held is given up, for a wait to end at.
  double HoldEnds() const;

  static constexpr double kEscapeSeconds = 0.1;
  static constexpr double kReplySeconds = 0.5;

  // The decoded keys, oldest first.
  std::optional<Key> Take();
  bool HasKey() const { return !keys_.empty(); }
  // Forgets the decoded keys and anything held back.
  void Clear();
  // True while input is held back to see what follows it: an Esc, a
  // sequence begun, a terminal string or a mouse report not yet ended.
  bool Holding() const { return held_ != Held::Nothing || mouseBytesLeft_ > 0; }

 private:
  enum class Held {
    Nothing,
    Escape,        // ESC, waiting for what follows
    Csi,           // ESC [, up to the final byte
    Ss3,           // ESC O, up to the final byte
    Introducer,    // ESC and a string's introducer, waiting for its body
    String,        // inside a terminal string
    StringEscape,  // ESC inside a terminal string: ESC \ ends it
  };
  void Push(std::optional<Key> key);
  // Gives up what is held.
  void GiveUp();
  void ReleaseEscape();
  // Inside an ESC [ or ESC O sequence: true when `ch` belonged to it.
  bool InSequence(char32_t ch);
  // Inside a terminal string: true when `ch` belonged to it.
  bool InString(char32_t ch);

  std::deque<Key> keys_;
  Held held_ = Held::Nothing;
  std::string sequence_;     // after ESC: "[", "O", then its bytes
  char32_t introducer_ = 0;  // of the string begun
  int mouseBytesLeft_ = 0;   // of an X10 mouse report
  bool fed_ = false;         // input came since the last pause
  double lastInput_ = 0;     // the time of the pause after it
  Utf8Reader utf8_;
};

}  // namespace lexipond
