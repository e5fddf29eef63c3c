// Every call to curses: starting and giving back the terminal, drawing the
// screen model into it, reading its input. Nothing else in the program
// speaks to the terminal.
#pragma once

#include <map>
#include <string>
#include <utility>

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
  // The terminal is large enough to show `screen` (when there is none yet,
  // a screen of 25 rows), not the request to enlarge it.
  bool ScreenVisible(const ScreenModel* screen) const;
  // The rows a new screen takes in the terminal as it is (25 before the
  // start).
  int ScreenRows() const;

  // Around a stop of the process: back to the shell's modes, then ours.
  void Suspend();
  void Resume();
  // Takes the terminal's new size from the kernel.
  void Resize();

  // Draws the model and brings the terminal up to date. `full` repaints
  // every cell, for when the terminal may show something else.
  void Draw(const ScreenModel& screen, bool full);

  void Beep();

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
  // Fills the terminal around the screen's cells with the border colour,
  // when the layout, the width or the border has changed since it was last
  // filled.
  void DrawFrame(const ScreenModel& screen, const TerminalLayout& layout);
  // Hands curses every cell of the model: curses keeps what the terminal
  // shows and sends only the cells that differ.
  void DrawCells(const ScreenModel& screen, const TerminalLayout& layout);
  void PutGlyph(int row, int column, unsigned char code, Look look);
  void ShowCursor(bool shown);
  void BlockingOutput();
  void GiveBackOutputFlags();

  bool started_ = false;
  bool utf8_ = false;
  bool colours_ = false;
  bool sixteenColours_ = false;
  bool pairZeroWhiteOnBlack_ = false;  // pair 0 is the PC's white on black
  unsigned int blinkLook_ = 0;         // how a blinking cell shows (curses attr_t)
  int cursorState_ = -1;
  // The output's file status flags as the program found them, when they
  // asked for non-blocking writes (-1 otherwise).
  int nonBlockingFlags_ = -1;
  // What the frame around the screen's cells was last filled for.
  struct Frame {
    int lines = 0;
    int columns = 0;
    int width = 0;
    int rows = kScreenRows;
    int border = -1;
    bool operator==(const Frame&) const = default;
  };
  Frame frame_;
  std::map<std::pair<short, short>, short> pairs_;
  short nextPair_ = 1;
};

}  // namespace lexipond
