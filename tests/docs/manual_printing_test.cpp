// Alt-P in the pager: the manual on the printer, sheet by sheet.
#include <gtest/gtest.h>

#include "docs_fixtures.h"
#include "machine/keys.h"
#include "support/screen_text.h"

namespace lexipond {
namespace {

using testing::NumberedLines;
using testing::PagerProgram;

// "record first\n" to "record last\n".
std::string Printed(int first, int last) {
  std::string out;
  for (int r = first; r <= last; ++r) out += "record " + std::to_string(r) + "\n";
  return out;
}

// Alt-P, with a clock step for each of the run's keyboard polls so that
// the keys after it reach the pager.
void PrintAll(PagerProgram& p, int polls) {
  p.Script().Extended(keys::kAltP);
  for (int i = 0; i < polls; ++i) p.Script().Advance(0);
}

TEST(ManualPrinting, SheetsOfSixtyLines) {
  PagerProgram p(NumberedLines(131));
  PrintAll(p, 130);
  EXPECT_FALSE(p.Run());
  EXPECT_EQ(p.Printed(), Printed(2, 61) + "\f" + Printed(62, 121) + "\f" + Printed(122, 131) + "\f");
  // The screen is left as it was.
  EXPECT_EQ(p.program.Row(1).substr(0, 9), "record 2 ");
  EXPECT_EQ(p.program.Row(24).substr(0, 10), "record 25 ");
}

TEST(ManualPrinting, PageStartMarks) {
  // On record 2 the mark ejects no empty sheet; on record 12 it starts one.
  PagerProgram p(NumberedLines(20, {{2, LineMark::PageStart}, {12, LineMark::PageStart}}));
  PrintAll(p, 19);
  EXPECT_FALSE(p.Run());
  EXPECT_EQ(p.Printed(), Printed(2, 11) + "\f" + Printed(12, 20) + "\f");
}

TEST(ManualPrinting, SoftMarkNearTheEndOfASheet) {
  // Record 57 comes with 55 lines on the sheet: it stays on it.
  PagerProgram p(NumberedLines(70, {{57, LineMark::Soft}}));
  PrintAll(p, 69);
  EXPECT_FALSE(p.Run());
  EXPECT_EQ(p.Printed(), Printed(2, 61) + "\f" + Printed(62, 70) + "\f");
  // Record 58 comes with 56 lines on the sheet: a new sheet.
  PagerProgram q(NumberedLines(70, {{58, LineMark::Soft}}));
  PrintAll(q, 69);
  EXPECT_FALSE(q.Run());
  EXPECT_EQ(q.Printed(), Printed(2, 57) + "\f" + Printed(58, 70) + "\f");
}

TEST(ManualPrinting, BlankLinesAtTheTopOfASheetAreDropped) {
  auto lines = NumberedLines(66);
  lines[2 - 2].text.clear();   // at the very start: dropped
  lines[10 - 2].text.clear();  // inside a sheet: 79 spaces
  lines[63 - 2].text.clear();  // after the sheet of records 3 to 62: dropped
  lines[64 - 2].text.clear();
  PagerProgram p(lines);
  PrintAll(p, 65);
  EXPECT_FALSE(p.Run());
  EXPECT_EQ(p.Printed(),
            Printed(3, 9) + std::string(79, ' ') + "\n" + Printed(11, 62) + "\f" + Printed(65, 66) + "\f");
}

TEST(ManualPrinting, AFullLineIsPrintedWhole) {
  auto lines = NumberedLines(4);
  const std::string full = "Full line " + std::string(60, '=') + "0123456789";
  lines[3 - 2].text = full;
  PagerProgram p(lines);
  PrintAll(p, 3);
  EXPECT_FALSE(p.Run());
  EXPECT_EQ(p.Printed(), "record 2\n" + full + "\nrecord 4\n\f");
}

// Esc stops the run before the next line, without ejecting the sheet; Enter
// then shows the record after the one the run stopped at.
TEST(ManualPrinting, EscStopsTheRun) {
  PagerProgram p(NumberedLines(60));
  p.Script().Extended(keys::kAltP).Advance(0).Advance(0).Advance(0).Advance(0);
  p.Script().Keys("\x1b");  // read at the poll after record 6 is read
  p.Script().Advance(0).Keys("\r");
  EXPECT_FALSE(p.Run());
  EXPECT_EQ(p.Printed(), Printed(2, 5));
  EXPECT_EQ(p.program.Row(24).substr(0, 9), "record 7 ");
  EXPECT_EQ(p.program.Row(23).substr(0, 10), "record 25 ");
}

// Keys other than Esc during the run are taken and ignored; after the run
// Enter shows the record after the last one printed.
TEST(ManualPrinting, EnterAfterTheRun) {
  std::string extra;
  {
    std::vector<ManualLine> after(1);
    after[0].text = "after the text";
    extra = DocumentationFileBytes(after).substr(80);
  }
  PagerProgram p(NumberedLines(40), extra);
  p.Script().Extended(keys::kAltP).Keys("a").Extended(keys::kPageDown);
  for (int i = 0; i < 37; ++i) p.Script().Advance(0);
  p.Script().Keys("\r");
  EXPECT_FALSE(p.Run());
  EXPECT_EQ(p.Printed(), Printed(2, 40) + "\f");
  EXPECT_SCREEN_ROWS(p.Screen(), 23, 25, R"(
record 25
after the text
 Active:   CR    PgDn   Ctrl-PgDn    PgUp   Ctrl-PgUp    Alt-P=Print    ESC=End)");
  EXPECT_EQ(p.Docs().TopRecord, 2);
}

// A printer that times out at once: one beep, the echo switched off, and
// the run ends; the pager goes on.
TEST(ManualPrinting, PrinterThatTimesOut) {
  PagerProgram p(NumberedLines(60));
  p.program.platform.SetPrinter(PrinterStatus::Timeout);
  int sends = 0;
  p.program.platform.OnPrinterSend([&sends] { ++sends; });
  PrintAll(p, 59);
  p.Script().Keys("\r");
  EXPECT_FALSE(p.Run());
  EXPECT_EQ(p.program.platform.Beeps(), 1);
  EXPECT_EQ(sends, 1);
  EXPECT_FALSE(p.program.program.shell.PrinterOn);
  EXPECT_EQ(p.Printed(), "");
  EXPECT_EQ(p.program.Row(24).substr(0, 9), "record 3 ");  // after record 2, the one read
}

// Out of paper is declined by the printer failure taker: the program ends
// with its message.
TEST(ManualPrinting, OutOfPaperEndsTheProgram) {
  PagerProgram p(NumberedLines(60));
  p.program.platform.SetPrinter(PrinterStatus::OutOfPaper);
  PrintAll(p, 59);
  try {
    p.Run();
    ADD_FAILURE() << "the program went on";
  } catch (const ProgramEnded& ended) {
    EXPECT_STREQ(ended.what(), "Out of Paper");
  }
}

}  // namespace
}  // namespace lexipond
