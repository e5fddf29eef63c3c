// The manual's source and what is made from it: the documentation file
// Lexipond.URN that the game pages through and prints, and the man page.
//
// The source is UTF-8 text, one line of the manual a line, at most 80
// characters in code page 437. Lines that begin with "%" are marks:
//   %% text           a comment, in neither output
//   %page TEXT        TEXT begins a new page of the manual (page start mark);
//   %page[NAME] TEXT  in the man page it heads a section, named NAME or TEXT
//   %soft TEXT        TEXT with a soft page mark: printing starts a new
//                     sheet here when the sheet is nearly full; in the man
//                     page it heads a subsection
//   %%%text           a line "%text" (a line that must begin with "%")
//   %game, %man       alone on a line: the lines that follow are in the
//                     documentation file only, or in the man page only
//   %both             alone on a line: the lines that follow are in both
// Trailing spaces are dropped.
//
// In the man page, prose (lines from the first column) is filled, a blank
// line parts paragraphs, and a block of indented lines is either a list
// (each entry a term, two spaces or more, and its text; the text's further
// lines begin under its first) or, when it is not, set as it stands. The
// word @DATADIR@ stands for the installed data folder. A marked line holds at most 78 characters
// (the line end byte and the flag byte follow it).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lexipond {

enum class LineMark { None, PageStart, Soft };

// Which of the two outputs a line is in.
enum class Audience { Both, Game, Man };

struct ManualLine {
  std::string text;  // code page 437
  LineMark mark = LineMark::None;
  std::string manHeading;  // for a marked line: the man page's heading (code page 437)
  int sourceLine = 0;
  Audience audience = Audience::Both;
};

struct SourceFault {
  int line;  // of the source, from 1
  std::string message;
};

// The source read line by line, or the first fault in it.
std::variant<std::vector<ManualLine>, SourceFault> ParseManualSource(std::string_view source);

// The documentation file: the count record, then one record per line (the
// lines of the man page alone left out).
std::string DocumentationFileBytes(const std::vector<ManualLine>& lines);

struct RecordFault {
  long long record;  // from 1
  std::string message;
};

// The first record of a documentation file that breaks its format, if any,
// with what is wrong with it in words (the check is the game's own).
[[nodiscard]] std::optional<RecordFault> DocumentationFileFault(std::string_view bytes);

// What the man page's title line and files say besides the manual.
struct ManPageFacts {
  std::string version;
  std::string date;     // the title line's date, as given (YYYY-MM-DD)
  std::string dataDir;  // the installed data folder, for @DATADIR@
};

// The man page lexipond(6) in roff, from the same lines (those of the
// documentation file alone left out).
std::string ManPage(const std::vector<ManualLine>& lines, const ManPageFacts& facts);

}  // namespace lexipond
