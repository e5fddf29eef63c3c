// Where the screen's cells land in terminals of different sizes.
#include "terminal/terminal_geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexipond {
namespace {

TEST(TerminalGeometry, LayoutsBySize) {
  const struct {
    int rows, columns, width, screenRows;
    bool fits;
    int top, left, areaLeft;
  } cases[] = {
      {25, 80, 80, 25, true, 0, 0, 0},
      {25, 80, 40, 25, true, 0, 20, 0},
      {30, 100, 80, 25, true, 2, 10, 10},
      {30, 100, 40, 25, true, 2, 30, 10},
      {26, 81, 40, 25, true, 0, 20, 0},
      {27, 83, 80, 25, true, 1, 1, 1},
      {24, 80, 80, 25, false, 0, 0, 0},
      {25, 79, 40, 25, false, 0, 0, 0},
      {10, 200, 80, 25, false, 0, 0, 0},
      // A short screen in its own terminal, and centred in a larger one.
      {24, 80, 80, 24, true, 0, 0, 0},
      {23, 80, 40, 23, true, 0, 20, 0},
      {25, 80, 80, 23, true, 1, 0, 0},
      {23, 80, 80, 24, false, 0, 0, 0},
      {24, 79, 80, 24, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const TerminalLayout layout = LayOut(c.rows, c.columns, c.width, c.screenRows);
    SCOPED_TRACE(testing::Message() << c.rows << " x " << c.columns << ", width " << c.width << ", "
                                    << c.screenRows << " rows");
    EXPECT_EQ(layout.fits, c.fits);
    if (!c.fits) continue;
    EXPECT_EQ(layout.top, c.top);
    EXPECT_EQ(layout.left, c.left);
    EXPECT_EQ(layout.areaLeft, c.areaLeft);
  }
}

TEST(TerminalGeometry, AScreenHasTheRowsOfATerminalOf24Or23) {
  const struct {
    int rows, columns, screenRows;
  } cases[] = {
      {25, 80, 25}, {40, 132, 25}, {24, 80, 24}, {23, 80, 23}, {23, 200, 23},
      {22, 80, 25}, {24, 79, 25},  {23, 40, 25}, {1, 1, 25},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScreenRowsFor(c.rows, c.columns), c.screenRows) << c.columns << " x " << c.rows;
  }
}

// A screen of 25 rows in a terminal that shrank to 24 or 23 rows shows
// without rows that show nothing, the lowest above the status row first,
// never the cursor's; too few of them, or a terminal of 22, is too small.
TEST(TerminalGeometry, AScreenTooTallLeavesOutRowsThatShowNothing) {
  const auto screenWithText = [](std::initializer_list<int> rows) {
    ScreenModel screen;
    for (int row : rows) screen.Put(row, 3, 'x');
    return screen;
  };
  // The screen row at each terminal row, or nothing when it does not fit.
  const auto shown = [](int terminalRows, const ScreenModel& screen) {
    const TerminalLayout layout = LayOutScreen(terminalRows, 80, screen);
    std::vector<int> rows;
    if (!layout.fits) return rows;
    for (int row = 1; row <= screen.RowCount(); ++row)
      if (layout.shownAt[static_cast<size_t>(row)] >= 0) {
        EXPECT_EQ(layout.shownAt[static_cast<size_t>(row)], static_cast<int>(rows.size())) << row;
        rows.push_back(row);
      }
    return rows;
  };
  // Rows 1 to `last`, then `more`.
  const auto rowsThrough = [](int last, std::initializer_list<int> more) {
    std::vector<int> rows;
    for (int row = 1; row <= last; ++row) rows.push_back(row);
    rows.insert(rows.end(), more);
    return rows;
  };
  ScreenModel title = screenWithText({2, 4, 8, 12, 15, 17, 19, 22, 25});
  EXPECT_EQ(shown(24, title), rowsThrough(23, {25}));
  EXPECT_EQ(shown(23, title), rowsThrough(22, {25}));
  EXPECT_TRUE(shown(22, title).empty());
  EXPECT_EQ(shown(25, title), rowsThrough(25, {}));

  // The cursor shown on row 24 keeps it; rows 23 and 21 go instead.
  title.MoveCursor(24, 1);
  title.ShowCursor(true);
  EXPECT_EQ(shown(23, title), rowsThrough(20, {22, 24, 25}));

  // A row of spaces in two colours shows something.
  ScreenModel bar = screenWithText({23});
  bar.SetBackground(4);
  bar.Put(24, 40, ' ');
  EXPECT_EQ(shown(24, bar), rowsThrough(21, {23, 24, 25}));

  // Every row with text: a screen of 25 rows needs a terminal of 25.
  ScreenModel full;
  for (int row = 1; row <= 25; ++row) full.Put(row, 1, 'x');
  EXPECT_TRUE(shown(24, full).empty());
}

TEST(TerminalGeometry, FortyColumnCellsSitTwentyColumnsIn) {
  // In an 80 x 25 terminal, counted from 1: cell (r, c) at terminal (r, c + 20).
  const TerminalLayout forty = LayOut(25, 80, 40);
  for (int r : {1, 2, 25}) {
    for (int c : {1, 11, 40}) {
      const TerminalCell at = ToTerminal(forty, r, c);
      // Screen cells count from 1 and terminal cells from 0, hence 19 and not 20: (25, 40) lands
      // on {24, 59}.
      EXPECT_EQ(at, (TerminalCell{r - 1, c + 19})) << r << "," << c;
    }
  }
  const TerminalLayout eighty = LayOut(25, 80, 80);
  EXPECT_EQ(ToTerminal(eighty, 25, 80), (TerminalCell{24, 79}));
  EXPECT_EQ(ToTerminal(eighty, 1, 1), (TerminalCell{0, 0}));
}

// Words fill each line greedily: at 60 columns "this" ends at 57 and "one" would reach 61, so it
// wraps. A word wider than the terminal is cut, and lines beyond the last row are dropped.
TEST(TerminalGeometry, TheRequestToEnlargeFitsTheTerminalsWidth) {
  using Lines = std::vector<std::string>;
  const struct {
    // Columns come first here, the reverse of the order LayOut takes.
    int columns, rows;
    Lines lines;
  } cases[] = {
      {200,
       20,
       {"Lexipond needs a terminal of 80 x 25: please enlarge this one (now 200 x 20). Ctrl-C ends Lexipond, "
        "saving the results already won."}},
      {80,
       24,
       {"Lexipond needs a terminal of 80 x 25: please enlarge this one (now 80 x 24).",
        "Ctrl-C ends Lexipond, saving the results already won."}},
      {60,
       20,
       {"Lexipond needs a terminal of 80 x 25: please enlarge this",
        "one (now 60 x 20). Ctrl-C ends Lexipond, saving the results", "already won."}},
      {30,
       20,
       {"Lexipond needs a terminal of", "80 x 25: please enlarge this", "one (now 30 x 20). Ctrl-C ends",
        "Lexipond, saving the results", "already won."}},
      {30, 2, {"Lexipond needs a terminal of", "80 x 25: please enlarge this"}},
      {6, 3, {"Lexipo", "nd", "needs"}},
      {10, 1, {"Lexipond"}},
      {0, 5, {}},
  };
  for (const auto& c : cases) {
    const Lines lines = TooSmallRequest(c.columns, c.rows);
    EXPECT_EQ(lines, c.lines) << c.columns << " x " << c.rows;
    for (const auto& line : lines) EXPECT_LE(line.size(), static_cast<size_t>(c.columns));
  }
}

}  // namespace
}  // namespace lexipond
