// The whole shell on the headless machine: title sequence, menu, printer
// switch and probe, closing notice.
#include <gtest/gtest.h>

#include "app/run_program.h"
#include "shell/closing_notice.h"
#include "shell/title.h"
#include "support/headless_program.h"

namespace lexipond {
namespace {

using testing::HeadlessProgram;

constexpr const char* kEsc = "\x1b";

// Runs the program until the script is used up while the menu waits.
void RunUntilScriptEnds(HeadlessProgram& p) { EXPECT_THROW(RunProgram(p.program), ScriptExhausted); }

void ExpectTitleScreen(const HeadlessProgram& p, const char* printerLabel, int welcomeColour) {
  EXPECT_EQ(p.Screen().Width(), 40);
  EXPECT_EQ(p.Text(2, 11, 20), "Welcome to Lexipond\xF8");
  EXPECT_EQ(p.Text(4, 12, 17), "\xF7 the Word Game \xF7");
  EXPECT_EQ(p.Text(8, 4, 33), kAttributionLine);
  EXPECT_EQ(p.Text(12, 7, 27), "Enter one of the following:");
  EXPECT_EQ(p.Text(15, 12, 17), "1 - Play Lexipond");
  EXPECT_EQ(p.Text(17, 12, 22), "2 - Read Documentation");
  EXPECT_EQ(p.Text(19, 12, 20), std::string("3 - Turn Printer O") + printerLabel);
  EXPECT_EQ(p.Text(22, 10, 17), "ESC - End Program");
  EXPECT_EQ(p.Text(25, 5, 28), kTitleNotice);
  EXPECT_EQ(p.Attr(2, 11), (Attribute{static_cast<std::uint8_t>(welcomeColour), false, 7}));
  EXPECT_EQ(p.Attr(4, 28), (Attribute{static_cast<std::uint8_t>(welcomeColour), false, 7}));
  EXPECT_EQ(p.Attr(8, 36), (Attribute{2, false, 7}));
  EXPECT_EQ(p.Attr(12, 7), (Attribute{0, false, 7}));
  EXPECT_EQ(p.Attr(19, 12), (Attribute{0, false, 7}));
  EXPECT_EQ(p.Attr(22, 10), (Attribute{1, false, 7}));
  EXPECT_EQ(p.Attr(25, 5), (Attribute{5, false, 7}));
  EXPECT_EQ(p.Screen().Border(), 7);
  EXPECT_FALSE(p.Screen().CursorShown());
  for (int row : {1, 3, 5, 6, 7, 9, 10, 11, 13, 14, 16, 18, 20, 21, 23, 24})
    EXPECT_EQ(p.Row(row), std::string(40, ' ')) << "row " << row;
}

TEST(TitleSequence, DrawsTheTitleAndMenuAndProbesTheReadyPrinter) {
  HeadlessProgram p;
  RunUntilScriptEnds(p);
  ExpectTitleScreen(p, "ff", 5);
  EXPECT_EQ(p.program.shell.PrinterOn, 1);
  EXPECT_EQ(p.platform.PrinterOutput(), "\n");
  EXPECT_EQ(p.platform.Beeps(), 0);
  EXPECT_EQ(p.Screen().Foreground(), 9);  // light blue for what comes next
  for (int slot = 1; slot <= 11; ++slot) EXPECT_EQ(p.program.search.TargetLetters[slot], "a");
}

TEST(TitleSequence, SeedsTheRandomGeneratorFromTheTimeOfDay) {
  struct Case {
    int hour, minute, second;
    int seed;
  };
  for (auto c : {Case{23, 59, 59, 5 * 3600 + 59 * 60 + 59}, Case{8, 59, 59, 8 * 3600 + 59 * 60 + 59},
                 Case{9, 0, 0, 0}, Case{18, 0, 0, 0}, Case{0, 0, 1, 1}}) {
    HeadlessProgram p;
    p.platform.SetTime(c.hour, c.minute, c.second + 0.5);
    RunUntilScriptEnds(p);
    RandomGenerator expected;
    expected.Seed(static_cast<std::int16_t>(c.seed));
    EXPECT_EQ(p.machine.random.Draw(), expected.Draw()) << c.hour << ":" << c.minute;
  }
}

TEST(PrinterProbe, ATimedOutPrinterShowsItsTextThenBeepsAndSwitchesTheEchoOff) {
  HeadlessProgram p;
  p.platform.SetPrinter(PrinterStatus::Timeout);
  std::string shownWhileWaiting;
  p.platform.OnPrinterSend([&] { shownWhileWaiting = p.Text(2, 14, 14); });
  RunUntilScriptEnds(p);
  EXPECT_EQ(shownWhileWaiting, "Printer is off");
  EXPECT_EQ(p.platform.Beeps(), 1);
  EXPECT_EQ(p.program.shell.PrinterOn, 0);
  ExpectTitleScreen(p, "n ", 5);
}

TEST(PrinterProbe, OutOfPaperEndsTheProgramWithItsMessage) {
  HeadlessProgram p;
  p.platform.SetPrinter(PrinterStatus::OutOfPaper);
  try {
    RunProgram(p.program);
    FAIL() << "the program went on";
  } catch (const ProgramEnded& e) {
    EXPECT_STREQ(e.what(), "Out of Paper");
  }
}

TEST(PrinterSwitch, KeyThreeTogglesTheLabelAndRedrawsInLightBlueWithoutClearing) {
  HeadlessProgram p;
  std::vector<std::string> labels;
  auto label = [&] { labels.push_back(p.Text(19, 12, 20)); };
  p.platform.Then(label).Key("3").Then(label).Key("3").Then(label);
  // Something off the title screen's cells survives the redraw: no clearing.
  p.platform.Then([&] { p.machine.console.StoreDirect(10, 1, 'X'); }).Key("3").Then(label);
  RunUntilScriptEnds(p);
  EXPECT_EQ(labels, (std::vector<std::string>{"3 - Turn Printer Off", "3 - Turn Printer On ",
                                              "3 - Turn Printer Off", "3 - Turn Printer On "}));
  EXPECT_EQ(p.Text(10, 1, 1), "X");
  p.machine.console.StoreDirect(10, 1, ' ');
  ExpectTitleScreen(p, "n ", 9);
  // One empty line from the first probe and one from switching on; none from switching off.
  EXPECT_EQ(p.platform.PrinterOutput(), "\n\n");
}

TEST(PrinterSwitch, SwitchingOnWithATimedOutPrinterBeepsAndStaysOff) {
  HeadlessProgram p;
  p.platform.Then([&] { p.platform.SetPrinter(PrinterStatus::Timeout); }).Key("3").Key("3");
  RunUntilScriptEnds(p);
  EXPECT_EQ(p.program.shell.PrinterOn, 0);
  EXPECT_EQ(p.platform.Beeps(), 1);
  EXPECT_EQ(p.Text(19, 12, 20), "3 - Turn Printer On ");
}

TEST(Menu, OtherKeysChangeNothingAndTheMenuKeepsWaiting) {
  HeadlessProgram p;
  std::vector<std::string> before;
  p.platform.Then([&] { before = p.Screen().Rows(); });
  p.platform.Keys("4aZ\r ").Extended(72).Extended(59).Key(std::string(1, '\0'));
  RunUntilScriptEnds(p);
  EXPECT_EQ(p.Screen().Rows(), before);
  EXPECT_EQ(p.platform.PrinterOutput(), "\n");
}

TEST(Menu, PlayAndDocumentationComeBackThroughTheWholeTitleSequence) {
  HeadlessProgram p;
  // Play begins with the name dialog, which Esc leaves.
  p.platform.Then([&] { EXPECT_EQ(p.Screen().Foreground(), 9); }).Key("1").Key(kEsc).Key("2");
  RunUntilScriptEnds(p);
  ExpectTitleScreen(p, "ff", 5);
  EXPECT_EQ(p.platform.PrinterOutput(), "\n\n\n");  // a probe on every visit
}

TEST(ClosingNotice, LaysOutItsLinesAndLastsFourteenToFifteenSeconds) {
  HeadlessProgram p;
  p.platform.SetTime(11, 22, 33.4);
  double shownAt = 0;
  p.platform.Key(kEsc).Then([&] { shownAt = p.platform.LocalSeconds(); });
  // Keys pressed during the notice are neither taken nor needed.
  p.platform.Keys("xyz");
  for (int i = 0; i < 200; ++i) p.platform.Advance(0.1);
  RunProgram(p.program);

  const double lasted = p.platform.LocalSeconds() - shownAt;
  EXPECT_GE(lasted, 14.0);
  EXPECT_LE(lasted, 15.0);
  EXPECT_EQ(p.Screen().Width(), 80);
  EXPECT_EQ(p.Screen().Border(), 13);
  EXPECT_FALSE(p.Screen().CursorShown());
  int lineIndex = 0;
  for (int row = 1; row <= 25; ++row) {
    std::string expected(80, ' ');
    if (lineIndex < 8 && kClosingNotice[lineIndex].row == row) {
      const auto& line = kClosingNotice[lineIndex++];
      ASSERT_LE(line.column - 1 + std::string(line.text).size(), 80u) << line.text;
      expected.replace(line.column - 1, std::string(line.text).size(), line.text);
    }
    EXPECT_EQ(p.Row(row), expected) << "row " << row;
    EXPECT_EQ(p.Attr(row, 40), (Attribute{15, false, 4})) << "row " << row;
  }
  EXPECT_EQ(lineIndex, 8);
  // The keys are still waiting: nothing read them.
  EXPECT_EQ(p.platform.PollKey(), "x");
}

}  // namespace
}  // namespace lexipond
