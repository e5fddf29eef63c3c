/*
 * Draws the fixed screens of the manual reader: two introductions that wait for a key, the row of
 * keys below a page, and the message for a file that failed to open. They share only the console's
 * state. The options screen sets no colours and so keeps those of the title screen before it. The
 * message reads path and counts from the file object, which must still hold what the failed Open
 * left there.
 */
#include "docs/pager_screens.h"

#include <filesystem>
#include <string>

#include "docs/documentation_file.h"
#include "machine/machine.h"
#include "shell/prompts.h"

namespace lexipond {

namespace {

// The text is 79 characters long, so from column 1 it stops one short of column 80. Keep it below
// 80 when changing it.
constexpr const char* kStatusRow =
    " Active:   CR    PgDn   Ctrl-PgDn    PgUp   Ctrl-PgUp    Alt-P=Print    ESC=End";

}  // namespace

void ShowDocumentationTitle(Machine& machine) {
  auto& con = machine.console;
  con.SetColours(15, 0, 13);
  con.Clear();
  con.Locate(5, 11, false);
  // The first text ends in column 30, so the move to column 9 goes down to row 6 and the one to
  // column 6 down to row 7, where the second text starts. Row 6 stays empty.
  con.Print({"This is the LEXIPOND", Column(9), Column(6), "Machine Readable Documentation"}, LineEnd);
  con.Locate(13, 8);
  WaitAnyKey(machine);
}

void ShowPagerOptions(Machine& machine) {
  auto& con = machine.console;
  con.Clear();
  // From this heading on row 2 the moves to columns 3, 2 and 1 go down one row each, which puts
  // the first key on row 5.
  con.Locate(2, 10, false);
  // Each pair of falling column moves ends a line and starts the next one
  // at its column; the 40-character line fills its row.
  con.Print({"Options available are:",  //
             Column(3),
             Column(2),
             Column(1),
             "Carriage Return = Advance display 1 line",  //
             Column(2),
             Column(1),
             Column(3),
             "PgDn = Advance display to next page",  //
             Column(7),
             Column(6),
             "Ctrl-PgDn = Go to end of text",  //
             Column(4),
             Column(3),
             "PgUp = Display previous screen page",  //
             Column(5),
             Column(4),
             "Ctrl-PgUp = Display start of text",  //
             Column(8),
             Column(7),
             "Alt-P = Print Documentation",  //
             Column(13),
             Column(12),
             "ESC = End routine."});
  con.Locate(con.StatusRow(), 8);
  WaitAnyKey(machine);
}

void ShowPagerStatusRow(Machine& machine) {
  auto& con = machine.console;
  con.Locate(con.StatusRow(), 1, false);
  // Colour 14 is still set on return; the pager sets 15 again before it shows more text.
  con.SetColours(14);
  con.Print({kStatusRow});
}

// The reader calls this before it has set its own 80 columns, hence the width here. A trouble that
// is neither Missing, Unreadable nor NoCount gets the text about a count that is too large, so a
// new kind needs a branch of its own.
void ShowDocumentationTrouble(Machine& machine, const DocumentationFile& file, DocFileTrouble trouble) {
  auto& con = machine.console;
  con.SetWidth(80);
  con.SetColours(15, 0, 13);
  con.Clear();
  con.Locate(2, 1, false);
  if (trouble == DocFileTrouble::Missing) {
    con.Print(
        {std::string("The manual cannot be shown: its file ") + kDocumentationFileName + " was not found."},
        LineEnd);
    con.Print({}, LineEnd);
    for (const std::string& line : FoldersLookedIn(machine.dataFiles)) con.Print({line}, LineEnd);
    con.Print({}, LineEnd);
    con.Print({"The file comes with the game, beside its word files: install the game again,"}, LineEnd);
    con.Print({std::string("or start it from a folder that holds ") + kDocumentationFileName + "."}, LineEnd);
  } else if (trouble == DocFileTrouble::Unreadable) {
    con.Print({"The manual cannot be shown: its file cannot be read."}, LineEnd);
    con.Print({}, LineEnd);
    con.Print({"  " + ShownPath(file.Path())}, LineEnd);
    con.Print({}, LineEnd);
    con.Print({"Check that you may read it, or start the game from a folder that holds a copy"}, LineEnd);
    con.Print({"you may read."}, LineEnd);
  } else {
    con.Print({"The manual cannot be shown: its file is damaged."}, LineEnd);
    con.Print({}, LineEnd);
    con.Print({"  " + ShownPath(file.Path())}, LineEnd);
    con.Print({}, LineEnd);
    if (trouble == DocFileTrouble::NoCount) {
      con.Print({"Its first record does not begin with the number of its last line."}, LineEnd);
    } else {
      con.Print({"Its first record gives " + std::to_string(file.LastTextRecord()) +
                 " as the number of its last line, but the file"},
                LineEnd);
      con.Print({"holds only " + std::to_string(file.RecordsHeld()) + " records."}, LineEnd);
    }
    con.Print({}, LineEnd);
    const auto& folders = machine.dataFiles.Folders();
    // With a single folder there is no other copy to fall back on, so the advice is to install
    // again. Paths compare by their spelling, so this holds only when the found path begins with
    // the folder as it is listed.
    if (folders.size() > 1 && file.Path().parent_path() == folders.front()) {
      // A stray copy where the game was started hides the one it came with.
      con.Print({"This copy is read before the one that comes with the game: remove it, or put"}, LineEnd);
      con.Print({"a sound copy in its place."}, LineEnd);
    } else {
      con.Print({"The file comes with the game: install the game again to mend it."}, LineEnd);
    }
  }
  con.Locate(con.StatusRow(), 1);
  WaitAnyKey(machine);
}

}  // namespace lexipond
