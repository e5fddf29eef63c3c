// A whole program on the headless machine, for scripted tests.
#pragma once

#include <filesystem>
#include <string>

#include "app/program.h"
#include "headless/headless_platform.h"
#include "machine/machine.h"

namespace lexipond::testing {

struct HeadlessProgram {
  // The player files live in `folder`.
  explicit HeadlessProgram(DataFiles dataFiles = DataFiles({"."}), std::filesystem::path folder = ".")
      : machine(platform, std::move(dataFiles), std::move(folder)) {}

  const ScreenModel& Screen() const { return machine.console.Screen(); }
  // count characters of row `row` from column `column`
  std::string Text(int row, int column, int count) const {
    return Screen().RowText(row).substr(static_cast<size_t>(column - 1), static_cast<size_t>(count));
  }
  std::string Row(int row) const { return Screen().RowText(row); }
  const Attribute& Attr(int row, int column) const { return Screen().At(row, column).attr; }
  // Writes "row1" to "row24" at column 1 of rows 1 to 24, so that a test
  // sees where each row went after a scroll.
  void LabelRows() {
    for (int row = 1; row <= 24; ++row) {
      machine.console.Locate(row, 1);
      machine.console.Print({"row" + std::to_string(row)});
    }
  }

  HeadlessPlatform platform;
  Machine machine;
  Program program{machine};
};

}  // namespace lexipond::testing
