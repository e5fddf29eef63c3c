/*
 * Lays wrapped paragraphs out on a 40-column screen and holds them there until a key answers. The
 * plain notice and the retry question share the drawing and differ in the keys they accept.
 * Several notices are shown one by one, each with its own wait.
 */
#include "players/file_notice.h"

#include "machine/machine.h"
#include "machine/text_utils.h"
#include "shell/prompts.h"

namespace lexipond {

namespace {

constexpr size_t kTextWidth = 36;
constexpr int kTextColumn = 3;

// Clears a 40-column screen in bright white on red and writes the
// paragraphs from row 3, a blank row between two, down to two rows above
// the status row; returns the next free row.
int DrawParagraphs(Machine& machine, const std::vector<std::string>& paragraphs) {
  auto& con = machine.console;
  if (con.Screen().Width() != 40) con.SetWidth(40);
  con.SetColours(15, 4, 4);
  con.Clear();
  con.Locate(1, 1, false);
  int row = 3;
  for (const auto& paragraph : paragraphs) {
    for (const auto& line : WrapText(paragraph, kTextWidth)) {
      // This leaves only the current paragraph; later ones meet the same test, so text that does
      // not fit is dropped.
      if (row > con.StatusRow() - 2) break;
      con.Locate(row++, kTextColumn);
      con.Print({line});
    }
    ++row;
  }
  return row;
}

}  // namespace

// Runs of spaces shrink to one, and blank text gives no lines. The width must be at least 1, or
// the splitting loop would never end.
std::vector<std::string> WrapText(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  std::string line;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(i, end - i);
    i = end;
    // An overlong word is cut: 80 characters at width 36 give two full lines, and the last 8 start
    // the next.
    while (word.size() > width) {
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    // The 1 counts the joining space: after 30 characters a word of 5 fits in 36, one of 6 does
    // not.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

void ShowFileNotice(Machine& machine, const std::vector<std::string>& paragraphs) {
  DrawParagraphs(machine, paragraphs);
  machine.console.Locate(machine.console.StatusRow(), 8);
  WaitAnyKey(machine);
}

bool ShowFileNotices(Machine& machine, const FileNotices& told) {
  for (const auto& paragraphs : told.notices) ShowFileNotice(machine, paragraphs);
  return told.ok;
}

SaveChoice AskTryAgainOrGiveUp(Machine& machine, const std::vector<std::string>& paragraphs) {
  std::vector<std::string> screen = paragraphs;
  screen.emplace_back("R - try again");
  screen.emplace_back("G - give up saving them");
  DrawParagraphs(machine, screen);
  while (true) {
    const Key key = FlushAndWaitKey(machine);
    // Extended keys are passed over before their code can be taken for a letter.
    if (key.IsExtended()) continue;
    if (ToUpperChar(key.Code()) == 'R') return SaveChoice::TryAgain;
    if (ToUpperChar(key.Code()) == 'G') return SaveChoice::GiveUp;
  }
}

}  // namespace lexipond
