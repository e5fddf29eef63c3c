// Turns what the terminal delivers (characters and curses function keys)
// into the PC key forms the program reads: one byte for an ordinary key,
// "\0" followed by the scan code for an extended key.
//
// Pure: the curses terminal feeds it characters and key names (keyname()),
// so the whole table is testable without a terminal.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace lexipond {

// The PC form of a curses function key given by its name ("KEY_UP",
// "KEY_F(1)", "kPRV5", ...); nothing for a key the program has no use for.
std::optional<std::string> DecodeKeyName(std::string_view name);

// The PC form of one typed character (Unicode): Enter, Backspace, Tab and
// Esc by their codes, printable characters by their code page 437 byte;
// nothing for a character that has no byte.
std::optional<std::string> DecodeCharacter(char32_t ch);

// The PC form of Alt with a letter (either case); nothing for other keys.
std::optional<std::string> DecodeAltLetter(char32_t ch);

// Sequences that curses passes on as characters because the terminal's
// description does not know them (focus reports ESC [ I and ESC [ O, keys
// with unusual modifiers such as ESC [ 1 ; 9 A, function keys the
// description lacks, the marks ESC [ 200 ~ and ESC [ 201 ~ around pasted
// text) are dropped whole: an ESC [ or ESC O sequence up to its final byte.
// Pasted text between the marks is typed as keys.
class KeyDecoder {
 public:
  // Feeds the input in the order it arrives.
  void Character(char32_t ch);
  void FunctionKey(std::string_view name);
  // Nothing more is waiting: an Esc held back for a following letter is a
  // plain Esc after all (ESC O is Alt-O); a sequence cut short is dropped.
  void InputPaused();

  // The decoded keys, oldest first.
  std::optional<std::string> Take();
  bool HasKey() const { return !keys_.empty(); }
  // Forgets the decoded keys and anything held back.
  void Clear();
  // True while an Esc is held back to see whether a letter or a sequence
  // follows it.
  bool Holding() const { return held_ != Held::Nothing; }

 private:
  enum class Held { Nothing, Escape, Csi, Ss3 };
  void Push(std::optional<std::string> key);
  void ReleaseEscape();
  // Inside an ESC [ or ESC O sequence: true when `ch` belonged to it.
  bool InSequence(char32_t ch);

  std::deque<std::string> keys_;
  Held held_ = Held::Nothing;
  bool sequenceHasBytes_ = false;  // a byte came after ESC [ or ESC O
};

}  // namespace lexipond
