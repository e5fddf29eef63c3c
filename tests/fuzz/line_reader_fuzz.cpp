// Types arbitrary keys at the console's line reader, for an integer or a
// string answer in every prompt style, and checks the answer against a
// plain model of the line editing: Enter ends a line, Backspace takes back
// a character, extended and control keys do nothing, the line holds what
// its row has room for, Esc gives up where the style lets it; an integer
// line that is not a number is asked again. The reader must end as the
// model says (with the model's answer, or waiting for keys the script does
// not have) and keep the cursor on the screen.
//
// The input: a byte of style bits, a byte for the prompt's row and column,
// then the keys (a 0 byte and the next one are an extended key).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "headless/headless_platform.h"
#include "machine/console.h"
#include "machine/keys.h"
#include "machine/machine.h"

namespace {

using lexipond::PromptStyle;

struct Outcome {
  bool exhausted = false;  // the keys ran out before the answer
  bool gaveUp = false;     // Esc
  std::string line;
};

// One line as the model reads it from keys[at...].
Outcome ModelLine(const std::vector<lexipond::Key>& keys, std::size_t& at, std::size_t room,
                  bool escapeLeaves) {
  Outcome outcome;
  while (true) {
    if (at >= keys.size()) {
      outcome.exhausted = true;
      return outcome;
    }
    const lexipond::Key key = keys[at++];
    if (key.IsExtended()) continue;
    const auto ch = static_cast<unsigned char>(key.Code());
    if (ch == 13) return outcome;
    if (ch == 27 && escapeLeaves) {
      outcome.gaveUp = true;
      return outcome;
    }
    if (ch == 8) {
      if (!outcome.line.empty()) outcome.line.pop_back();
      continue;
    }
    if (ch < 32 || outcome.line.size() >= room) continue;
    outcome.line.push_back(static_cast<char>(ch));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexipond;
  if (size < 2) return 0;
  const std::uint8_t bits = data[0];
  const bool integer = (bits & 1) != 0;
  PromptStyle style;
  style.questionMark = (bits & 2) != 0;
  style.lineEnd = (bits & 4) != 0;
  style.redoInPlace = (bits & 8) != 0;
  style.escapeLeaves = (bits & 16) != 0;
  style.toLastColumn = (bits & 32) != 0;
  // A refused integer answer without redoInPlace is asked again at column
  // 1 of a new row: the prompt starts there too, so that every attempt has
  // the same room.
  const bool sameRoom = !integer || style.redoInPlace;
  const int row = 1 + data[1] % 25;
  const int column = sameRoom ? 1 + data[1] % 74 : 1;
  const std::string prompt = "Name";

  std::vector<Key> keys;
  for (std::size_t i = 2; i < size; ++i) {
    if (data[i] == 0 && i + 1 < size) {
      keys.push_back(Key::Extended(data[i + 1]));
      ++i;
    } else {
      keys.emplace_back(static_cast<char>(data[i]));
    }
  }

  // What the model expects.
  const int from = column + static_cast<int>(prompt.size()) + (style.questionMark ? 2 : 0);
  const auto room = static_cast<std::size_t>(std::max(0, 80 - from + (style.toLastColumn ? 1 : 0)));
  std::size_t at = 0;
  Outcome expected;
  std::optional<int> expectedNumber;
  while (true) {
    expected = ModelLine(keys, at, room, style.escapeLeaves);
    if (expected.exhausted || expected.gaveUp || !integer) break;
    expectedNumber = ParseIntegerAnswer(expected.line);
    if (expectedNumber) break;
  }

  HeadlessPlatform platform;
  for (const Key key : keys) platform.Key(key);
  Machine machine(platform, DataFiles({"."}));
  Console& con = machine.console;
  con.Locate(row, column);
  bool exhausted = false;
  std::optional<int> number;
  std::optional<std::string> text;
  try {
    if (integer) {
      number = con.AskInteger(prompt, style);
    } else {
      text = con.AskString(prompt, style);
    }
  } catch (const ScriptExhausted&) {
    exhausted = true;
  }

  if (exhausted != expected.exhausted) __builtin_trap();
  if (!exhausted) {
    if (integer) {
      if (number.has_value() == expected.gaveUp) __builtin_trap();
      if (number && (number != expectedNumber || *number < -32768 || *number > 32767)) __builtin_trap();
    } else {
      if (text.has_value() == expected.gaveUp) __builtin_trap();
      const std::size_t first = expected.line.find_first_not_of(' ');
      const std::string answer = first == std::string::npos ? std::string() : expected.line.substr(first);
      if (text && *text != answer) __builtin_trap();
    }
  }
  const ScreenModel& screen = con.Screen();
  if (screen.CursorRow() < 1 || screen.CursorRow() > 25 || screen.CursorColumn() < 1 ||
      screen.CursorColumn() > 80)
    __builtin_trap();
  return 0;
}
