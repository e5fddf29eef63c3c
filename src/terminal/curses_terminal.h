// Every call to curses: starting and giving back the terminal, drawing the
// screen model into it, reading its input. Nothing else in the program
// speaks to the terminal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include <sys/types.h>

#include "machine/screen.h"
#include "terminal/key_decoder.h"
#include "terminal/terminal_geometry.h"

namespace lexipond {

class CursesTerminal {
 public:
  CursesTerminal() = default;
  ~CursesTerminal() { Stop(); }
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  // Takes the terminal (locale from the environment). Throws ProgramEnded
  // when the terminal cannot be used.
  void Start();
  // Gives the terminal back as it was; does nothing when not started.
  void Stop();
  bool Started() const { return started_; }
  // The terminal is large enough to show the screen (not the request to
  // enlarge it).
  bool ScreenVisible() const;

  // Around a stop of the process: back to the shell's modes, then ours.
  void Suspend();
  void Resume();
  // Takes the terminal's new size from the kernel.
  void Resize();

  // Draws the model and brings the terminal up to date. `full` repaints
  // every cell, for when the terminal may show something else.
  void Draw(const ScreenModel& screen, bool full);

  void Beep();

  // Curses's output held back from the terminal (in a memory file) until
  // the program hands it over, so that it can go with the wait that follows
  // the update. False when no such file can be had: curses then writes to the
  // terminal itself. A repaint of every cell, a beep and what goes with a
  // stop or the end of the program are written out at once; nothing is
  // ever written ahead of output held before it.
  bool HoldOutput();
  // The output held and not yet written.
  std::string_view Held() const { return held_; }
  // The first `count` bytes held were written to the terminal.
  void Written(std::size_t count) { held_.erase(0, count); }
  // Writes what is held to the terminal now.
  void WriteHeld();
  // The terminal, as the program's output.
  int OutputDescriptor() const { return terminalFd_; }

  // The model's text as the terminal shows its glyphs (UTF-8, or ASCII
  // stand-ins), one line per row without trailing spaces, up to the last
  // row with text.
  std::string PlainText(const ScreenModel& screen) const;

  // What one read of the input gave.
  struct InputRead {
    bool any = false;      // a key, a character or a new size
    bool resized = false;  // the terminal reported a new size
  };
  // Reads whatever input is waiting, without blocking, into the decoder;
  // `now` is the monotonic time of the read.
  InputRead ReadInput(KeyDecoder& decoder, double now);

  static int InputDescriptor();

 private:
  // The curses attributes and colour pair of a PC foreground on a PC background.
  struct Look {
    unsigned int attributes;  // curses attr_t
    short pair;
  };
  Look LookFor(int foreground, int background, bool blink);
  short PairFor(short foreground, short background);
  void DrawTooSmall();
  // Hands curses the cells that differ from what it was last handed (all of
  // them when that is unknown).
  void CopyChangedCells(const ScreenModel& screen, const TerminalLayout& layout);
  void PutGlyph(int row, int column, unsigned char code, Look look);
  void ShowCursor(bool shown);
  void BlockingOutput();
  void GiveBackOutputFlags();
  // Curses's output descriptor, on the terminal or on the memory file.
  void OutputToTerminal();
  void OutputToHeld();
  // Takes what curses has written into the memory file.
  void TakeHeld();
  // The model's layout, width and border are what curses was last handed.
  bool HandedStillHolds(const ScreenModel& screen) const;
  void DrawUpdate(const ScreenModel& screen, const TerminalLayout& layout);
  void CloseOutput();

  bool started_ = false;
  bool utf8_ = false;
  bool colours_ = false;
  bool sixteenColours_ = false;
  bool pairZeroWhiteOnBlack_ = false;  // pair 0 is the PC's white on black
  bool blinks_ = true;                 // else blinking cells show in reverse video
  int cursorState_ = -1;
  // The output's file status flags as the program found them, when they
  // asked for non-blocking writes (-1 otherwise).
  int nonBlockingFlags_ = -1;
  int terminalFd_ = -1;          // the terminal, as the program's output
  std::FILE* output_ = nullptr;  // curses's output: a descriptor of its own
  int outputFd_ = -1;
  int heldFd_ = -1;          // the memory file, while holding
  void* heldMap_ = nullptr;  // its first kHeldMapped bytes, read only
  off_t taken_ = 0;          // where what curses writes next starts
  std::string held_;
  // What curses was last handed: the model's cells, and the layout and
  // border colour of the cells around them.
  struct Handed {
    bool known = false;
    int lines = 0;
    int columns = 0;
    int width = 0;
    int border = -1;
    std::array<std::array<Cell, 80>, kScreenRows> cells{};
  };
  Handed handed_;
  std::map<std::pair<short, short>, short> pairs_;
  short nextPair_ = 1;
};

}  // namespace lexipond
