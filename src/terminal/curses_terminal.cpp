#include "terminal/curses_terminal.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "machine/cp437.h"
#include "machine/failures.h"
#include "machine/utf8.h"
#include "terminal/terminal_signals.h"

namespace lexipond {
namespace {

// Curses colour numbers of the PC colours 0-7 (black, blue, green, cyan,
// red, magenta, brown, white); 8-15 are the same plus 8 on terminals with
// sixteen colours.
constexpr std::array<short, 8> kCursesColour = {
    COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN, COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE,
};

// The PC's white (15) on black in curses colour numbers, on a terminal with
// sixteen colours.
constexpr std::pair<short, short> kWhiteOnBlack = {COLOR_WHITE + 8, COLOR_BLACK};

// Esc alone answers after this long; the letter of an Alt sequence comes
// sooner than this.
constexpr int kEscapeDelayMs = 25;

// The one curses screen of the process.
SCREEN* gScreen = nullptr;

static_assert(sizeof(attr_t) == sizeof(unsigned int));

// A terminal capability's string as curses holds it, or null when the
// terminal has none (curses gives a null pointer, or (char*)-1 for a name
// that is not a string).
char* CapabilityText(const char* name) {
  char* value = tigetstr(name);
  if (reinterpret_cast<std::intptr_t>(value) == -1) return nullptr;
  return value;
}

std::string Capability(const char* name) {
  const char* value = CapabilityText(name);
  return value != nullptr ? value : "";
}

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  if (codeset == nullptr) return false;
  return std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0;
}

}  // namespace

void CursesTerminal::Start() {
  if (started_) return;
  std::setlocale(LC_ALL, "");
  utf8_ = LocaleIsUtf8();
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    throw ProgramEnded("Lexipond needs a terminal: run it from one");
  }
  termios shellModes{};
  const bool haveModes = tcgetattr(STDIN_FILENO, &shellModes) == 0;
  const char* term = std::getenv("TERM");
  const std::string unusable = std::string("cannot drive the terminal (TERM=") + (term ? term : "") + ")";
  BlockingOutput();
  gScreen = newterm(nullptr, stdout, stdin);
  if (gScreen == nullptr) {
    // Curses tells no cause. A description it could not open for want of a
    // descriptor is none of the terminal's fault: one more is asked for
    // here, and the cause told as the system gives it.
    const int spare = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (spare < 0) {
      const int error = errno;
      GiveBackOutputFlags();
      throw ProgramEnded(std::string("cannot open the terminal: ") + std::strerror(error));
    }
    close(spare);
    GiveBackOutputFlags();
    throw ProgramEnded(unusable);
  }
  // A terminal that cannot place the cursor (TERM=dumb, say) cannot show
  // the game: refused as one curses does not know.
  if (Capability("cup").empty()) {
    endwin();
    delscreen(gScreen);
    gScreen = nullptr;
    if (haveModes) tcsetattr(STDIN_FILENO, TCSANOW, &shellModes);
    std::fflush(stdout);
    GiveBackOutputFlags();
    throw ProgramEnded(unusable);
  }
  set_term(gScreen);
  started_ = true;
  // Curses sends the terminal's reset of its colour palette ("oc") each
  // time it takes the terminal again (at the start, after a stop), for
  // programs that change the palette. Lexipond changes none: the palette
  // the player's terminal has stays as it is.
  if (char* resetPalette = CapabilityText("oc"); resetPalette != nullptr) *resetPalette = '\0';
  cbreak();  // Ctrl-C and Ctrl-Z stay signals
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  typeahead(-1);  // an update does not poll the input: the program reads it
  set_escdelay(kEscapeDelayMs);
  // The cursor and paging keys the description lacks reach the key decoder
  // as characters, which knows their common sequences. So does a mouse
  // report: curses would take its first bytes for a mouse key and leave the
  // rest to be typed.
  if (const std::string mouse = Capability("kmous"); !mouse.empty()) define_key(mouse.c_str(), 0);
  // Ctrl-S and Ctrl-Q are keys, not flow control.
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
  }
  // NO_COLOR (set and not empty) asks for a terminal without colours: the
  // screens then show as on a monochrome one.
  const char* noColour = std::getenv("NO_COLOR");
  if (has_colors() && (noColour == nullptr || *noColour == '\0')) {
    start_color();
    colours_ = true;
    sixteenColours_ = COLORS >= 16;
    // Pair 0 holds the colours curses goes back to after every update: as
    // the PC's white on black, the colours of the letters typed and the
    // clock, an update in them needs no colour sequence at all.
    pairZeroWhiteOnBlack_ =
        sixteenColours_ && assume_default_colors(kWhiteOnBlack.first, kWhiteOnBlack.second) == OK;
  }
  // Where blinking cannot show, a blinking cell stands out another way: in
  // reverse video, or, on a monochrome terminal (where every cell with a
  // background is in reverse video already), underlined.
  const attr_t shown = termattrs();
  if ((shown & A_BLINK) != 0) {
    blinkLook_ = A_BLINK;
  } else {
    blinkLook_ = !colours_ && (shown & A_UNDERLINE) != 0 ? A_UNDERLINE : A_REVERSE;
  }
  pairs_.clear();
  nextPair_ = 1;
  cursorState_ = -1;
  frame_ = {};
  // Curses writes its output out after every cursor move of an update until
  // it has once given the terminal back and taken it again (a state for
  // programs that only move the cursor about). Given back and taken again
  // here, before anything is shown, an update reaches the terminal in one
  // write.
  endwin();
  doupdate();
  keypad(stdscr, TRUE);  // the keypad's mode, which endwin() gave back
  ShowCursor(false);
  // Should the program die of a fault, the handler gives back what endwin()
  // would: the normal screen, the cursor, plain colours, the shell's modes.
  if (haveModes) {
    const std::string restore =
        Capability("sgr0") + Capability("cnorm") + Capability("rmkx") + Capability("rmcup");
    SignalWatch::PrepareFaultRestore(STDOUT_FILENO, restore, &shellModes);
  }
}

