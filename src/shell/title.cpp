/*
 * Seeds the random numbers, prepares the 40-column screen, draws the menu and turns a key into a
 * choice. TitleSequenceStart comes first, since TitleDrawingStep neither sets the width nor
 * clears. It installs the failure taker before the probe, so that a printer time-out there
 * switches the echo off.
 */
#include "shell/title.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <initializer_list>
#include <string>

#include "machine/keys.h"
#include "machine/machine.h"
#include "shell/printer_switch.h"
#include "shell/shell_state.h"

namespace lexipond {

void TitleSequenceStart(Machine& machine, ShellState& shell) {
  // The seed is (hh mod 9) * 3600 + mm * 60 + ss, the clock read once per
  // field (it always fits in 16 bits), mixed with the platform's noise so
  // that two starts in the same second draw apart.
  const auto field = [&machine] { return std::chrono::hh_mm_ss(machine.clock.Now()); };
  const auto hours = field().hours().count() % 9;
  const auto minutes = field().minutes().count();
  const auto seconds = field().seconds().count();
  // At 14:05:09 this is 5 * 3600 + 5 * 60 + 9 = 18309; the highest is 8 * 3600 + 59 * 60 + 59 =
  // 32399.
  const auto timeSeed = static_cast<std::uint16_t>(hours * 3600 + minutes * 60 + seconds);
  machine.random.Seed(static_cast<std::int16_t>(timeSeed ^ machine.platform.SeedNoise()));

  machine.console.SetWidth(40);
  machine.console.SetColours(5, 7, 7);
  machine.console.Clear();

  InstallPrinterFailureTaker(machine, shell);

  PrinterProbe(machine, shell);
}

void TitleDrawingStep(Machine& machine, const ShellState& shell) {
  auto& con = machine.console;
  const auto printAt = [&con](int row, int column, std::initializer_list<PrintItem> items) {
    con.Locate(row, column);
    con.Print(items);
  };
  printAt(2, 11, {"Welcome to Lexipond\xF8"});
  printAt(4, 12, {"\xF7 the Word Game \xF7"});
  con.SetColours(2);
  printAt(8, 4, {"By the Lexipond project, (c) 2026"});
  con.SetColours(0);
  printAt(12, 7, {"Enter one of the following:"});
  printAt(15, 12, {"1 - Play Lexipond"});
  printAt(17, 12, {"2 - Read Documentation"});
  // Offers the opposite of the present state. The blank in "n " covers the last letter of "Off"
  // when the menu is drawn over itself.
  printAt(19, 12, {"3 - Turn Printer O", shell.PrinterOn ? "ff" : "n "});
  con.SetColours(1);
  printAt(22, 10, {"ESC - End Program"});
  con.SetColours(5);
  printAt(con.StatusRow(), 5, {"Free to play, copy and share"});
  con.SetColours(9);
}

MenuChoice MenuKeyWait(Machine& machine) {
  // The menu's keys, in the order of MenuChoice.
  static constexpr std::array<char, 4> kMenuKeys = {'1', '2', '3', keys::kEscape};
  while (true) {
    const Key key = machine.console.WaitKey();
    if (key.IsExtended()) continue;
    const auto* found = std::find(kMenuKeys.begin(), kMenuKeys.end(), key.Code());
    if (found == kMenuKeys.end()) continue;
    // The key's place in the array is the choice: '3' at index 2 gives PrinterSwitch, so the array
    // and the enum must change together.
    return static_cast<MenuChoice>(found - kMenuKeys.begin());
  }
}

}  // namespace lexipond
