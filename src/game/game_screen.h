// The game screen: the status row, the help line, the entry grid with its
// cells, and the lines the set-up and the end of the search write.
#pragma once

#include <string>

namespace lexipond {

class Machine;
struct GameData;

// The status row (25, or the last row of a shorter screen) from column 1:
// 79 spaces, no line break.
void ClearStatusRow(Machine& machine);
// The status row from column 15: the keys of the game, without clearing the
// row first.
void ShowGameHelp(Machine& machine);

// The entries a page of the grid holds on a screen whose status row is
// `statusRow`: five to each odd row from 5 to the last odd row above the
// status row (rows 5 to 23 on 25 or 24 rows, fifty; 5 to 21 on 23, 45).
int EntriesPerPageFor(int statusRow);
// The first entry of the page that holds entry k.
int FirstOfPage(const GameData& game, int k);

// The cell of entry k (1 to 300) in the entry grid: five cells of 16
// columns on each of the grid's rows, EntriesPerPage entries to a page.
int EntryCellRow(const GameData& game, int k);
int EntryCellColumn(int k);
// Where the text of entry k starts: after its number form, and one more
// space below 10 (4 columns into the cell below 100, 5 from 100 on).
int EntryTextColumn(int k);

// Positions EntryRow and EntryColumn just after CurrentEntry's text in the
// cell of NextEntry.
void PlaceEntryCursor(GameData& game);

// Prints entry k's number in its cell, then the text (which may end in
// column 80: it is stored in place, so nothing wraps or scrolls).
void ShowEntryCell(Machine& machine, const GameData& game, int k, const std::string& text);
// Stores one character at a grid position without moving the cursor.
void StoreEntryCharacter(Machine& machine, int row, int column, char ch);
// Blanks rows 5 to lastRow of the entry grid (at most to its last row),
// columns 1 to 80, in place.
void BlankEntryRows(Machine& machine, int lastRow);

// The set-up screen before the start key: "Elapsed time  =" is already on
// row 1; "Your word is " on row 3, the first entry's number on row 5, the
// bonus limit on row 2 in light cyan.
void ShowSetUpScreen(Machine& machine, GameData& game);
// The target word on row 3, shown at the start key.
void ShowTargetWord(Machine& machine, const GameData& game);
// "I found N words" on row 2 in light cyan, once the search is over.
void ShowFoundLine(Machine& machine, int computerCount);

}  // namespace lexipond
