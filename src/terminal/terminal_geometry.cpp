#include "terminal/terminal_geometry.h"

namespace lexipond {

TerminalLayout LayOut(int terminalRows, int terminalColumns, int screenWidth) {
  TerminalLayout layout;
  layout.fits = terminalRows >= kAreaRows && terminalColumns >= kAreaColumns;
  if (!layout.fits) return layout;
  layout.top = (terminalRows - kAreaRows) / 2;
  layout.areaLeft = (terminalColumns - kAreaColumns) / 2;
  const int width = screenWidth == 40 ? 40 : kAreaColumns;
  layout.left = layout.areaLeft + (kAreaColumns - width) / 2;
  return layout;
}

}  // namespace lexipond
