/*
 * Reads a typed line key by key, keeping the text in a string and redrawing just the column that
 * changed. The line comes back as typed, spaces included and unchecked against the rules for
 * names; Enter at once gives an empty string, which is not the same as Esc's nothing.
 */
#include "players/name_prompt.h"

#include <algorithm>

#include "machine/machine.h"

namespace lexipond {

std::optional<std::string> ReadNameAnswer(Machine& machine, const std::string& prompt, int markColumn,
                                          char mark) {
  auto& con = machine.console;
  con.Locate(std::nullopt, std::nullopt, true);
  con.Print({prompt});
  const int row = con.CursorRow();
  const int start = con.CursorColumn();
  const int width = con.Screen().Width();
  // A prompt that leaves the cursor at column 31 of 40 gives room for 40 - 31 + 1 = 10 characters.
  const int room = width - start + 1;
  std::string line;
  // Once the row is full the next column would be past the edge, so the cursor stays on the last
  // one.
  auto placeCursor = [&] { con.Locate(row, std::min(start + static_cast<int>(line.size()), width)); };
  while (true) {
    const std::string key = con.WaitKey();
    if (key.size() != 1) continue;  // extended keys have no part in a name
    const char ch = key[0];
    if (ch == kEnter) break;
    if (ch == kEscape) return std::nullopt;
    if (ch == kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      const int column = start + static_cast<int>(line.size());
      con.Locate(row, column);
      con.Print({std::string(1, column == markColumn ? mark : ' ')});
      placeCursor();
      continue;
    }
    if (static_cast<unsigned char>(ch) < 32 || static_cast<int>(line.size()) >= room) continue;
    line.push_back(ch);
    con.Locate(row, start + static_cast<int>(line.size()) - 1);
    con.Print({std::string(1, ch)});
    placeCursor();
  }
  con.Locate(row, std::min(start + static_cast<int>(line.size()), width));
  con.Print({}, LineEnd);
  return line;
}

}  // namespace lexipond
