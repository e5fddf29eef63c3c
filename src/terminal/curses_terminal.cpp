#include "terminal/curses_terminal.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "machine/cp437.h"
#include "machine/failures.h"
#include "machine/utf8.h"
#include "terminal/terminal_signals.h"
#include "terminal/terminal_write.h"

namespace lexipond {
namespace {

// Curses colour numbers of the PC colours 0-7 (black, blue, green, cyan,
// red, magenta, brown, white); 8-15 are the same plus 8 on terminals with
// sixteen colours.
constexpr std::array<short, 8> kCursesColour = {
    COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN, COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE,
};

// The memory file that holds curses's output back: how much of it is
// mapped, and where writing starts again from its beginning. An update
// hands curses at most the model's cells (a repaint of every cell goes to
// the terminal at once), some tens of kilobytes at the very most.
constexpr std::size_t kHeldMapped = 4u << 20;
constexpr off_t kHeldRestart = 256 << 10;

// The PC's white (15) on black in curses colour numbers, on a terminal with
// sixteen colours.
constexpr std::pair<short, short> kWhiteOnBlack = {COLOR_WHITE + 8, COLOR_BLACK};

// Esc alone answers after this long; the letter of an Alt sequence comes
// sooner than this.
constexpr int kEscapeDelayMs = 25;

// The one curses screen of the process.
SCREEN* gScreen = nullptr;

static_assert(sizeof(attr_t) == sizeof(unsigned int));

// A terminal capability's string, or "" when the terminal has none (curses
// gives a null pointer, or (char*)-1 for a name that is not a string).
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || reinterpret_cast<std::intptr_t>(value) == -1) return {};
  return value;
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
  // Curses writes to a descriptor of its own, which can be pointed at the
  // memory file that holds its output back.
  terminalFd_ = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  outputFd_ = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  if (terminalFd_ >= 0 && outputFd_ >= 0) output_ = fdopen(outputFd_, "w");
  if (output_ != nullptr) setvbuf(output_, nullptr, _IONBF, 0);
  gScreen = newterm(nullptr, output_ != nullptr ? output_ : stdout, stdin);
  if (gScreen == nullptr) {
    CloseOutput();
    GiveBackOutputFlags();
    throw ProgramEnded(unusable);
  }
  // A terminal that cannot place the cursor (TERM=dumb, say) cannot show
  // the game: refused as one curses does not know.
  if (Capability("cup").empty()) {
    endwin();
    delscreen(gScreen);
    gScreen = nullptr;
    CloseOutput();
    if (haveModes) tcsetattr(STDIN_FILENO, TCSANOW, &shellModes);
    std::fflush(stdout);
    GiveBackOutputFlags();
    throw ProgramEnded(unusable);
  }
  set_term(gScreen);
  started_ = true;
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
  blinks_ = (termattrs() & A_BLINK) != 0;
  pairs_.clear();
  nextPair_ = 1;
  cursorState_ = -1;
  handed_.known = false;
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
  // What is held goes out first, and curses writes the rest itself.
  OutputToTerminal();
  WriteHeld();
  if (heldMap_ != nullptr) munmap(heldMap_, kHeldMapped);
  if (heldFd_ >= 0) close(heldFd_);
  heldMap_ = nullptr;
  heldFd_ = -1;
  taken_ = 0;
  ShowCursor(true);
  // Keys typed while the program ended are the program's, not the shell's.
  flushinp();
  endwin();
  tcflush(STDIN_FILENO, TCIFLUSH);
  delscreen(gScreen);
  gScreen = nullptr;
  CloseOutput();
  std::fflush(stdout);
  GiveBackOutputFlags();
}

void CursesTerminal::CloseOutput() {
  if (output_ != nullptr) {
    std::fclose(output_);  // and outputFd_
  } else if (outputFd_ >= 0) {
    close(outputFd_);
  }
  if (terminalFd_ >= 0) close(terminalFd_);
  output_ = nullptr;
  outputFd_ = terminalFd_ = -1;
}

bool CursesTerminal::HoldOutput() {
  if (!started_ || output_ == nullptr) return false;
  if (heldFd_ >= 0) return true;
  const int fd = memfd_create("lexipond-output", MFD_CLOEXEC);
  if (fd < 0) return false;
  void* map = mmap(nullptr, kHeldMapped, PROT_READ, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED || dup3(fd, outputFd_, O_CLOEXEC) != outputFd_) {
    if (map != MAP_FAILED) munmap(map, kHeldMapped);
    close(fd);
    return false;
  }
  heldFd_ = fd;
  heldMap_ = map;
  taken_ = 0;
  return true;
}

void CursesTerminal::OutputToTerminal() {
  if (heldFd_ < 0) return;
  TakeHeld();
  dup3(terminalFd_, outputFd_, O_CLOEXEC);
}

void CursesTerminal::OutputToHeld() {
  if (heldFd_ >= 0) dup3(heldFd_, outputFd_, O_CLOEXEC);
}

