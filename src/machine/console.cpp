#include "machine/console.h"

#include "machine/print_writer.h"

namespace lexipond {

class ScreenSink : public LineSink {
 public:
  explicit ScreenSink(Console& console) : console_(console) {}
  int Column() const override {
    return console_.pendingWrap_ ? console_.screen_.Width() + 1 : console_.screen_.CursorColumn();
  }
  int Width() const override { return console_.screen_.Width(); }
  void Put(std::uint8_t ch) override { console_.PutChar(ch); }
  void LineBreak() override { console_.LineBreak(); }

 private:
  Console& console_;
};

Console::Console(Platform& platform, Failures& failures, Clock& clock)
    : platform_(platform), failures_(failures), clock_(clock) {}

void Console::SetWidth(int width) {
  screen_.SetWidth(width);
  pendingWrap_ = false;
}

void Console::SetColours(std::optional<int> foreground, std::optional<int> background,
                         std::optional<int> border) {
  if (foreground) screen_.SetForeground(*foreground);
  if (background) {
    screen_.SetBackground(*background);
    // A background of 8-15 shows its low three bits; the high bit goes to the border.
    if (*background >= 8 && !border) screen_.SetBorder(screen_.Border() | 8);
  }
  if (border) screen_.SetBorder(*border);
}

void Console::Clear() {
  screen_.Clear();
  pendingWrap_ = false;
}

void Console::Locate(std::optional<int> row, std::optional<int> column, std::optional<bool> cursorShown) {
  const int r = row.value_or(screen_.CursorRow());
  const int c = column.value_or(CursorColumn());
  if (r < 1 || r > kScreenRows || c < 1 || c > screen_.Width()) {
    failures_.Report(Failure::IllegalFunctionCall);
    return;
  }
  screen_.MoveCursor(r, c);
  pendingWrap_ = false;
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
  ScreenSink sink(*this);
  WriteStatement(sink, items, ending);
  Present(false);
}

void Console::PutChar(std::uint8_t ch) {
  if (ch == 7) {
    Beep();
    return;
  }
  if (ch == 12) {
    Clear();
    return;
  }
  if (pendingWrap_) LineBreak();
  const int row = screen_.CursorRow();
  const int column = screen_.CursorColumn();
  screen_.Put(row, column, ch);
  if (column >= screen_.Width()) {
    pendingWrap_ = true;  // the wrap happens with the next character
  } else {
    screen_.MoveCursor(row, column + 1);
  }
}

void Console::LineBreak() {
  pendingWrap_ = false;
  int row = screen_.CursorRow();
  if (row >= kScrollRows) {
    screen_.ScrollUp();
    row = kScrollRows;
  } else {
    ++row;
  }
  screen_.MoveCursor(row, 1);
}

void Console::StoreDirect(int row, int column, std::uint8_t ch) {
  if (row < 1 || row > kScreenRows || column < 1 || column > screen_.Width()) {
    failures_.Report(Failure::IllegalFunctionCall);
    return;
  }
  screen_.Put(row, column, ch);
}

void Console::Present(bool now) { platform_.Present(screen_, now); }

std::string Console::WaitKey() {
  while (true) {
    std::string key = platform_.PollKey();
    if (!key.empty()) return key;
    Present(true);
    platform_.AwaitKey(std::nullopt);
  }
}

std::string Console::PollKey() {
  Present(false);
  return platform_.PollKey();
}

bool Console::WaitKeyOrNextSecond() {
  Present(true);
  const std::string shown = clock_.TimeOfDay();
  platform_.AwaitKey(clock_.NextSecondDeadline());
  return clock_.TimeOfDay() == shown;
}

void Console::WaitNextSecond() {
  Present(true);
  const std::string shown = clock_.TimeOfDay();
  while (clock_.TimeOfDay() == shown) platform_.SleepUntil(clock_.NextSecondDeadline());
}

void Console::Beep() { platform_.Beep(); }

std::string Console::ReadLine(const std::string& prompt, PromptStyle style) {
  Print({style.questionMark ? prompt + "? " : prompt});
  std::string line;
  while (true) {
    const std::string key = WaitKey();
    if (key.size() != 1) continue;  // extended keys have no part in a line
    const char ch = key[0];
    if (ch == kEnter) break;
    if (ch == kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      int row = screen_.CursorRow();
      int column = pendingWrap_ ? screen_.Width() + 1 : screen_.CursorColumn();
      pendingWrap_ = false;
      if (column == 1 && row > 1) {
        --row;
        column = screen_.Width() + 1;
      }
      screen_.MoveCursor(row, column - 1);
      screen_.Put(row, column - 1, ' ');
      continue;
    }
    if (ch == kEscape) continue;
    if (static_cast<unsigned char>(ch) < 32 || line.size() >= 255) continue;
    line.push_back(ch);
    PutChar(static_cast<std::uint8_t>(ch));
  }
  if (style.lineEnd) LineBreak();
  return line;
}

std::optional<int> ParseIntegerAnswer(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  size_t end = text.size();
  while (end > i && text[end - 1] == ' ') --end;
  if (i == end) return 0;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  if (i == end) return std::nullopt;
  long value = 0;
  for (; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    if (value > 32768) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < -32768 || value > 32767) return std::nullopt;
  return static_cast<int>(value);
}

int Console::InputInteger(const std::string& prompt, PromptStyle style) {
  while (true) {
    const std::string line = ReadLine(prompt, style);
    if (auto value = ParseIntegerAnswer(line)) return *value;
    if (!style.lineEnd) LineBreak();
    Print({"?Redo from start"}, LineEnd);
  }
}

std::string Console::InputString(const std::string& prompt, PromptStyle style) {
  std::string line = ReadLine(prompt, style);
  const size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : line.substr(first);
}

}  // namespace lexipond
