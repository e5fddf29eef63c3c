// The manual reader: menu key 2. Two introductory screens, then the pages
// of the documentation file in 80 columns with the status row, until Esc.
#pragma once

namespace lexipond {

class Machine;
struct ShellState;
struct DocsState;

// Runs the reader and returns when the player leaves it with Esc (or at
// once after a message, when the documentation file is missing or damaged).
// The caller then enters the whole title sequence again.
void ReadDocumentation(Machine& machine, ShellState& shell, DocsState& docs);

// The steps of the pager, for the key loop and its tests.
// Moves TopRecord to the first page start mark among the next
// `pageRows` - 1 records (23 on a screen of 25 rows).
void AlignPage(DocsState& docs, int pageRows);
// The rows above the status row from TopRecord, then the status row.
void DrawPage(Machine& machine, DocsState& docs);

}  // namespace lexipond