void CursesTerminal::Stop() {
  if (!started_) return;
  started_ = false;
  SignalWatch::PrepareFaultRestore(-1, {}, nullptr);
  ShowCursor(true);
  // Keys typed while the program ended are the program's, not the shell's.
  flushinp();
  endwin();
  tcflush(STDIN_FILENO, TCIFLUSH);
  delscreen(gScreen);
  gScreen = nullptr;
  std::fflush(stdout);
  GiveBackOutputFlags();
}

// Curses writes to the terminal as though it were blocking: on a terminal
// left in non-blocking mode (by an earlier program) it would retry a full
// terminal at once, over and over. The terminal blocks while the program
// has it, and gets its flags back after.
void CursesTerminal::BlockingOutput() {
  const int flags = fcntl(STDOUT_FILENO, F_GETFL);
  if (flags < 0 || (flags & O_NONBLOCK) == 0) return;
  if (fcntl(STDOUT_FILENO, F_SETFL, flags & ~O_NONBLOCK) == 0 && nonBlockingFlags_ < 0)
    nonBlockingFlags_ = flags;
}

void CursesTerminal::GiveBackOutputFlags() {
  if (nonBlockingFlags_ < 0) return;
  fcntl(STDOUT_FILENO, F_SETFL, nonBlockingFlags_);
  nonBlockingFlags_ = -1;
}

void CursesTerminal::Suspend() {
  if (!started_) return;
  endwin();
  std::fflush(stdout);
  GiveBackOutputFlags();
}

// The program's modes come back here, the screen with the next update,
// which repaints it whole.
void CursesTerminal::Resume() {
  if (!started_) return;
  BlockingOutput();
  reset_prog_mode();
}

void CursesTerminal::Resize() {
  if (!started_) return;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  clearok(curscr, TRUE);
  frame_ = {};
}

int CursesTerminal::InputDescriptor() { return STDIN_FILENO; }

void CursesTerminal::Beep() {
  if (!started_) return;
  beep();  // written out at once
}

