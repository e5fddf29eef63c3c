#include "shell/closing_notice.h"

#include <array>

#include "machine/machine.h"

namespace lexipond {

namespace {

struct NoticeLine {
  int row;
  int column;
  const char* text;
};

// The lines of the notice at their rows and columns (80 columns).
constexpr std::array<NoticeLine, 8> kClosingNotice{{
    {2, 15, "Thank you for playing Lexipond, the Word Game. It comes from"},
    {4, 34, "The Lexipond project"},
    {5, 34, "Manual: menu item 2, or  man lexipond"},
    {6, 34, "Free software under the MIT licence"},
    {9, 16, "Lexipond is free. If you enjoy it, share it with a friend!"},
    {15, 15, "Printing edition: every list and report can go on paper."},
    {17, 8, "While the printer is on (menu item 3), they gather in LPT1.PRN in this"},
    {19, 15, "folder, and  lp LPT1.PRN  prints it. Goodbye for now!"},
}};

}  // namespace

void ShowClosingNotice(Machine& machine) {
  auto& con = machine.console;
  con.SetWidth(80);
  con.SetColours(15, 4, 13);
  con.Clear();

  // Each line ends in a line break; the rows between are empty lines.
  int row = 1;  // the cursor's row
  for (const auto& line : kClosingNotice) {
    while (row < line.row) {
      con.Print({}, LineEnd);
      ++row;
    }
    con.Print({Column(line.column), line.text}, LineEnd);
    if (line.row == 2) con.Locate({}, {}, false);
    row = line.row + 1;
  }

  // Fifteen changes of the seconds: between 14 and 15 seconds. Keys pressed
  // meanwhile are left alone.
  for (int change = 0; change < 15; ++change) con.WaitNextSecond();
}

}  // namespace lexipond
