/*
 * Turns a terminal's size into the screen's place in it, or into the text that asks for more room.
 * LayOut centres the area with its rows in order; LayOutScreen starts from that result and, when
 * only rows are short, searches the screen's cells for blank rows to leave out and lays out again
 * at the terminal's height. Nothing is kept between calls, so a layout holds only for the sizes
 * and contents it was made from.
 */
#include "terminal/terminal_geometry.h"

namespace lexipond {

int ScreenRowsFor(int terminalRows, int terminalColumns) {
  if (terminalColumns >= kAreaColumns && terminalRows >= kFewestAreaRows && terminalRows < kAreaRows)
    return terminalRows;
  return kAreaRows;
}

TerminalLayout LayOut(int terminalRows, int terminalColumns, int screenWidth, int screenRows) {
  TerminalLayout layout;
  layout.fits = terminalRows >= screenRows && terminalColumns >= kAreaColumns;
  if (!layout.fits) return layout;
  layout.top = (terminalRows - screenRows) / 2;
  layout.shownRows = screenRows;
  for (int row = 1; row <= screenRows && row <= kAreaRows; ++row)
    layout.shownAt[static_cast<size_t>(row)] = row - 1;
  layout.areaLeft = (terminalColumns - kAreaColumns) / 2;
  const int width = screenWidth == 40 ? 40 : kAreaColumns;
  // In 100 columns areaLeft is 10, and a 40-column screen starts at 10 + 20 = 30.
  layout.left = layout.areaLeft + (kAreaColumns - width) / 2;
  return layout;
}

namespace {

// Row `row` of the screen shows nothing: spaces only, all in one look.
bool ShowsNothing(const ScreenModel& screen, int row) {
  const auto& cells = screen.RowCells(row);
  for (int column = 0; column < screen.Width(); ++column) {
    const Cell& cell = cells[static_cast<size_t>(column)];
    // Spaces whose look changes along the row still show something, so such a row is kept.
    if (cell.ch != ' ' || !(cell.attr == cells[0].attr)) return false;
  }
  return true;
}

}  // namespace

TerminalLayout LayOutScreen(int terminalRows, int terminalColumns, const ScreenModel& screen) {
  const int rows = screen.RowCount();
  TerminalLayout layout = LayOut(terminalRows, terminalColumns, screen.Width(), rows);
  if (layout.fits || terminalRows < kFewestAreaRows || terminalColumns < kAreaColumns) return layout;
  std::array<bool, kAreaRows + 1> leftOut{};
  int toLeave = rows - terminalRows;
  // Starts above the last row, which is therefore never left out: 25 rows in 23 need two, sought
  // from row 24 upwards.
  for (int row = rows - 1; row >= 1 && toLeave > 0; --row) {
    if (screen.CursorShown() && screen.CursorRow() == row) continue;
    if (!ShowsNothing(screen, row)) continue;
    leftOut[static_cast<size_t>(row)] = true;
    --toLeave;
  }
  if (toLeave > 0) return layout;
  layout = LayOut(terminalRows, terminalColumns, screen.Width(), terminalRows);
  int at = 0;
  // The kept rows close up: with 23 and 24 left out of 25, row 22 shows at 21 and row 25 at 22.
  for (int row = 1; row <= rows; ++row)
    layout.shownAt[static_cast<size_t>(row)] = leftOut[static_cast<size_t>(row)] ? -1 : at++;
  return layout;
}

std::vector<std::string> TooSmallRequest(int terminalColumns, int terminalRows) {
  const std::string request = "Lexipond needs a terminal of 80 x 25: please enlarge this one (now " +
                              std::to_string(terminalColumns) + " x " + std::to_string(terminalRows) +
                              "). Ctrl-C ends Lexipond, saving the results already won.";
  std::vector<std::string> lines;
  // At width 0 the cutting loop below would take nothing off a word and never end.
  if (terminalColumns < 1 || terminalRows < 1) return lines;
  const auto width = static_cast<size_t>(terminalColumns);
  std::string line;
  size_t at = 0;
  while (at < request.size() && static_cast<int>(lines.size()) < terminalRows) {
    const size_t space = request.find(' ', at);
    std::string word = request.substr(at, space == std::string::npos ? std::string::npos : space - at);
    at = space == std::string::npos ? request.size() : space + 1;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    // At width 5 "Lexipond" gives the line "Lexip", and "ond" begins the next.
    while (word.size() > width) {
      if (!line.empty()) {
        lines.push_back(line);
        line.clear();
      }
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty() && static_cast<int>(lines.size()) < terminalRows) lines.push_back(line);
  // Cutting one long word can add lines past the last row, as only the outer loop checks their
  // number.
  if (static_cast<int>(lines.size()) > terminalRows) lines.resize(static_cast<size_t>(terminalRows));
  return lines;
}

}  // namespace lexipond
