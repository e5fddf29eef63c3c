// The whole shell on the headless machine: title sequence, menu, printer
// switch and probe, closing notice.
#include <gtest/gtest.h>

#include "app/run_program.h"
#include "machine/keys.h"
#include "shell/printer_switch.h"
#include "support/headless_program.h"
#include "support/screen_text.h"

namespace lexipond {
namespace {

using testing::HeadlessProgram;

const std::string kEsc(1, keys::kEscape);

// Runs the program until the script is used up while the menu waits.
void RunUntilScriptEnds(HeadlessProgram& p) { EXPECT_THROW(RunProgram(p.program), ScriptExhausted); }

// The title screen as the player reads it, with the printer echo on.
constexpr const char* kTitleWithEchoOn = R"(

          Welcome to Lexipond°

           ≈ the Word Game ≈



   By the Lexipond project, (c) 2026



      Enter one of the following:


           1 - Play Lexipond

           2 - Read Documentation

           3 - Turn Printer Off


         ESC - End Program


    Free to play, copy and share)";

// The same with the echo off: menu item 3 offers to switch it on.
const std::string kTitleWithEchoOff = [] {
  std::string screen = kTitleWithEchoOn;
  return screen.replace(screen.find("3 - Turn Printer Off"), 20, "3 - Turn Printer On");
}();

// The title screen's texts (`expected`), its width and colours.
void ExpectTitleScreen(const HeadlessProgram& p, std::string_view expected, int welcomeColour) {
  EXPECT_EQ(p.Screen().Width(), 40);
  EXPECT_SCREEN(p.Screen(), expected);
  EXPECT_EQ(p.Attr(2, 11), (Attribute{static_cast<std::uint8_t>(welcomeColour), false, 7}));
  EXPECT_EQ(p.Attr(4, 28), (Attribute{static_cast<std::uint8_t>(welcomeColour), false, 7}));
  EXPECT_EQ(p.Attr(8, 36), (Attribute{2, false, 7}));
  EXPECT_EQ(p.Attr(12, 7), (Attribute{0, false, 7}));
  EXPECT_EQ(p.Attr(19, 12), (Attribute{0, false, 7}));
  EXPECT_EQ(p.Attr(22, 10), (Attribute{1, false, 7}));
  EXPECT_EQ(p.Attr(25, 5), (Attribute{5, false, 7}));
  EXPECT_EQ(p.Screen().Border(), 7);
  EXPECT_FALSE(p.Screen().CursorShown());
}

TEST(TitleSequence, DrawsTheTitleAndMenuAndProbesTheReadyPrinter) {
  HeadlessProgram p;
  RunUntilScriptEnds(p);
  ExpectTitleScreen(p, kTitleWithEchoOn, 5);
  EXPECT_TRUE(p.program.shell.PrinterOn);
  EXPECT_EQ(p.platform.PrinterOutput(), "\n");
  EXPECT_EQ(p.platform.Beeps(), 0);
  EXPECT_EQ(p.Screen().Foreground(), 9);  // light blue for what comes next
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

TEST(TitleSequence, TwoStartsInOneSecondDrawApartByThePlatformsNoise) {
  std::vector<float> draws;
  for (const std::uint16_t noise : {std::uint16_t{0x1234}, std::uint16_t{0x1235}}) {
    HeadlessProgram p;
    p.platform.SetTime(10, 20, 30);
    p.platform.SetSeedNoise(noise);
    RunUntilScriptEnds(p);
    RandomGenerator expected;
    expected.Seed(static_cast<std::int16_t>((1 * 3600 + 20 * 60 + 30) ^ noise));
    draws.push_back(p.machine.random.Draw());
    EXPECT_EQ(draws.back(), expected.Draw()) << noise;
  }
  EXPECT_NE(draws[0], draws[1]);
}

TEST(PrinterProbe, WithTheEchoOffAtTheStartNothingReachesThePrinter) {
  HeadlessProgram p;
  p.program.options.PrinterOn = false;
  p.platform.Keys("3").Keys("3");
  RunUntilScriptEnds(p);
  // The menu offers to switch it on; switched on and off again, the one
  // line the switch sends is all the printer has.
  ExpectTitleScreen(p, kTitleWithEchoOff, 9);
  EXPECT_FALSE(p.program.shell.PrinterOn);
  EXPECT_EQ(p.platform.PrinterOutput(), "\n");
}

TEST(PrinterProbe, WithTheEchoOffAtTheStartTheProbeSendsNothing) {
  HeadlessProgram p;
  p.program.options.PrinterOn = false;
  RunUntilScriptEnds(p);
  ExpectTitleScreen(p, kTitleWithEchoOff, 5);
  EXPECT_EQ(p.platform.PrinterOutput(), "");
}

TEST(PrinterProbe, ATimedOutPrinterShowsItsTextThenBeepsAndSwitchesTheEchoOff) {
  HeadlessProgram p;
  p.platform.SetPrinter(PrinterStatus::Timeout);
  ScreenModel shownWhileWaiting;
  p.platform.OnPrinterSend([&] { shownWhileWaiting = p.Screen(); });
  RunUntilScriptEnds(p);
  EXPECT_SCREEN(shownWhileWaiting, R"(

             Printer is off)");
  EXPECT_EQ(p.platform.Beeps(), 1);
  EXPECT_FALSE(p.program.shell.PrinterOn);
  ExpectTitleScreen(p, kTitleWithEchoOff, 5);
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

// The two printer takers side by side: the title's takes only a time-out,
// a game's any printer that is not ready; both decline everything else.
TEST(PrinterFailureTakers, TheGamesTakesEveryPrinterNotReadyTheTitlesOnlyATimeOut) {
  const struct {
    Failure failure;
    bool takenByTitle;
    bool takenByGame;
  } cases[] = {
      {Failure::DeviceTimeout, true, true},      {Failure::OutOfPaper, false, true},
      {Failure::DeviceFault, false, true},       {Failure::BadRecordNumber, false, false},
      {Failure::DiskWriteProtect, false, false},
  };
  for (const auto& c : cases) {
    for (const bool game : {false, true}) {
      HeadlessProgram p;
      p.program.shell.PrinterOn = true;
      const FailureTaker taker = game ? PrinterNotReadyTaker(p.machine, p.program.shell)
                                      : PrinterFailureTaker(p.machine, p.program.shell);
      const bool taken = taker(c.failure);
      EXPECT_EQ(taken, game ? c.takenByGame : c.takenByTitle)
          << FailureMessage(c.failure) << " game " << game;
      EXPECT_EQ(p.program.shell.PrinterOn, !taken) << FailureMessage(c.failure);
      EXPECT_EQ(p.platform.Beeps(), taken ? 1 : 0) << FailureMessage(c.failure);
    }
  }
}

TEST(PrinterSwitch, KeyThreeTogglesTheLabelAndRedrawsInLightBlueWithoutClearing) {
  HeadlessProgram p;
  std::vector<std::string> labels;
  auto label = [&] { labels.push_back(p.Text(19, 12, 20)); };
  p.platform.Then(label).Keys("3").Then(label).Keys("3").Then(label);
  // Something off the title screen's cells survives the redraw: no clearing.
  p.platform.Then([&] { p.machine.console.StoreDirect(10, 1, 'X'); }).Keys("3").Then(label);
  RunUntilScriptEnds(p);
  EXPECT_EQ(labels, (std::vector<std::string>{"3 - Turn Printer Off", "3 - Turn Printer On ",
                                              "3 - Turn Printer Off", "3 - Turn Printer On "}));
  EXPECT_EQ(p.Text(10, 1, 1), "X");
  p.machine.console.StoreDirect(10, 1, ' ');
  ExpectTitleScreen(p, kTitleWithEchoOff, 9);
  // One empty line from the first probe and one from switching on; none from switching off.
  EXPECT_EQ(p.platform.PrinterOutput(), "\n\n");
}

TEST(PrinterSwitch, SwitchingOnWithATimedOutPrinterBeepsAndStaysOff) {
  HeadlessProgram p;
  p.platform.Then([&] { p.platform.SetPrinter(PrinterStatus::Timeout); }).Keys("3").Keys("3");
  RunUntilScriptEnds(p);
  EXPECT_FALSE(p.program.shell.PrinterOn);
  EXPECT_EQ(p.platform.Beeps(), 1);
  EXPECT_EQ(p.Text(19, 12, 20), "3 - Turn Printer On ");
}

TEST(Menu, OtherKeysChangeNothingAndTheMenuKeepsWaiting) {
  HeadlessProgram p;
  std::vector<std::string> before;
  p.platform.Then([&] { before = p.Screen().Rows(); });
  p.platform.Keys("4aZ\r ").Extended(keys::kUp).Extended(keys::kF1).Key(Key('\0'));
  RunUntilScriptEnds(p);
  EXPECT_EQ(p.Screen().Rows(), before);
  EXPECT_EQ(p.platform.PrinterOutput(), "\n");
}

TEST(Menu, PlayAndDocumentationComeBackThroughTheWholeTitleSequence) {
  HeadlessProgram p;
  // Play begins with the name dialog, which Esc leaves; no documentation
  // file where this test looks: the manual's message takes one key.
  p.platform.Then([&] { EXPECT_EQ(p.Screen().Foreground(), 9); })
      .Keys("1")
      .Keys(kEsc)
      .Then([&] { EXPECT_EQ(p.Screen().Foreground(), 9); })
      .Keys("2")
      .Advance(0)
      .Keys("x");
  RunUntilScriptEnds(p);
  ExpectTitleScreen(p, kTitleWithEchoOn, 5);
  EXPECT_EQ(p.platform.PrinterOutput(), "\n\n\n");  // a probe on every visit
}

TEST(ClosingNotice, LaysOutItsLinesAndLastsFourteenToFifteenSeconds) {
  HeadlessProgram p;
  p.platform.SetTime(11, 22, 33.4);
  double shownAt = 0;
  p.platform.Keys(kEsc).Then([&] { shownAt = p.platform.LocalSeconds(); });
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
  EXPECT_SCREEN(p.Screen(), R"(

              Thank you for playing Lexipond, the Word Game. It comes from

                                 The Lexipond project
                                 Manual: menu item 2, or  man lexipond
                                 Free software under the MIT licence


               Lexipond is free. If you enjoy it, share it with a friend!





              Printing edition: every list and report can go on paper.

       While the printer is on (menu item 3), they gather in LPT1.PRN in this

              folder, and  lp LPT1.PRN  prints it. Goodbye for now!)");
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(p.Attr(row, 40), (Attribute{15, false, 4})) << "row " << row;
  // The keys are still waiting: nothing read them.
  EXPECT_EQ(p.platform.PollKey(), Key('x'));
}

// The notice waits out fifteen turns of the clock's second, wherever in a
// second it starts: 15 s less the part of the second already gone, on the
// headless clock in steps of 10 ms. Only the real-terminal flow of the end
// waits it out in real time.
TEST(ClosingNotice, LastsFifteenTurnsOfTheSecond) {
  for (const double fraction : {0.0, 0.25, 0.5, 0.99}) {
    HeadlessProgram p;
    p.platform.SetTime(11, 22, 33 + fraction);
    double shownAt = -1;
    p.platform.Keys(kEsc).Then([&] { shownAt = p.platform.LocalSeconds(); });
    for (int i = 0; i < 2000; ++i) p.platform.Advance(0.01);
    RunProgram(p.program);
    ASSERT_GE(shownAt, 0) << "the notice never showed, " << fraction << " s into the second";
    EXPECT_NEAR(p.platform.LocalSeconds() - shownAt, 15.0 - fraction, 0.015)
        << fraction << " s into the second";
  }
}

}  // namespace
}  // namespace lexipond
