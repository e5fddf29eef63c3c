/*
 * Joins the screen model, the platform's keys and the clock into print statements, waits and a
 * line reader. Printed text goes through a ScreenSink, which writes to the model and moves its
 * cursor; the platform sees the model only when Present hands it over, at once before a wait or at
 * leisure during work. The integer and string prompts are built on ReadLine, which edits one
 * answer within one row and returns nothing only when Esc gives it up.
 */
#include "machine/console.h"

#include <algorithm>
#include <utility>

#include "machine/number_reading.h"
#include "machine/print_writer.h"

namespace lexipond {

// Every write of a print statement on the screen model: a character at the
// cursor, the wrap past the last column, the line break with its scroll of
// the rows above the status row (which never scrolls), and codes 7 (beep)
// and 12 (clear).
class ScreenSink : public LineSink {
 public:
  explicit ScreenSink(Console& console) : console_(console), screen_(console.screen_) {}
  int Column() const override { return screen_.CursorColumn(); }
  int Width() const override { return screen_.Width(); }
  void Put(std::uint8_t ch) override {
    if (ch == 7) {
      console_.Beep();
      return;
    }
    if (ch == 12) {
      console_.Clear();
      return;
    }
    const int row = screen_.CursorRow();
    const int column = screen_.CursorColumn();
    screen_.Put(row, column, ch);
    // A full row wraps at once: the cursor moves on as a line break does.
    if (column >= screen_.Width()) {
      // At width 80, a character put in column 80 leaves the cursor in column 1 of the next row,
      // not waiting past the edge.
      LineBreak();
    } else {
      screen_.MoveCursor(row, column + 1);
    }
  }
  void LineBreak() override {
    int row = screen_.CursorRow();
    // With 25 rows this is row 24. A line break on row 24 or on the status row scrolls and leaves
    // the cursor on row 24, so text printed next does not land on the status row.
    const int lastScrollRow = screen_.RowCount() - 1;
    if (row >= lastScrollRow) {
      screen_.ScrollUp();
      row = lastScrollRow;
    } else {
      ++row;
    }
    screen_.MoveCursor(row, 1);
  }