std::string CursesTerminal::PlainText(const ScreenModel& screen) const {
  std::vector<std::string> rows;
  for (int row = 1; row <= screen.RowCount(); ++row) {
    std::string text = screen.RowText(row);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
    std::string shown;
    if (utf8_) {
      shown = ShownInUtf8(text);
    } else {
      for (const char byte : text) shown += Cp437AsciiStandIn(static_cast<std::uint8_t>(byte));
    }
    rows.push_back(std::move(shown));
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string out;
  for (const std::string& row : rows) (out += row) += '\n';
  return out;
}

short CursesTerminal::PairFor(short foreground, short background) {
  const auto key = std::make_pair(foreground, background);
  if (pairZeroWhiteOnBlack_ && key == kWhiteOnBlack) return 0;
  if (auto found = pairs_.find(key); found != pairs_.end()) return found->second;
  // Pairs are made as colours are met; a terminal with too few keeps its default.
  const int limit = COLOR_PAIRS < 256 ? COLOR_PAIRS : 256;
  if (nextPair_ >= limit) return 0;
  const short pair = nextPair_++;
  init_pair(pair, foreground, background);
  pairs_.emplace(key, pair);
  return pair;
}

CursesTerminal::Look CursesTerminal::LookFor(int foreground, int background, bool blink) {
  attr_t attributes = A_NORMAL;
  if (blink) attributes = blinkLook_;
  foreground &= 15;
  background &= 15;
  if (!colours_) {
    if (background != 0) attributes |= A_REVERSE;
    if (foreground >= 8) attributes |= A_BOLD;
    return {attributes, 0};
  }
  short fg = kCursesColour[foreground & 7];
  short bg = kCursesColour[background & 7];
  if (sixteenColours_) {
    fg = static_cast<short>(fg + (foreground & 8));
    bg = static_cast<short>(bg + (background & 8));
  } else if (foreground >= 8) {
    attributes |= A_BOLD;
  }
  return {attributes, PairFor(fg, bg)};
}

void CursesTerminal::PutGlyph(int row, int column, unsigned char code, Look look) {
  if (utf8_) {
    const wchar_t text[2] = {static_cast<wchar_t>(Cp437DisplayGlyph(code)), L'\0'};
    cchar_t cell{};
    setcchar(&cell, text, look.attributes, look.pair, nullptr);
    mvadd_wch(row, column, &cell);
  } else {
    const auto ascii = static_cast<unsigned char>(Cp437AsciiStandIn(code));
    mvaddch(row, column, static_cast<chtype>(ascii) | look.attributes | COLOR_PAIR(look.pair));
  }
}

void CursesTerminal::ShowCursor(bool shown) {
  const int state = shown ? 1 : 0;
  if (state == cursorState_) return;
  cursorState_ = state;
  curs_set(state);
}

bool CursesTerminal::ScreenVisible(const ScreenModel* screen) const {
  if (!started_) return false;
  return screen != nullptr ? LayOutScreen(LINES, COLS, *screen).fits : LayOut(LINES, COLS, kAreaColumns).fits;
}

int CursesTerminal::ScreenRows() const { return started_ ? ScreenRowsFor(LINES, COLS) : kScreenRows; }

void CursesTerminal::DrawTooSmall() {
  erase();
  frame_ = {};
  const auto lines = TooSmallRequest(COLS, LINES);
  // Grey on black, whatever pair 0 holds.
  const Look look = LookFor(7, 0, false);
  attrset(static_cast<attr_t>(look.attributes) | static_cast<attr_t>(COLOR_PAIR(look.pair)));
  for (size_t i = 0; i < lines.size() && static_cast<int>(i) < LINES; ++i) {
    mvaddnstr(static_cast<int>(i), 0, lines[i].c_str(), COLS);
  }
  attrset(A_NORMAL);
  ShowCursor(false);
  wnoutrefresh(stdscr);
  doupdate();
}

void CursesTerminal::DrawFrame(const ScreenModel& screen, const TerminalLayout& layout) {
  const Frame frame{LINES, COLS, screen.Width(), layout.shownRows, screen.Border()};
  if (frame == frame_) return;
  frame_ = frame;
  const int width = screen.Width();
  const Look look = LookFor(frame.border, frame.border, false);
  for (int row = 0; row < LINES; ++row) {
    const bool onScreen = row >= layout.top && row < layout.top + layout.shownRows;
    for (int column = 0; column < COLS; ++column) {
      const int screenColumn = column - layout.left + 1;
      if (!onScreen || screenColumn < 1 || screenColumn > width) PutGlyph(row, column, ' ', look);
    }
  }
  // Every update, curses compares the rows at the bottom with the
  // bottom-right cell, to see whether it may clear them at once: in a large
  // terminal, rows and rows of margin. The margin's bottom-right space is
  // drawn bold (which a space does not show), so that the comparison ends
  // at the first cell.
  if (layout.top + layout.shownRows < LINES) {
    PutGlyph(LINES - 1, COLS - 1, ' ', {look.attributes | A_BOLD, look.pair});
  }
}

// Row by row, one call of curses per row. A cell like the one before it
// (a run of spaces, most of a row) is a copy of it; a run of cells in one
// attribute takes its look once. A row that curses's window already holds
// as it is (most rows of most updates) is not handed to it again.
void CursesTerminal::DrawCells(const ScreenModel& screen, const TerminalLayout& layout) {
  const auto width = static_cast<std::size_t>(screen.Width());
  const int count = screen.Width();
  Attribute attribute = screen.RowCells(1)[0].attr;
  Look look = LookFor(attribute.foreground, attribute.background, attribute.blink);
  const auto lookOf = [&](const Cell& cell) {
    if (!(cell.attr == attribute)) {
      attribute = cell.attr;
      look = LookFor(attribute.foreground, attribute.background, attribute.blink);
    }
    return look;
  };
  for (int row = 1; row <= screen.RowCount(); ++row) {
    if (layout.shownAt[static_cast<std::size_t>(row)] < 0) continue;  // a row left out
    const std::array<Cell, 80>& cells = screen.RowCells(row);
    const TerminalCell at = ToTerminal(layout, row, 1);
    if (utf8_) {
      std::array<cchar_t, 80> line{};
      for (std::size_t column = 0; column < width; ++column) {
        if (column > 0 && cells[column] == cells[column - 1]) {
          line[column] = line[column - 1];
          continue;
        }
        const Look cellLook = lookOf(cells[column]);
        const wchar_t text[2] = {static_cast<wchar_t>(Cp437DisplayGlyph(cells[column].ch)), L'\0'};
        setcchar(&line[column], text, cellLook.attributes, cellLook.pair, nullptr);
      }
      std::array<cchar_t, 81> held{};  // and its end
      if (mvin_wchnstr(at.row, at.column, held.data(), count) == ERR ||
          std::memcmp(held.data(), line.data(), sizeof(cchar_t) * width) != 0) {
        mvadd_wchnstr(at.row, at.column, line.data(), count);
      }
    } else {
      std::array<chtype, 80> line{};
      for (std::size_t column = 0; column < width; ++column) {
        const Look cellLook = lookOf(cells[column]);
        const auto ascii = static_cast<unsigned char>(Cp437AsciiStandIn(cells[column].ch));
        line[column] = static_cast<chtype>(ascii) | cellLook.attributes | COLOR_PAIR(cellLook.pair);
      }
      std::array<chtype, 81> held{};  // and its end
      if (mvinchnstr(at.row, at.column, held.data(), count) == ERR ||
          std::memcmp(held.data(), line.data(), sizeof(chtype) * width) != 0) {
        mvaddchnstr(at.row, at.column, line.data(), count);
      }
    }
  }
}

void CursesTerminal::Draw(const ScreenModel& screen, bool full) {
  if (!started_) return;
  if (full) clearok(curscr, TRUE);
  const TerminalLayout layout = LayOutScreen(LINES, COLS, screen);
  if (!layout.fits) {
    DrawTooSmall();
    return;
  }
  DrawFrame(screen, layout);
  DrawCells(screen, layout);
  if (screen.CursorShown()) {
    const TerminalCell at = ToTerminal(layout, std::clamp(screen.CursorRow(), 1, screen.RowCount()),
                                       std::clamp(screen.CursorColumn(), 1, screen.Width()));
    leaveok(stdscr, FALSE);
    move(at.row, at.column);
    ShowCursor(true);
  } else {
    // Wherever the hidden cursor stands: no move to put it back.
    leaveok(stdscr, TRUE);
    ShowCursor(false);
  }
  wnoutrefresh(stdscr);
  doupdate();
}

CursesTerminal::InputRead CursesTerminal::ReadInput(KeyDecoder& decoder, double now) {
  InputRead read;
  if (!started_) return read;
  // Byte by byte, so that the decoder reads the UTF-8 itself and a bad byte
  // spoils nothing after it.
  while (true) {
    const int got = wgetch(stdscr);
    if (got == ERR) break;
    read.any = true;
    if (got == KEY_RESIZE) {
      read.resized = true;
    } else if (got >= KEY_MIN) {
      if (const char* name = keyname(got)) decoder.FunctionKey(name);
    } else if (utf8_) {
      decoder.Byte(static_cast<unsigned char>(got));
    } else if (const wint_t ch = btowc(got); ch != WEOF) {
      decoder.Character(static_cast<char32_t>(ch));
    }
  }
  decoder.InputPaused(now);
  return read;
}

}  // namespace lexipond
