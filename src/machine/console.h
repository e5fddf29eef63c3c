// The console: the text screen of 25 rows (24 or 23 on a terminal with no
// more) with its print statement, the keyboard with its waits and polls,
// the line reader and the beep.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "machine/clock.h"
#include "machine/failures.h"
#include "machine/keys.h"
#include "machine/platform.h"
#include "machine/print_items.h"
#include "machine/screen.h"

namespace lexipond {

using keys::kBackspace;
using keys::kEnter;
using keys::kEscape;

// How the line reader ends its prompt and its line.
struct PromptStyle {
  bool questionMark = true;  // "? " after the prompt
  bool lineEnd = true;       // a line break after Enter
  // A refused integer answer is shown on the prompt's own row and asked
  // again there, with nothing scrolled (for a prompt on the status row): the
  // prompt stays, with "?Redo from start" in the answer's place until the
  // next key, which starts the new answer.
  bool redoInPlace = false;
  // Esc gives the answer up (AskInteger and AskString then return nothing);
  // otherwise Esc is ignored like every other control key.
  bool escapeLeaves = false;
  // The answer may fill its row to the last column: the character there is
  // stored in place, so nothing wraps.
  bool toLastColumn = false;
};

class Console {
 public:
  Console(Platform& platform, Failures& failures, Clock& clock);

  const ScreenModel& Screen() const { return screen_; }

  // The screen's last row, the status row: 25, or 24 or 23 on a short
  // terminal. Every screen takes it anew when it is cleared.
  int StatusRow() const { return screen_.RowCount(); }

  void SetWidth(int width);
  void SetColours(std::optional<int> foreground, std::optional<int> background = {},
                  std::optional<int> border = {});
  void Clear();
  // Moves the cursor and shows or hides it; an omitted argument keeps its
  // value. A position off the screen is "Illegal function call".
  void Locate(std::optional<int> row, std::optional<int> column = {}, std::optional<bool> cursorShown = {});
  int CursorRow() const { return screen_.CursorRow(); }
  int CursorColumn() const;

  void Print(std::initializer_list<PrintItem> items, Ending ending = Stay);
  void Print(const std::vector<PrintItem>& items, Ending ending = Stay);
  void Print(std::span<const PrintItem> items, Ending ending = Stay);

  // One store straight into the screen's memory: no cursor motion, no scroll.
  void StoreDirect(int row, int column, std::uint8_t ch);

  // The next key; a poll gives nothing when no key is waiting.
  Key WaitKey();
  std::optional<Key> PollKey();
  // Blocks until a key is waiting (true) or the clock shows a new second
  // (false). Takes no key.
  bool WaitKeyOrNextSecond();
  // Blocks until the clock shows a new second. Takes no key.
  void WaitNextSecond();

  void Beep();

  // The line reader. An answer takes at most the characters its row has
  // room for before the last column (or to it, with toLastColumn), so it
  // never wraps or scrolls; further keys are ignored. Backspace deletes the
  // last character and puts back what its cell showed before the answer.
  // An integer answer is rounded to the nearest integer ("7.4" gives 7,
  // "10.5" gives 11); an empty answer is 0. One that is not a number, or lies
  // outside -32768..32767 once rounded, shows "?Redo from start" at the
  // cursor with a line break and asks again with the same prompt.
  int InputInteger(const std::string& prompt, PromptStyle style = {});
  // A string answer, leading spaces dropped.
  std::string InputString(const std::string& prompt, PromptStyle style = {});
  // The same, but nothing when the style lets Esc give the answer up and
  // the player presses it.
  std::optional<int> AskInteger(const std::string& prompt, PromptStyle style);
  std::optional<std::string> AskString(const std::string& prompt, PromptStyle style);

  // Shows the screen now (before a wait) or at frame rate (during work).
  void Present(bool now);

 private:
  friend class ScreenSink;
  // Reads one answer; `firstKey`, when given, is taken as its first key.
  // Nothing when Esc gives it up.
  std::optional<std::string> ReadLine(const std::string& prompt, PromptStyle style,
                                      std::optional<Key> firstKey = std::nullopt);
  // One character of an answer at (row, column) of the answer's row: printed,
  // or stored in place in the last column, where printing would wrap.
  void PutAnswerCharacter(int row, int column, char ch);
  // Shows the prompt as shown (`shownPrompt`) at (row, column) and
  // "?Redo from start" after it, with the cursor where the answer starts,
  // until a key arrives; returns that key with the row blanked again from
  // the column.
  Key ShowRedoInPlace(int row, int column, const std::string& shownPrompt);

  Platform& platform_;
  Failures& failures_;
  Clock& clock_;
  ScreenModel screen_;
};

// Parses an integer answer: a number (sign, digits, fraction, exponent)
// between optional spaces, rounded to the nearest integer with halves away
// from zero; an empty answer is 0. Nothing for anything else or for a value
// outside the 16-bit range once rounded.
std::optional<int> ParseIntegerAnswer(const std::string& text);

}  // namespace lexipond
