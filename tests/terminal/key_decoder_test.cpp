// Terminal input decoded to the PC keys. The cases write each key in its PC
// form: an ordinary key as its byte, an extended key as 0 and its scan code.
#include "terminal/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace lexipond {
namespace {

// The braces build a two-byte string from a list of characters, so the leading zero byte is kept
// and counts in comparisons. Scan codes above 127, such as 132, may turn negative in a char, but
// both sides of a comparison go through the same cast.
std::string Ext(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// A key in its PC form.
std::string PcForm(Key key) { return key.IsExtended() ? Ext(key.ScanCode()) : std::string(1, key.Code()); }
// Lets a dropped key be compared like any other: no key stays nullopt and so differs from every
// string. The call on *key takes the overload above, not this one again.
std::optional<std::string> PcForm(std::optional<Key> key) {
  if (!key) return std::nullopt;
  return PcForm(*key);
}

TEST(KeyDecoder, FunctionKeysByTheirCursesNames) {
  const struct {
    // The loop chooses by `name`, not by this 0: a null name is looked up with keyname(), any
    // other is used as it stands. curses gives names such as kNXT5 their numbers only at run time,
    // so no constant can stand here.
    int code;  // 0: an extended name with no fixed code
    const char* name;
    std::string key;
  } cases[] = {
      {KEY_F(1), nullptr, Ext(59)},   {KEY_F(2), nullptr, Ext(60)}, {KEY_F(9), nullptr, Ext(67)},
      {KEY_F(10), nullptr, Ext(68)},  {KEY_HOME, nullptr, Ext(71)}, {KEY_UP, nullptr, Ext(72)},
      {KEY_PPAGE, nullptr, Ext(73)},  {KEY_LEFT, nullptr, Ext(75)}, {KEY_RIGHT, nullptr, Ext(77)},
      {KEY_END, nullptr, Ext(79)},    {KEY_DOWN, nullptr, Ext(80)}, {KEY_NPAGE, nullptr, Ext(81)},
      {KEY_IC, nullptr, Ext(82)},     {KEY_DC, nullptr, Ext(83)},   {KEY_ENTER, nullptr, "\r"},
      {KEY_BACKSPACE, nullptr, "\b"}, {0, "kNXT5", Ext(118)},       {0, "kPRV5", Ext(132)},
  };
  for (const auto& c : cases) {
    // The names as curses itself spells them.
    const std::string name = c.name != nullptr ? c.name : keyname(c.code);
    // The string form tells the two kinds of key apart: KEY_ENTER must give the single byte "\r",
    // while KEY_UP must give a zero byte and 72. A name that decodes to nothing fails here too, as
    // nullopt equals no string.
    EXPECT_EQ(PcForm(DecodeKeyName(name)), c.key) << name;
  }
}

TEST(KeyDecoder, KeysWithoutUseAreDropped) {
  for (const char* name : {"KEY_MOUSE", "KEY_F(20)", "kDC3", ""}) {
    EXPECT_FALSE(DecodeKeyName(name).has_value()) << name;
  }
}

TEST(KeyDecoder, Characters) {
  const struct {
    char32_t ch;
    // nullopt where the character has no key. Several characters may share one: CR and LF both
    // give "\r", and 8 and 127 both give "\b". Accented letters come out as their single PC byte,
    // é as 0x82, not as their Unicode number.
    std::optional<std::string> key;
  } cases[] = {
      {U'\r', "\r"},         {U'\n', "\r"},  {8, "\b"},      {127, "\b"},          {U'\t', "\t"},
      {1, "\x01"},           {U'a', "a"},    {U'Z', "Z"},    {U' ', " "},          {U'~', "~"},
      {U'é', "\x82"},        {U'Ü', "\x9a"}, {U'°', "\xf8"}, {U'€', std::nullopt}, {U'☺', std::nullopt},
      {U'日', std::nullopt},
  };
  for (const auto& c : cases) {
    // The cast makes a failure show the code point as a number, since a char32_t cannot be relied
    // on to print to a narrow stream.
    EXPECT_EQ(PcForm(DecodeCharacter(c.ch)), c.key) << static_cast<unsigned>(c.ch);
  }
}

TEST(KeyDecoder, AltLettersFollowTheKeyboardRows) {
  // Scan codes run on without a gap along each letter row, so the first one fixes the rest: q is
  // 16 and p, nine places on, is 25; a to l are 30 to 38, and z to m are 44 to 50.
  const struct {
    const char* row;
    int firstScanCode;
  } rows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};
  for (const auto& row : rows) {
    int scanCode = row.firstScanCode;
    for (const char* letter = row.row; *letter != '\0'; ++letter, ++scanCode) {
      EXPECT_EQ(PcForm(DecodeAltLetter(static_cast<char32_t>(*letter))), Ext(scanCode)) << *letter;
      // The same letter in upper case must give the same scan code, as Shift makes no difference
      // to an Alt key: 'q' (113) - 97 + 65 is 'Q' (81), and both give 16.
      EXPECT_EQ(PcForm(DecodeAltLetter(static_cast<char32_t>(*letter - 'a' + 'A'))), Ext(scanCode))
          << *letter;
    }
  }
  // A digit has no Alt key here. That is why Esc followed by a digit comes out as two keys in the
  // cases further down.
  EXPECT_FALSE(DecodeAltLetter(U'1').has_value());
}

// One step of a scripted input, played by Decode. `kind` tells which of the other fields count;
// the rest keep their defaults. The struct keeps only the pointer in `name`, so the text must
// outlive it, as the string literals used here do.
struct Input {
  enum { Char, Key, Pause, Bytes, Quiet } kind;
  char32_t ch = 0;
  const char* name = nullptr;  // of a key; the bytes of Bytes
  int ms = 0;                  // of Quiet
};
Input C(char32_t ch) { return {Input::Char, ch, nullptr}; }
Input K(const char* name) { return {Input::Key, 0, name}; }
// Nothing more is waiting, for now.
Input P() { return {Input::Pause, 0, nullptr}; }
// The bytes of one read from a UTF-8 terminal, then the pause after it.
Input R(const char* bytes) { return {Input::Bytes, 0, bytes}; }
// `ms` milliseconds without input, and the wait that ends then.
Input Q(int ms) { return {Input::Quiet, 0, nullptr, ms}; }

// The hold of an Esc alone and of a reply begun, in milliseconds.
constexpr int kEscapeMs = 100;
// Both holds are written out here, apart from KeyDecoder::kEscapeSeconds and kReplySeconds, and
// must agree with them: the cases that wait one millisecond less expect the hold to last, those
// that wait the full time expect it to be over.
constexpr int kReplyMs = 500;

// Plays the inputs on one new decoder and takes the finished keys after every step, so the result
// keeps their order. What is still held after the last step is not in the result: an Esc followed
// by only 99 ms of quiet gives an empty list.
std::vector<std::string> Decode(const std::vector<Input>& inputs) {
  KeyDecoder decoder;
  std::vector<std::string> keys;
  // Made-up time that moves only with Quiet, so no test really waits and the limits can be hit to
  // the millisecond.
  double now = 1000;  // seconds on the monotonic clock
  for (const auto& input : inputs) {
    switch (input.kind) {
      case Input::Char:
        decoder.Character(input.ch);
        break;
      case Input::Key:
        decoder.FunctionKey(input.name);
        break;
      case Input::Pause:
        decoder.InputPaused(now);
        break;
      case Input::Bytes:
        // The loop ends at a zero byte, so a read cannot contain one. The cast to unsigned char
        // keeps a byte such as 0xC3 at 195 where char is signed.
        for (const char* byte = input.name; *byte != '\0'; ++byte)
          decoder.Byte(static_cast<unsigned char>(*byte));
        // The pause marks the end of the read and gives the decoder the time from which a hold is
        // counted. Without it, a following Quiet would have no earlier moment to measure from.
        decoder.InputPaused(now);
        break;
      case Input::Quiet:
        // Time moves on before the pause is told, so the decoder sees the whole silence: Q(100)
        // after a pause at 1000 reports 1000.1, when an Esc alone is due.
        now += input.ms / 1000.0;
        decoder.InputPaused(now);
        break;
    }
    while (auto key = decoder.Take()) keys.push_back(PcForm(*key));
  }
  return keys;
}

// An Esc is held until the next input decides. A letter makes an Alt key of both (p gives 25),
// while a digit, Enter, a second Esc or a function key lets the Esc out first, as a key of its
// own. The pause before Quiet starts the count of the hold.
TEST(KeyDecoder, EscapeAloneOrWithALetter) {
  const std::string esc = "\x1b";
  const struct {
    const char* what;
    std::vector<Input> inputs;
    std::vector<std::string> keys;
  } cases[] = {
      {"Esc alone answers once nothing follows in time", {C(27), P(), Q(kEscapeMs)}, {esc}},
      {"Esc held while more may come", {C(27), P(), Q(kEscapeMs - 1)}, {}},
      {"Alt-P", {C(27), C(U'p'), P()}, {Ext(25)}},
      {"Alt-Shift-Q", {C(27), C(U'Q')}, {Ext(16)}},
      {"Esc then a digit", {C(27), C(U'1')}, {esc, "1"}},
      {"Esc then Enter", {C(27), C(U'\r')}, {esc, "\r"}},
      {"two Escs", {C(27), C(27), P(), Q(kEscapeMs)}, {esc, esc}},
      {"Esc then an arrow", {C(27), K("KEY_UP")}, {esc, Ext(72)}},
      {"letters around an Alt key", {C(U'a'), C(27), C(U'm'), C(U'b')}, {"a", Ext(50), "b"}},
      {"a dropped key between", {C(U'x'), K("KEY_MOUSE"), C(U'y')}, {"x", "y"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decode(c.inputs), c.keys) << c.what;
  }
}

// The characters of a text, as curses passes on a sequence it does not know.
std::vector<Input> Typed(std::u32string_view text) {
  std::vector<Input> inputs;
  for (char32_t ch : text) inputs.push_back(C(ch));
  return inputs;
}

// `first` is taken by value, so it can be extended and returned without changing the caller's
// list.
std::vector<Input> Then(std::vector<Input> first, const std::vector<Input>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Nothing of an unknown sequence may leak out as typed keys: "\x1b[1;2P" must not leave a "P"
// behind. What breaks a sequence off is kept, though: after "\x1b[12" an Enter still arrives, and
// the partial sequence yields no Esc. Of a paste only the markers around it go. ESC O could begin
// a longer sequence, so Alt-O (24) comes only after the escape delay.
TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
  const std::string esc = "\x1b";
  const struct {
    const char* what;
    std::vector<Input> inputs;
    std::vector<std::string> keys;
  } cases[] = {
      {"focus in", Then(Typed(U"\x1b[I"), {P()}), {}},
      {"focus out", Then(Typed(U"\x1b[O"), {P()}), {}},
      {"focus in, then a key", Typed(U"\x1b[Ix"), {"x"}},
      {"F13 as xterm sends it", Typed(U"\x1b[1;2P"), {}},
      {"F11 unknown to the description", Typed(U"\x1b[23~"), {}},
      {"F24", Typed(U"\x1b[24;5~"), {}},
      {"Up with Meta", Typed(U"\x1b[1;9A"), {}},
      {"Ctrl-Alt-Shift-Left", Typed(U"\x1b[1;8D"), {}},
      {"an F key in its SS3 form", Typed(U"\x1bOP"), {}},
      {"a keypad key with a modifier", Typed(U"\x1bO5M"), {}},
      {"a private report", Typed(U"\x1b[?1;2c"), {}},
      {"a sequence given up", Then(Typed(U"\x1b[1;"), {P(), Q(kReplyMs), C(U'a')}), {"a"}},
      {"ESC O alone is Alt-O", Then(Typed(U"\x1bO"), {P(), Q(kEscapeMs)}), {Ext(24)}},
      {"a sequence broken by Enter", Typed(U"\x1b[12\r"), {"\r"}},
      {"a sequence broken by Esc", Then(Typed(U"\x1b[1\x1b"), {P(), Q(kEscapeMs)}), {esc}},
      {"two sequences in a row", Typed(U"\x1b[I\x1b[Oq"), {"q"}},
      {"pasted text is typed", Typed(U"\x1b[200~ab\r\x1b[201~"), {"a", "b", "\r"}},
      {"a known key after a partial one", {C(27), C(U'['), K("KEY_UP")}, {Ext(72)}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decode(c.inputs), c.keys) << c.what;
  }
}

// Each case is a list of reads; a read ends with a pause.
struct ReadCase {
  const char* what;
  std::vector<Input> inputs;
  // The keys expected in order; an empty list means that all the input is dropped.
  std::vector<std::string> keys;
};

// Here the decoder must know the sequences itself, as they arrive as plain bytes. The modifier 5
// is Ctrl, so "5;5~" gives 132 like kPRV5; with 2 or 3 the key is dropped. "\xc2\x9b" is the 8-bit
// CSI in UTF-8, and its literal is split because the "5" after it would be read as part of the hex
// escape.
TEST(KeyDecoder, CursorAndPagingKeysTheDescriptionLacks) {
  const ReadCase cases[] = {
      {"PgUp", {R("\x1b[5~")}, {Ext(73)}},
      {"PgDn", {R("\x1b[6~")}, {Ext(81)}},
      {"Ctrl-PgUp", {R("\x1b[5;5~")}, {Ext(132)}},
      {"Ctrl-PgDn", {R("\x1b[6;5~")}, {Ext(118)}},
      {"Ctrl-PgUp, rxvt", {R("\x1b[5^")}, {Ext(132)}},
      {"Ctrl-PgDn, rxvt", {R("\x1b[6^")}, {Ext(118)}},
      {"Home, vt220", {R("\x1b[1~")}, {Ext(71)}},
      {"End, vt220", {R("\x1b[4~")}, {Ext(79)}},
      {"Home, rxvt", {R("\x1b[7~")}, {Ext(71)}},
      {"End, rxvt", {R("\x1b[8~")}, {Ext(79)}},
      {"Home, CSI", {R("\x1b[H")}, {Ext(71)}},
      {"End, CSI", {R("\x1b[F")}, {Ext(79)}},
      {"Home, SS3", {R("\x1bOH")}, {Ext(71)}},
      {"End, SS3", {R("\x1bOF")}, {Ext(79)}},
      {"Ins and Del", {R("\x1b[2~\x1b[3~")}, {Ext(82), Ext(83)}},
      {"the arrows, CSI", {R("\x1b[A\x1b[B\x1b[C\x1b[D")}, {Ext(72), Ext(80), Ext(77), Ext(75)}},
      {"the arrows, SS3", {R("\x1bOA\x1bOB\x1bOC\x1bOD")}, {Ext(72), Ext(80), Ext(77), Ext(75)}},
      {"the 8-bit CSI",
       {R("\xc2\x9b"
          "5~")},
       {Ext(73)}},
      {"keys around keys", {R("a\x1b[6~b")}, {"a", Ext(81), "b"}},
      {"other modifiers are not these keys", {R("\x1b[5;2~\x1b[6;3~\x1b[1;5H")}, {}},
      {"a paging key given up", {R("\x1b[5"), Q(kReplyMs), R("~")}, {"~"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decode(c.inputs), c.keys) << c.what;
  }
}

// The letters that open a string are also Alt letters, so ESC P is Alt-P (25) only if nothing
// follows within the escape delay. ESC ] has no Alt key to fall back on and gives nothing. Inside
// a string an ESC may begin the terminator: with a backslash it ends the string silently, with y
// it ends it and becomes Alt-Y (21).
TEST(KeyDecoder, TerminalStringsAreDroppedToTheirTerminator) {
  const std::string esc = "\x1b";
  const ReadCase cases[] = {
      {"OSC ended by BEL", {R("\x1b]11;rgb:0/0/0\x07")}, {}},
      {"OSC ended by ESC \\", {R("\x1b]11;rgb:0000/0000/0000\x1b\\")}, {}},
      {"OSC, then a key", {R("\x1b]0;title\x07q")}, {"q"}},
      {"DCS is not Alt-P", {R("\x1bP1$r0m\x1b\\")}, {}},
      {"DCS with a version", {R("\x1bP>|term(1.0)\x1b\\x")}, {"x"}},
      {"SOS is not Alt-X", {R("\x1bXhello\x1b\\")}, {}},
      {"PM", {R("\x1b^private\x1b\\")}, {}},
      {"APC", {R("\x1b_Gi=1;OK\x1b\\")}, {}},
      {"a string over three reads", {R("\x1b]11;rgb:00"), R("00/0000"), R("/0000\x07"), R("z")}, {"z"}},
      {"the terminator in a read of its own", {R("\x1b]52;c;YWJj"), R("\x1b\\"), R("k")}, {"k"}},
      {"Esc and Enter inside are dropped with it", {R("\x1b]1;a\rb\x07")}, {}},
      {"CAN ends a string", {R("\x1b]1;a\x18m")}, {"m"}},
      {"the 8-bit OSC and ST",
       {R("\xc2\x9d"
          "0;t\xc2\x9c"
          "k")},
       {"k"}},
      {"ESC P alone is Alt-P", {R("\x1bP"), Q(kEscapeMs)}, {Ext(25)}},
      {"ESC X alone is Alt-X", {R("\x1bX"), Q(kEscapeMs)}, {Ext(45)}},
      {"ESC ] alone is nothing", {R("\x1b]"), Q(kReplyMs), R("a")}, {"a"}},
      {"an Esc typed in a string ends it", {R("\x1b]abc"), R("x"), R("\x1b"), Q(kReplyMs)}, {esc}},
      {"an Esc and a key in a string", {R("\x1b]abc"), R("\x1by")}, {Ext(21)}},
      {"a known key ends a string", {R("\x1b]abc"), K("KEY_UP"), R("d")}, {Ext(72), "d"}},
      {"a sequence after a string", {R("\x1b]1;x\x1b\\\x1b[5~")}, {Ext(73)}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decode(c.inputs), c.keys) << c.what;
  }
}

// A reply the way from the terminal splits into reads some milliseconds
// apart is still a reply; an Esc alone is still Esc.
TEST(KeyDecoder, RepliesSplitAcrossReadsAreReplies) {
  // Each split falls inside the hold that applies at that point: ESC alone or ESC P is held 100
  // ms, so a gap of 50 is bridged, while a reply further along survives 499 ms. At the full time
  // the hold is over, and the late rest is typed: "[I" after 100 ms gives Esc, "[" and "I".
  const std::string esc = "\x1b";
  const ReadCase cases[] = {
      {"OSC with its ESC \\ split", {R("\x1b]11;rgb:0/0/0\x1b"), Q(50), R("\\"), R("k")}, {"k"}},
      {"OSC with its ESC \\ split, later", {R("\x1b]11;rgb:0/0/0\x1b"), Q(kReplyMs - 1), R("\\")}, {}},
      {"focus in split after ESC", {R("\x1b"), Q(50), R("[I")}, {}},
      {"focus out split after ESC [", {R("\x1b["), Q(50), R("O")}, {}},
      {"SGR mouse report split before its final byte", {R("\x1b[<0;12;5"), Q(50), R("M")}, {}},
      {"SGR mouse report in three reads", {R("\x1b[<0"), Q(200), R(";12;5"), Q(200), R("m"), R("z")}, {"z"}},
      {"8-bit CSI report split", {R("\xc2\x9b"), Q(50), R("24;80R")}, {}},
      {"8-bit CSI split inside its UTF-8",
       {R("\xc2"), Q(50),
        R("\x9b"
          "24;80"),
        Q(50), R("R")},
       {}},
      {"a paging key split", {R("\x1b[5"), Q(50), R("~")}, {Ext(73)}},
      {"X10 mouse report split", {R("\x1b[M "), Q(50), R("!!"), R("c")}, {"c"}},
      {"DCS split after its introducer", {R("\x1bP"), Q(50), R("1$r0m\x1b\\")}, {}},
      {"Alt-P is not held as long as a reply", {R("\x1bP"), Q(kEscapeMs), R("x")}, {Ext(25), "x"}},
      // Given up after the longer wait, what follows is typed.
      {"a string that never ends", {R("\x1b]0;title"), Q(kReplyMs), R("q")}, {"q"}},
      {"a sequence that never ends", {R("\x1b[<0;12"), Q(kReplyMs), R("M")}, {"M"}},
      {"Esc and a key after the escape delay", {R("\x1b"), Q(kEscapeMs), R("[I")}, {esc, "[", "I"}},
      {"Esc counts after a string given up at its ESC", {R("\x1b]0;t\x1b"), Q(kReplyMs), R("a")}, {esc, "a"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decode(c.inputs), c.keys) << c.what;
  }
}

// The wait for more ends when the hold would be given up, counted from the
// last input: an Esc alone soon, a reply begun later.
TEST(KeyDecoder, HoldEndsAfterTheLastInput) {
  KeyDecoder decoder;
  decoder.Character(27);
  decoder.InputPaused(10.0);
  EXPECT_DOUBLE_EQ(decoder.HoldEnds(), 10.0 + KeyDecoder::kEscapeSeconds);
  // The bracket turns the held Esc into a reply begun, so from the next pause the longer hold
  // applies.
  decoder.Character(U']');
  decoder.InputPaused(10.05);
  EXPECT_DOUBLE_EQ(decoder.HoldEnds(), 10.05 + KeyDecoder::kReplySeconds);
  decoder.InputPaused(10.3);  // nothing new: the time of the last input counts
  EXPECT_TRUE(decoder.Holding());
  EXPECT_DOUBLE_EQ(decoder.HoldEnds(), 10.05 + KeyDecoder::kReplySeconds);
  // The limit itself already counts as over: a pause exactly at the end gives the hold up. No key
  // comes out, as ESC ] alone stands for none.
  decoder.InputPaused(10.05 + KeyDecoder::kReplySeconds);
  EXPECT_FALSE(decoder.Holding());
  EXPECT_FALSE(decoder.HasKey());
}

// An X10 report is "\x1b[M" and exactly three bytes, whatever they are: of "#abc" only the "c" is
// a key. Positions are sent with 32 added, so column 96 is byte 128; from there on the bytes are
// not valid UTF-8 by themselves and must be counted as raw bytes. The urxvt form also ends in M,
// but its numbers come first and no bytes follow.
TEST(KeyDecoder, MouseReportsAreDroppedWhole) {
  const ReadCase cases[] = {
      {"SGR press", {R("\x1b[<0;12;5M")}, {}},
      {"SGR release, then a key", {R("\x1b[<0;12;5mz")}, {"z"}},
      {"SGR wheel", {R("\x1b[<64;80;25M\x1b[<65;80;25M")}, {}},
      {"X10 press", {R("\x1b[M !!")}, {}},
      {"X10 with letters for its place",
       {R("\x1b[M#ab"
          "c")},
       {"c"}},
      {"X10 beyond column 95",
       {R("\x1b[M \xa0\xb0"
          "d")},
       {"d"}},
      {"urxvt", {R("\x1b[32;12;5M")}, {}},
      {"X10 given up", {R("\x1b[M "), Q(kReplyMs), R("ab")}, {"a", "b"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decode(c.inputs), c.keys) << c.what;
  }
}

// A lead byte whose continuation does not come is dropped alone, and the byte that broke it is
// decoded afresh: "\xc3\x41" gives "A". A pause does not break a character, so é may come in two
// reads.
TEST(KeyDecoder, ABadUtf8ByteSpoilsNothingAfterIt) {
  const ReadCase cases[] = {
      {"a lead, then a letter", {R("\xc3\x41")}, {"A"}},
      {"a lone continuation byte", {R("\xa9z")}, {"z"}},
      {"a lead, then Esc", {R("\xc3\x1b"), Q(kEscapeMs)}, {"\x1b"}},
      {"a lead, then Enter", {R("\xc3\r")}, {"\r"}},
      {"\u00e9 whole", {R("\xc3\xa9")}, {"\x82"}},
      {"\u00e9 over two reads", {R("\xc3"), R("\xa9")}, {"\x82"}},
      {"a character with no byte",
       {R("\xe2\x82\xac"
          "b")},
       {"b"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decode(c.inputs), c.keys) << c.what;
  }
}

TEST(KeyDecoder, ClearForgetsKeysAndAHeldEscape) {
  KeyDecoder decoder;
  decoder.Character(U'a');
  decoder.Character(27);
  decoder.Clear();
  EXPECT_FALSE(decoder.HasKey());
  EXPECT_FALSE(decoder.Holding());
  // Had the Esc survived Clear, a pause could still bring it out as a key.
  decoder.InputPaused(10);
  EXPECT_FALSE(decoder.HasKey());
  // A string and a half-read character are forgotten too.
  decoder.Character(27);
  decoder.Character(U']');
  decoder.Character(U'1');
  decoder.Byte(0xC3);
  decoder.Clear();
  EXPECT_FALSE(decoder.Holding());
  // 0xC3 and 0xA9 together are é. If Clear had kept the first byte, this one would complete it and
  // "\x82" would be taken before the "a"; by itself it is dropped.
  decoder.Byte(0xA9);
  decoder.Character(U'a');
  EXPECT_EQ(decoder.Take(), Key('a'));
}

TEST(KeyDecoder, HoldsOnlyAnEscape) {
  KeyDecoder decoder;
  decoder.Character(27);
  EXPECT_TRUE(decoder.Holding());
  EXPECT_FALSE(decoder.HasKey());
  // The letter settles the held Esc at once, with no pause needed: the two become one Alt key, z
  // being 44, and no separate Esc or "z" is left to take.
  decoder.Character(U'z');
  EXPECT_FALSE(decoder.Holding());
  EXPECT_EQ(decoder.Take(), Key::Extended(44));
  EXPECT_FALSE(decoder.Take().has_value());
}

}  // namespace
}  // namespace lexipond
