// Where the screen lands in a terminal of any size. The screen occupies an
// area of 80 columns and its rows (25, or 24 or 23 in a terminal of just
// so many rows), centred; a 40-column screen is drawn in the middle 40
// columns of that area and the rest shows the border colour.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "machine/screen.h"

namespace lexipond {

constexpr int kAreaRows = 25;
constexpr int kFewestAreaRows = 23;
constexpr int kAreaColumns = 80;

// The rows a new screen takes in a terminal of the given size: the
// terminal's own 23 or 24 when it has 80 columns or more, else 25 (a
// smaller terminal shows the request to enlarge).
int ScreenRowsFor(int terminalRows, int terminalColumns);

struct TerminalLayout {
  bool fits = false;  // the terminal is large enough for the area
  int top = 0;        // terminal row (0-based) of the area's first row
  int left = 0;       // terminal column (0-based) of screen column 1
  int areaLeft = 0;   // terminal column (0-based) of the area's first column
  int shownRows = 0;  // the terminal rows the area takes
  // Where screen row r shows: terminal row top + shownAt[r], or nowhere
  // for -1 (a row left out).
  std::array<int, kAreaRows + 1> shownAt{};
};

// The layout for a screen `screenWidth` (40 or 80) columns wide and
// `screenRows` rows high in a terminal of the given size, every row shown.
TerminalLayout LayOut(int terminalRows, int terminalColumns, int screenWidth, int screenRows = kAreaRows);

// The layout of `screen` in a terminal of the given size. A screen of more
// rows than a terminal of 23 or 24 rows has (one drawn before the terminal
// shrank) shows without as many of its rows that show nothing, taken from
// the bottom of the rows above the status row (never the cursor's row);
// with too few such rows it does not fit.
TerminalLayout LayOutScreen(int terminalRows, int terminalColumns, const ScreenModel& screen);

struct TerminalCell {
  int row;     // 0-based, as curses counts
  int column;  // 0-based
  bool operator==(const TerminalCell&) const = default;
};

// The terminal cell of screen cell (row, column), both counted from 1.
inline TerminalCell ToTerminal(const TerminalLayout& layout, int row, int column) {
  return {layout.top + layout.shownAt[static_cast<size_t>(row)], layout.left + column - 1};
}

// The request a terminal too small for the area shows, wrapped at spaces to
// lines of at most `terminalColumns` characters (a word longer than a line
// is cut), as many lines as the terminal has rows.
std::vector<std::string> TooSmallRequest(int terminalColumns, int terminalRows);

}  // namespace lexipond
