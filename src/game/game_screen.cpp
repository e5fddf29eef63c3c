/*
 * Turns entry numbers into places on the screen and writes the game's fixed lines and entry cells.
 * Entries count from 1, and page, row and column all follow from the number by whole-number
 * arithmetic. The page size depends on the screen's height, so ShowSetUpScreen has to set
 * EntriesPerPage before the page and row functions are used. Entry text is stored in place, while
 * numbers and messages are printed at the cursor.
 */
#include "game/game_screen.h"

#include <cstdint>

#include "game/game_state.h"
#include "machine/colours.h"
#include "machine/machine.h"

namespace lexipond {

namespace {

constexpr int kGridFirstRow = 5;
constexpr int kCellsPerRow = 5;
// Five cells of 16 fill the 80 columns. From entry 100 on, the text starts 5 columns in, so 11
// letters just fit: 5 + 11 = 16.
constexpr int kCellWidth = 16;
using colours::kLightCyan;
using colours::kWhite;

}  // namespace

void ClearStatusRow(Machine& machine) {
  machine.console.Locate(machine.console.StatusRow(), 1);
  machine.console.Print({Spaces(79)});
}

void ShowGameHelp(Machine& machine) {
  machine.console.Locate(machine.console.StatusRow(), 15);
  machine.console.Print({"Press TAB key to DELETE an entry or ESC to END game"});
}

namespace {

// The last row of the grid: the last odd row above the status row.
int GridLastRow(int statusRow) { return (statusRow - 1) % 2 == 1 ? statusRow - 1 : statusRow - 2; }

}  // namespace

// With the status row at 25 the last grid row is 23: (23 - 5) / 2 + 1 = 10 rows, 50 entries. At 23
// it is 21, giving 9 rows and 45.
int EntriesPerPageFor(int statusRow) {
  return kCellsPerRow * ((GridLastRow(statusRow) - kGridFirstRow) / 2 + 1);
}

// The division drops the place within the page: at 50 a page, entry 50 gives 49 / 50 = 0 and so 1,
// entry 51 gives 51.
int FirstOfPage(const GameData& game, int k) {
  return (k - 1) / game.EntriesPerPage * game.EntriesPerPage + 1;
}

// Entry 57 at 50 a page: 56 % 50 = 6, 6 / 5 = 1, so row 7.
int EntryCellRow(const GameData& game, int k) {
  return kGridFirstRow + 2 * (((k - 1) % game.EntriesPerPage) / kCellsPerRow);
}

// Needs no page size, since a page holds whole rows of five.
int EntryCellColumn(int k) { return 1 + kCellWidth * ((k - 1) % kCellsPerRow); }

int EntryTextColumn(int k) { return EntryCellColumn(k) + (k < 100 ? 4 : 5); }

// Needed after NextEntry changes or CurrentEntry is replaced; TakeKey moves EntryColumn on by
// itself for each letter.
void PlaceEntryCursor(GameData& game) {
  game.EntryRow = EntryCellRow(game, game.NextEntry);
  game.EntryColumn = EntryTextColumn(game.NextEntry) + static_cast<int>(game.CurrentEntry.size());
}

void ShowEntryCell(Machine& machine, const GameData& game, int k, const std::string& text) {
  auto& con = machine.console;
  con.Locate(EntryCellRow(game, k), EntryCellColumn(k));
  // The extra space makes a one-digit number as wide as a two-digit one, so the texts line up.
  if (k < 10)
    con.Print({Number(k), " "});
  else
    con.Print({Number(k)});
  const int row = EntryCellRow(game, k);
  const int column = EntryTextColumn(k);
  for (size_t i = 0; i < text.size(); ++i)
    StoreEntryCharacter(machine, row, column + static_cast<int>(i), text[i]);
}

void StoreEntryCharacter(Machine& machine, int row, int column, char ch) {
  machine.console.StoreDirect(row, column, static_cast<std::uint8_t>(ch));
}

void BlankEntryRows(Machine& machine, int lastRow) {
  const int width = machine.console.Screen().Width();
  const int gridLastRow = GridLastRow(machine.console.StatusRow());
  // The second bound keeps a large lastRow from blanking the status row.
  for (int row = kGridFirstRow; row <= lastRow && row <= gridLastRow; ++row)
    for (int column = 1; column <= width; ++column) machine.console.StoreDirect(row, column, ' ');
}

void ShowSetUpScreen(Machine& machine, GameData& game) {
  auto& con = machine.console;
  game.EntriesPerPage = EntriesPerPageFor(con.StatusRow());
  // The prompt's 13 characters end where ShowTargetWord starts: for 7 letters, 34 - 3 + 13 = 44 =
  // 47 - 3.
  con.Locate(3, 34 - game.WordLength / 2);
  con.Print({"Your word is "}, LineEnd);
  con.Print({}, LineEnd);
  con.Print({" 1"}, LineEnd);
  // The text position of entry 1 while it is still empty, as PlaceEntryCursor would work it out.
  game.EntryRow = 5;
  game.EntryColumn = 5;
  con.Locate(2, 59);
  con.SetColours(kLightCyan);
  con.Print({Number(game.BonusLimit), "minute bonus limit"}, LineEnd);
  con.SetColours(kWhite);
}

void ShowTargetWord(Machine& machine, const GameData& game) {
  machine.console.Locate(3, 47 - game.WordLength / 2, false);
  machine.console.Print({game.TargetWord}, LineEnd);
}

void ShowFoundLine(Machine& machine, int computerCount) {
  auto& con = machine.console;
  con.Locate(2, 1);
  con.SetColours(kLightCyan);
  con.Print({"I found", Number(computerCount), "words"}, LineEnd);
  con.SetColours(kWhite);
}

}  // namespace lexipond