 private:
  Console& console_;
  ScreenModel& screen_;
};

Console::Console(Platform& platform, Failures& failures, Clock& clock)
    : platform_(platform), failures_(failures), clock_(clock) {}

// A new screen takes the rows the terminal has room for.
void Console::SetWidth(int width) {
  screen_.SetRowCount(platform_.ScreenRows());
  screen_.SetWidth(width);
}

void Console::SetColours(std::optional<int> foreground, std::optional<int> background,
                         std::optional<int> border) {
  if (foreground) screen_.SetForeground(*foreground);
  if (background) {
    screen_.SetBackground(*background);
    // A background of 8-15 shows its low three bits; the high bit goes to the border.
    if (*background >= 8 && !border) screen_.SetBorder(screen_.Border() | 8);
  }
  // A border given by the caller is taken as it is, without the background's high bit.
  if (border) screen_.SetBorder(*border);
}

void Console::Clear() {
  screen_.SetRowCount(platform_.ScreenRows());
  screen_.Clear();
}

void Console::Locate(std::optional<int> row, std::optional<int> column, std::optional<bool> cursorShown) {
  const int r = row.value_or(screen_.CursorRow());
  const int c = column.value_or(CursorColumn());
  // Both coordinates are checked before anything changes, so a refused call leaves the cursor's
  // place and its visibility as they were.
  if (r < 1 || r > screen_.RowCount() || c < 1 || c > screen_.Width()) {
    failures_.Report(Failure::IllegalFunctionCall);
    return;
  }
  screen_.MoveCursor(r, c);
  if (cursorShown) screen_.ShowCursor(*cursorShown);
}

int Console::CursorColumn() const { return screen_.CursorColumn(); }

void Console::Print(std::initializer_list<PrintItem> items, Ending ending) {
  Print(std::span<const PrintItem>(items.begin(), items.size()), ending);
}

void Console::Print(const std::vector<PrintItem>& items, Ending ending) {
  Print(std::span<const PrintItem>(items), ending);
}

void Console::Print(std::span<const PrintItem> items, Ending ending) {
  // The sink keeps no position of its own but reads the screen's cursor, so a statement goes on
  // where the last one or a Locate left off.
  ScreenSink sink(*this);
  WriteStatement(sink, items, ending);
  Present(false);
}

void Console::StoreDirect(int row, int column, std::uint8_t ch) {
  if (row < 1 || row > screen_.RowCount() || column < 1 || column > screen_.Width()) {
    failures_.Report(Failure::IllegalFunctionCall);
    return;
  }
  // Nothing is presented here; the character shows with the next Present.
  screen_.Put(row, column, ch);
}

void Console::Present(bool now) { platform_.Present(screen_, now); }

Key Console::WaitKey() {
  while (true) {
    // Polling first means that keys already waiting are taken without an immediate redraw.
    // AwaitKey hands over no key, so the loop comes back here to fetch it.
    if (const auto key = platform_.PollKey()) return *key;
    Present(true);
    platform_.AwaitKey(std::nullopt);
  }
}

std::optional<Key> Console::PollKey() {
  Present(false);
  return platform_.PollKey();
}

bool Console::WaitKeyOrNextSecond() {
  Present(true);
  const auto shown = clock_.Now();
  platform_.AwaitKey(clock_.NextSecondDeadline());
  // The clock tells which event ended the wait: an unchanged second means a key. When a key
  // arrives as the second turns, the answer is false and the key stays waiting.
  return clock_.Now() == shown;
}

void Console::WaitNextSecond() {
  Present(true);
  // The loop tests the shown second itself and works out a new deadline each time, so a sleep that
  // ends before the second turns is followed by another.
  const auto shown = clock_.Now();
  while (clock_.Now() == shown) platform_.SleepUntil(clock_.NextSecondDeadline());
}

void Console::Beep() { platform_.Beep(); }

void Console::PutAnswerCharacter(int row, int column, char ch) {
  if (column < screen_.Width()) {
    Locate(row, column);
    Print({std::string(1, ch)});
  } else {
    // The store leaves the cursor alone, unlike the print above, so ReadLine places it itself
    // after either.
    StoreDirect(row, column, static_cast<std::uint8_t>(ch));
  }
}

std::optional<std::string> Console::ReadLine(const std::string& prompt, PromptStyle style,
                                             std::optional<Key> firstKey) {
  Print({style.questionMark ? prompt + "? " : prompt});
  // Taken after the prompt is printed, so the answer's cells start right behind it, even when the
  // prompt wrapped.
  const int row = CursorRow();
  const int from = CursorColumn();
  const int width = screen_.Width();
  // Without toLastColumn the answer stops short of the last column, as
  // printing there would wrap.
  const auto room = static_cast<std::size_t>(std::max(0, width - from + (style.toLastColumn ? 1 : 0)));
  // What the answer's cells show before it, for Backspace to put back.
  std::string under;
  for (std::size_t i = 0; i < room; ++i)
    under += static_cast<char>(screen_.At(row, from + static_cast<int>(i)).ch);
  std::string line;
  // An answer that fills its row to the last column would put the cursor one past it, which Locate
  // refuses. From column 56 of 80, 25 characters give 81, held at 80.
  const auto placeCursor = [&] { Locate(row, std::min(from + static_cast<int>(line.size()), width)); };
  bool waitForKey = !firstKey.has_value();
  while (true) {
    // The first key is used once and every later one is waited for. The Enter fallback is not
    // reached, as waitForKey starts false only when firstKey has a value.
    const Key pressed = waitForKey ? WaitKey() : firstKey.value_or(Key(kEnter));
    waitForKey = true;
    if (pressed.IsExtended()) continue;  // extended keys have no part in a line
    const char ch = pressed.Code();
    if (ch == kEnter) break;
    if (ch == kEscape && style.escapeLeaves) return std::nullopt;
    if (ch == kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      // After pop_back the line's size is the index of the cell just given up, in the row and in
      // under alike.
      PutAnswerCharacter(row, from + static_cast<int>(line.size()), under[line.size()]);
      placeCursor();
      continue;
    }
    // The cast keeps codes from 128 up from counting as negative, and so as control codes, where
    // char is signed.
    if (static_cast<unsigned char>(ch) < 32 || line.size() >= room) continue;
    PutAnswerCharacter(row, from + static_cast<int>(line.size()), ch);
    line.push_back(ch);
    placeCursor();
  }
  // Only Enter gets here; leaving by Esc makes no line break and keeps the typed text on the
  // screen.
  if (style.lineEnd) ScreenSink(*this).LineBreak();
  return line;
}

Key Console::ShowRedoInPlace(int row, int column, const std::string& shownPrompt) {
  const std::string notice = "?Redo from start";
  // One column short of the edge, since printing in the last column would wrap and, on the status
  // row, scroll the rows above. From column 1 of 80 this is 79 characters, and a longer prompt and
  // notice are cut to fit.
  const auto room = static_cast<std::size_t>(std::max(0, screen_.Width() - column));
  const auto blankRow = [&] {
    Locate(row, column);
    Print({std::string(room, ' ')});
    Locate(row, column);
  };
  blankRow();
  // The prompt stays; the notice stands where the answer goes, and the
  // cursor where it starts.
  const std::string shown = (shownPrompt + notice).substr(0, room);
  Print({shown});
  Locate(row, column + static_cast<int>(std::min(shownPrompt.size(), room)));
  const Key key = WaitKey();
  // This also puts the cursor back at the start, where ReadLine prints the prompt again.
  blankRow();
  return key;
}

std::optional<int> ParseIntegerAnswer(const std::string& text) {
  if (text.find_first_not_of(' ') == std::string::npos) return 0;
  return ReadIntegerItem(text);
}

int Console::InputInteger(const std::string& prompt, PromptStyle style) {
  // With Esc turned off AskInteger returns only with a value, which the dereference below relies
  // on.
  style.escapeLeaves = false;
  return *AskInteger(prompt, style);
}

std::optional<int> Console::AskInteger(const std::string& prompt, PromptStyle style) {
  // Noted before ReadLine moves the cursor, for the redo in place. The other redo asks again
  // wherever its line break leaves the cursor.
  const int row = CursorRow();
  const int column = CursorColumn();
  std::optional<Key> firstKey;
  while (true) {
    // The exchange empties firstKey as it hands the key over, so a key from one redo is not typed
    // again into a later answer.
    const std::optional<std::string> line = ReadLine(prompt, style, std::exchange(firstKey, std::nullopt));
    if (!line) return std::nullopt;
    if (auto value = ParseIntegerAnswer(*line)) return *value;
    if (style.redoInPlace) {
      firstKey = ShowRedoInPlace(row, column, style.questionMark ? prompt + "? " : prompt);
    } else {
      Print({"?Redo from start"}, LineEnd);
    }
  }
}

std::string Console::InputString(const std::string& prompt, PromptStyle style) {
  style.escapeLeaves = false;
  return *AskString(prompt, style);
}

std::optional<std::string> Console::AskString(const std::string& prompt, PromptStyle style) {
  const std::optional<std::string> line = ReadLine(prompt, style);
  if (!line) return std::nullopt;
  const size_t first = line->find_first_not_of(' ');
  // An answer of spaces alone gives an empty string, which stays distinct from the nothing that
  // Esc gives. Trailing spaces are kept.
  return first == std::string::npos ? std::string() : line->substr(first);
}

}  // namespace lexipond
