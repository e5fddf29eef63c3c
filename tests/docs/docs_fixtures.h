// Helpers of the manual's tests: small documentation files made by the
// manual builder in a temporary folder, and a program on the headless
// machine that finds them there.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "docs/docs_state.h"
#include "docs/pager.h"
#include "manual_builder.h"
#include "shell/printer_switch.h"
#include "support/headless_program.h"
#include "support/test_files.h"

namespace lexipond::testing {

namespace fs = std::filesystem;

// Text records 2 to `last`, record r reading "record r", with the marks given
// by record number.
inline std::vector<ManualLine> NumberedLines(int last, const std::map<int, LineMark>& marks = {}) {
  std::vector<ManualLine> lines;
  for (int r = 2; r <= last; ++r) {
    ManualLine line;
    line.text = "record " + std::to_string(r);
    if (auto mark = marks.find(r); mark != marks.end()) line.mark = mark->second;
    lines.push_back(line);
  }
  return lines;
}

// The program on the headless machine with the documentation file made from
// `lines` (and `extra` bytes after it) in a folder of its own. Its script
// starts with a key for each introductory screen.
struct PagerProgram {
  explicit PagerProgram(const std::vector<ManualLine>& lines, const std::string& extra = {})
      : PagerProgram(DocumentationFileBytes(lines) + extra) {}
  explicit PagerProgram(const std::string& bytes) : program(DataFiles({dir.path()})) {
    WriteBytes(dir.path() / "Lexipond.URN", bytes);
    // A prompt discards the keys already waiting: a clock step between keeps
    // each key for its own screen.
    Script().Advance(0).Keys("x").Advance(0).Keys("y");
  }

  HeadlessPlatform& Script() { return program.platform; }
  const ScreenModel& Screen() const { return program.Screen(); }
  DocsState& Docs() { return program.program.docs; }
  const std::string& Printed() const { return program.platform.PrinterOutput(); }

  // Enters the reader as menu key 2 does (40 columns, the printer failure
  // taker installed). True when the reader ended by Esc, false when the
  // script ran out first (the screen then shows where it stood).
  bool Run() {
    program.machine.console.SetWidth(40);
    InstallPrinterFailureTaker(program.machine, program.program.shell);
    try {
      ReadDocumentation(program.machine, program.program.shell, program.program.docs);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }

  TempDir dir;
  HeadlessProgram program;
};

}  // namespace lexipond::testing
