#include "docs/pager.h"

#include <algorithm>
#include <string>

#include "docs/docs_state.h"
#include "docs/manual_printing.h"
#include "docs/pager_screens.h"
#include "machine/keys.h"
#include "machine/machine.h"

namespace lexipond {

namespace {

constexpr int kPagerPrinterWidth = 90;

// The rows of text: every row above the status row, which holds the keys
// (24 on a screen of 25 rows).
int PageRows(const Console& con) { return con.StatusRow() - 1; }

// The last row of text without moving the cursor past it: the line's
// characters, or, for a full 80-character line, 79 printed and the 80th
// stored straight into the cell, since printing into the last column of
// that row would scroll.
void ShowOnLastRow(Console& con, const DocRecord& record) {
  const std::string text = record.Text();
  if (record.HasLineEnd()) {
    con.Print({text});
    return;
  }
  con.Print({text.substr(0, kDocRecordLength - 1)});
  con.StoreDirect(PageRows(con), kDocRecordLength, static_cast<std::uint8_t>(text.back()));
}

// The rows above the last row of text: a line and its line break; a full
// line wraps by itself.
void ShowRow(Console& con, const DocRecord& record) {
  if (record.IsBlank()) {
    con.Print({}, LineEnd);
  } else if (record.HasLineEnd()) {
    con.Print({record.Text()}, LineEnd);
  } else {
    con.Print({record.Text()});
  }
}

// The page position of the last page: the manual's last screenful of
// records, or the first page when the manual is shorter than that.
int LastPagePosition(const DocsState& docs, int pageRows) {
  return std::max(1, docs.LastTextRecord - pageRows);
}

// Enter: one line on, the screen scrolled by one and the next record shown
// on the last row of text; the status row stays as it is.
void AdvanceOneLine(Machine& machine, DocsState& docs) {
  auto& con = machine.console;
  docs.PagerKey = 0;
  docs.TopRecord = std::min(docs.LastTextRecord, docs.TopRecord + 1);
  const DocRecord record = docs.file.ReadNext();
  con.SetColours(15);
  con.Print({}, LineEnd);
  ShowOnLastRow(con, record);
}

// An extended key. Home and End stand in for Ctrl-PgUp and Ctrl-PgDn, which
// many terminals keep for their own tabs.
void TakeExtendedKey(Machine& machine, ShellState& shell, DocsState& docs, int scanCode) {
  if (scanCode == keys::kHome) scanCode = keys::kCtrlPageUp;
  if (scanCode == keys::kEnd) scanCode = keys::kCtrlPageDown;
  docs.PagerKey = scanCode;
  const int pageRows = PageRows(machine.console);
  switch (scanCode) {
    case keys::kPageUp:
      if (docs.TopRecord > 1) {
        docs.TopRecord = std::max(1, docs.TopRecord - pageRows);
        AlignPage(docs, pageRows);
        DrawPage(machine, docs);
      }
      return;
    case keys::kPageDown:
      if (docs.LastTextRecord - pageRows > docs.TopRecord) {
        docs.TopRecord += pageRows;
        DrawPage(machine, docs);
      }
      return;
    case keys::kCtrlPageDown:
      if (docs.TopRecord != LastPagePosition(docs, pageRows)) {
        docs.TopRecord = LastPagePosition(docs, pageRows);
        AlignPage(docs, pageRows);
        DrawPage(machine, docs);
      }
      return;
    case keys::kCtrlPageUp:
      if (docs.TopRecord != 1) {
        docs.TopRecord = 1;
        DrawPage(machine, docs);
      }
      return;
    case keys::kAltP:
      PrintManual(machine, shell, docs);
      return;
    default:
      ShowPagerStatusRow(machine);
      return;
  }
}

}  // namespace

void AlignPage(DocsState& docs, int pageRows) {
  for (int i = 1; i < pageRows; ++i) {
    if (docs.file.Read(docs.TopRecord + i).IsPageStart()) {
      docs.TopRecord += i - 1;
      return;
    }
  }
}

void DrawPage(Machine& machine, DocsState& docs) {
  auto& con = machine.console;
  con.SetColours(15);
  con.Clear();
  const int pageRows = PageRows(con);
  bool endedEarly = false;
  for (int i = 1; i < pageRows; ++i) {
    const DocRecord record = docs.file.Read(docs.TopRecord + i);
    if (i > 1 && record.IsPageStart()) {
      // The page ends before the mark; the next PgDn shows it on row 1.
      if (docs.PagerKey == keys::kPageDown) docs.TopRecord += i - (pageRows + 1);
      endedEarly = true;
      break;
    }
    ShowRow(con, record);
  }
  if (!endedEarly) {
    const DocRecord record = docs.file.Read(docs.TopRecord + pageRows);
    if (record.IsPageStart() && (docs.PagerKey == keys::kPageDown || docs.PagerKey == keys::kPageUp)) {
      // A page starts on the last row of text: it stays empty, and the next
      // PgDn shows that page from its first line. After PgUp the lines
      // before the mark stay in view, the end of the previous page.
      docs.TopRecord -= 1;
    } else {
      ShowOnLastRow(con, record);
    }
  }
  ShowPagerStatusRow(machine);
}

void ReadDocumentation(Machine& machine, ShellState& shell, DocsState& docs) {
  const DocFileTrouble trouble = docs.file.Open(machine.dataFiles, machine.failures);
  if (trouble != DocFileTrouble::None) {
    ShowDocumentationTrouble(machine, docs.file, trouble);
    docs.file.Close();
    return;
  }
  docs.LastTextRecord = docs.file.LastTextRecord();
  docs.TopRecord = 1;
  docs.PagerKey = kNoPagerKey;
  machine.printer.SetWidth(kPagerPrinterWidth);

  ShowDocumentationTitle(machine);
  ShowPagerOptions(machine);
  auto& con = machine.console;
  con.SetWidth(80);
  con.Locate(std::nullopt, std::nullopt, false);
  DrawPage(machine, docs);

  while (true) {
    const Key key = con.WaitKey();
    if (key.IsExtended()) {
      TakeExtendedKey(machine, shell, docs, key.ScanCode());
    } else if (key.Is(kEscape)) {
      break;
    } else if (key.Is(kEnter)) {
      AdvanceOneLine(machine, docs);
    }
  }
  machine.printer.SetWidth(kPrinterWidth);
  docs.file.Close();
}

}  // namespace lexipond
