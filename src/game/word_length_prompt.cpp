#include "game/word_length_prompt.h"

#include <cstdint>
#include <string>

#include "game/game_state.h"
#include "machine/machine.h"

namespace lexipond {

namespace {

constexpr int kPromptColumn = 27;
constexpr int kErasureColumn = 56;

// The line reader for the answer, with Esc as a way out (nothing). The
// answer takes at most the columns left on its row, so it never wraps; it
// is echoed in place and followed by a line break after Enter.
std::optional<std::string> ReadAnswer(Machine& machine, const std::string& prompt) {
  auto& con = machine.console;
  con.Print({prompt + "? "});
  const int row = con.CursorRow();
  const int from = con.CursorColumn();
  const int width = con.Screen().Width();
  const int room = width - from + 1;
  std::string line;
  const auto placeCursor = [&] {
    const int column = from + static_cast<int>(line.size());
    if (column <= width) con.Locate(row, column);
  };
  while (true) {
    const std::string key = con.WaitKey();
    if (key.size() != 1) continue;
    const char ch = key.front();
    if (ch == kEnter) break;
    if (ch == kEscape) return std::nullopt;
    if (ch == kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      con.StoreDirect(row, from + static_cast<int>(line.size()), ' ');
      placeCursor();
      continue;
    }
    if (static_cast<unsigned char>(ch) < 32 || static_cast<int>(line.size()) >= room) continue;
    con.StoreDirect(row, from + static_cast<int>(line.size()), static_cast<std::uint8_t>(ch));
    line.push_back(ch);
    placeCursor();
  }
  con.Locate(row, 1);
  con.Print({}, LineEnd);
  return line;
}

// Asks until the answer is a number; nothing for Esc.
std::optional<int> ReadNumber(Machine& machine, const std::string& prompt) {
  while (true) {
    const std::optional<std::string> line = ReadAnswer(machine, prompt);
    if (!line) return std::nullopt;
    if (const auto value = ParseIntegerAnswer(*line)) return *value;
    machine.console.Print({"?Redo from start"}, LineEnd);
  }
}

}  // namespace

std::optional<int> AskWordLength(Machine& machine) {
  auto& con = machine.console;
  while (true) {
    con.Print({}, LineEnd);
    con.Print({}, LineEnd);
    con.Print({Column(kPromptColumn)});
    const std::optional<int> answer = ReadNumber(machine, "What word length do you want");
    if (!answer) return std::nullopt;
    if (*answer >= kShortestTarget && *answer <= kLongestTarget) return answer;
    // Erased on the row of the answer (every column it can take), then the
    // prompt comes back on the same row.
    const int answerRow = con.CursorRow() - 1;
    for (int column = kErasureColumn; column <= con.Screen().Width(); ++column)
      con.StoreDirect(answerRow, column, ' ');
    con.Locate(answerRow - 2, 1);
  }
}

}  // namespace lexipond