// What curses wrote since the last take is read from the mapping (no read
// of a file: what the program reads is the player's input alone).
void CursesTerminal::TakeHeld() {
  if (heldFd_ < 0) return;
  const off_t end = lseek(heldFd_, 0, SEEK_CUR);
  if (end > taken_) {
    const auto from = static_cast<std::size_t>(taken_);
    const auto to = static_cast<std::size_t>(end);
    if (to <= kHeldMapped) {
      held_.append(static_cast<const char*>(heldMap_) + from, to - from);
    } else {
      const std::size_t start = held_.size();
      held_.resize(start + (to - from));
      const ssize_t got = pread(heldFd_, held_.data() + start, to - from, taken_);
      held_.resize(start + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    }
    taken_ = end;
  }
  if (taken_ > kHeldRestart && lseek(heldFd_, 0, SEEK_SET) == 0) taken_ = 0;
}

// Every update takes what curses wrote as soon as it is done:
// with nothing held, there is nothing to write (and no system call).
void CursesTerminal::WriteHeld() {
  if (held_.empty()) return;
  WriteAll(terminalFd_, held_);
  held_.clear();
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

// Giving the terminal back and taking it again set its modes, which curses
// does on its own output descriptor: that is the terminal meanwhile.
void CursesTerminal::Suspend() {
  if (!started_) return;
  OutputToTerminal();
  WriteHeld();
  endwin();
  std::fflush(stdout);
  GiveBackOutputFlags();
}

void CursesTerminal::Resume() {
  if (!started_) return;
  OutputToTerminal();
  WriteHeld();
  BlockingOutput();
  reset_prog_mode();
  clearok(curscr, TRUE);
  doupdate();
  OutputToHeld();
}

void CursesTerminal::Resize() {
  if (!started_) return;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  clearok(curscr, TRUE);
  handed_.known = false;
}

int CursesTerminal::InputDescriptor() { return STDIN_FILENO; }

void CursesTerminal::Beep() {
  if (!started_) return;
  beep();
  TakeHeld();
  WriteHeld();  // now, not with the next wait
}

std::string CursesTerminal::PlainText(const ScreenModel& screen) const {
  std::vector<std::string> rows;
  for (int row = 1; row <= kScreenRows; ++row) {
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
  if (blink) attributes = blinks_ ? A_BLINK : A_REVERSE;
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

bool CursesTerminal::ScreenVisible() const { return started_ && LayOut(LINES, COLS, kAreaColumns).fits; }

void CursesTerminal::DrawTooSmall() {
  erase();
  handed_.known = false;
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

void CursesTerminal::CopyChangedCells(const ScreenModel& screen, const TerminalLayout& layout) {
  const int width = screen.Width();
  const int border = screen.Border();
  const bool known = HandedStillHolds(screen);
  if (!known) {
    // The border colour around the screen's cells.
    const Look look = LookFor(border, border, false);
    for (int row = 0; row < LINES; ++row) {
      const int screenRow = row - layout.top + 1;
      const bool onScreen = screenRow >= 1 && screenRow <= kScreenRows;
      for (int column = 0; column < COLS; ++column) {
        const int screenColumn = column - layout.left + 1;
        if (!onScreen || screenColumn < 1 || screenColumn > width) PutGlyph(row, column, ' ', look);
      }
    }
    // Every update, curses compares the rows at the bottom with the
    // bottom-right cell, to see whether it may clear them at once: in a
    // large terminal, rows and rows of margin. The margin's bottom-right
    // space is drawn bold (which a space does not show), so that the
    // comparison ends at the first cell.
    if (layout.top + kScreenRows < LINES) {
      PutGlyph(LINES - 1, COLS - 1, ' ', {look.attributes | A_BOLD, look.pair});
    }
  }
  static_assert(sizeof(Cell) == 4 && std::has_unique_object_representations_v<Cell>);
  for (int row = 1; row <= kScreenRows; ++row) {
    const std::array<Cell, 80>& cells = screen.RowCells(row);
    std::array<Cell, 80>& handedRow = handed_.cells[row - 1];
    if (known &&
        std::memcmp(cells.data(), handedRow.data(), sizeof(Cell) * static_cast<std::size_t>(width)) == 0) {
      continue;
    }
    for (int column = 1; column <= width; ++column) {
      const Cell& cell = cells[column - 1];
      Cell& handed = handedRow[column - 1];
      if (known && handed == cell) continue;
      handed = cell;
      const TerminalCell at = ToTerminal(layout, row, column);
      PutGlyph(at.row, at.column, cell.ch,
               LookFor(cell.attr.foreground, cell.attr.background, cell.attr.blink));
    }
  }
  handed_.known = true;
  handed_.lines = LINES;
  handed_.columns = COLS;
  handed_.width = width;
  handed_.border = border;
}

void CursesTerminal::Draw(const ScreenModel& screen, bool full) {
  if (!started_) return;
  if (full) {
    clearok(curscr, TRUE);
    handed_.known = false;
  }
  const TerminalLayout layout = LayOut(LINES, COLS, screen.Width());
  // Every cell of the terminal may change: curses writes to it directly,
  // after what was held.
  const bool whole = !layout.fits || !HandedStillHolds(screen);
  if (whole) {
    OutputToTerminal();
    WriteHeld();
  }
  DrawUpdate(screen, layout);
  if (whole) {
    OutputToHeld();
  } else {
    TakeHeld();
  }
}

bool CursesTerminal::HandedStillHolds(const ScreenModel& screen) const {
  return handed_.known && handed_.lines == LINES && handed_.columns == COLS &&
         handed_.width == screen.Width() && handed_.border == screen.Border();
}

void CursesTerminal::DrawUpdate(const ScreenModel& screen, const TerminalLayout& layout) {
  if (!layout.fits) {
    DrawTooSmall();
    return;
  }
  CopyChangedCells(screen, layout);
  if (screen.CursorShown()) {
    const TerminalCell at = ToTerminal(layout, std::clamp(screen.CursorRow(), 1, kScreenRows),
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
