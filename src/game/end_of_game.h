// How a game ends: by Esc or by the full list of 300 entries. Either way
// the elapsed minutes and the time bonus are taken from the game clock, the
// entries not yet printed go to the printer while the echo is on, and the
// game ends: while the search still runs, the poll step is switched off
// (PlayerDone); once it is over (SearchDone), the wait loop ends.
#pragma once

namespace lexipond {

struct PlayContext;

void EndByEscape(PlayContext& play);
void EndByFullList(PlayContext& play);

// Entries first to last on the printer, five to a line in cells of 16
// columns, then the line ended and two empty lines. Stops after a printer
// failure has switched the echo off.
void PrintEntryPage(PlayContext& play, int first, int last);

}  // namespace lexipond
