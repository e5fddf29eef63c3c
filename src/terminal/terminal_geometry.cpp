#include "terminal/terminal_geometry.h"

namespace lexipond {

int ScreenRowsFor(int terminalRows, int terminalColumns) {
  if (terminalColumns >= kAreaColumns && terminalRows >= kFewestAreaRows && terminalRows < kAreaRows)
    return terminalRows;
  return kAreaRows;
}

TerminalLayout LayOut(int terminalRows, int terminalColumns, int screenWidth, int screenRows) {
  TerminalLayout layout;
  layout.fits = terminalRows >= screenRows && terminalColumns >= kAreaColumns;
  if (!layout.fits) return layout;
  layout.top = (terminalRows - screenRows) / 2;
  layout.areaLeft = (terminalColumns - kAreaColumns) / 2;
  const int width = screenWidth == 40 ? 40 : kAreaColumns;
  layout.left = layout.areaLeft + (kAreaColumns - width) / 2;
  return layout;
}

std::vector<std::string> TooSmallRequest(int terminalColumns, int terminalRows) {
  const std::string request = "Lexipond needs a terminal of 80 x 25: please enlarge this one (now " +
                              std::to_string(terminalColumns) + " x " + std::to_string(terminalRows) +
                              "). Ctrl-C ends Lexipond, saving the results already won.";
  std::vector<std::string> lines;
  if (terminalColumns < 1 || terminalRows < 1) return lines;
  const auto width = static_cast<size_t>(terminalColumns);
  std::string line;
  size_t at = 0;
  while (at < request.size() && static_cast<int>(lines.size()) < terminalRows) {
    const size_t space = request.find(' ', at);
    std::string word = request.substr(at, space == std::string::npos ? std::string::npos : space - at);
    at = space == std::string::npos ? request.size() : space + 1;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    while (word.size() > width) {
      if (!line.empty()) {
        lines.push_back(line);
        line.clear();
      }
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty() && static_cast<int>(lines.size()) < terminalRows) lines.push_back(line);
  if (static_cast<int>(lines.size()) > terminalRows) lines.resize(static_cast<size_t>(terminalRows));
  return lines;
}

}  // namespace lexipond
