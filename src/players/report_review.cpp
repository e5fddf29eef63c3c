/*
 * Turns a finished game into lines of coloured text and scrolls a window over them. ReviewLines
 * builds the whole list without touching the screen, laying out its word lists through AddGrid;
 * ReviewReport then holds the first line shown and redraws until a key that does not scroll.
 * MoveOf decides what scrolls and, through IsReviewKey, what opens the review, so the two cannot
 * disagree. Line indexes count from 0, screen rows and columns from 1.
 */
#include "players/report_review.h"

#include <algorithm>

#include "game/finished_game.h"
#include "machine/colours.h"
#include "machine/keys.h"
#include "machine/machine.h"
#include "players/game_scoring.h"
#include "players/player_state.h"

namespace lexipond {

namespace {

// Five cells of 16 fill the 80 columns. Nothing cuts the text: an entry with its points, as " -1",
// fits its cell up to 13 letters.
constexpr int kCellWidth = 16;

using colours::kGrey;
using colours::kLightCyan;
using colours::kLightGreen;
using colours::kLightRed;
using colours::kWhite;
using colours::kYellow;

// Where the window stands: the first line shown, from 0.
enum class Move { Up, Down, PageUp, PageDown, Top, Bottom, None };

// A key that is not extended gives None before its scan code is looked at, so a plain letter ends
// the review.
Move MoveOf(Key key) {
  if (!key.IsExtended()) return Move::None;
  switch (key.ScanCode()) {
    case keys::kUp:
      return Move::Up;
    case keys::kDown:
      return Move::Down;
    case keys::kPageUp:
      return Move::PageUp;
    case keys::kPageDown:
      return Move::PageDown;
    case keys::kHome:
    case keys::kCtrlPageUp:
      return Move::Top;
    case keys::kEnd:
    case keys::kCtrlPageDown:
      return Move::Bottom;
    default:
      return Move::None;
  }
}

// The lines the window shows: every row above the status row, which holds
// the keys.
int WindowRows(const Machine& machine) { return machine.console.StatusRow() - 1; }

// A step may overshoot either end; the clamp brings it back. With 60 lines and 24 rows lastTop is
// 36, and PageDown from 24 gives 48, then 36. lastTop must not be negative, as std::clamp needs
// its bounds in order.
int Moved(int top, Move move, int lastTop, int windowRows) {
  switch (move) {
    case Move::Up:
      --top;
      break;
    case Move::Down:
      ++top;
      break;
    case Move::PageUp:
      top -= windowRows;
      break;
    case Move::PageDown:
      top += windowRows;
      break;
    case Move::Top:
      top = 0;
      break;
    case Move::Bottom:
      top = lastTop;
      break;
    case Move::None:
      break;
  }
  return std::clamp(top, 0, lastTop);
}

// Five columns of cells, running down the first column, then the second,
// as the report prints them; an empty list gives one empty line.
template <typename Cell>
void AddGrid(std::vector<ReviewLine>& lines, int count, const Cell& cell) {
  // Rounds up: 11 words take (11 - 1) / 5 + 1 = 3 rows. For a count of 0, -1 / 5 truncates to 0,
  // which leaves one row with no cells.
  const int rows = (count - 1) / 5 + 1;
  for (int row = 1; row <= rows; ++row) {
    ReviewLine line;
    for (int column = 0; column < 5; ++column) {
      // Counts from 1: of 11 words in 3 rows, row 2 takes the words 2, 5, 8 and 11, and 14 is
      // passed over. The cell function gets the index from 0.
      const int index = rows * column + row;
      if (index <= count) line.push_back(cell(index - 1, kCellWidth * column + 1));
    }
    lines.push_back(line);
  }
}

// Sorts its own copy, so the game's lists keep the order that the missed words are shown in.
std::vector<std::string> Sorted(std::vector<std::string> words) {
  std::sort(words.begin(), words.end());
  return words;
}

// to_string writes a minus sign itself; only the plus has to be added.
std::string Points(int points) { return points > 0 ? "+" + std::to_string(points) : std::to_string(points); }

// The lines from `top` on the cleared screen, and the keys below them.
void DrawWindow(Machine& machine, const std::vector<ReviewLine>& lines, int top) {
  auto& con = machine.console;
  const int windowRows = WindowRows(machine);
  for (int row = 1; row <= windowRows; ++row) {
    const auto index = static_cast<size_t>(top + row - 1);
    if (index >= lines.size()) break;
    for (const ReviewPiece& piece : lines[index]) {
      con.SetColours(piece.colour);
      con.Locate(row, piece.column);
      con.Print({piece.text});
    }
  }
  const int count = static_cast<int>(lines.size());
  const int last = std::min(top + windowRows, count);
  con.SetColours(kGrey);
  con.Locate(con.StatusRow(), 1);
  con.Print({" \x18\x19 PgUp PgDn Home End: scroll"});
  con.SetColours(kWhite);
  con.Locate(con.StatusRow(), 35);
  con.Print({"Any other key: SUMMARY"});
  con.SetColours(kGrey);
  con.Locate(con.StatusRow(), 60);
  con.Print(
      {"lines " + std::to_string(top + 1) + "-" + std::to_string(last) + " of " + std::to_string(count)});
  // ReviewReport clears the screen once more on leaving, and that clearing takes the colours set
  // here.
  con.SetColours(kWhite);
}

}  // namespace

bool IsReviewKey(Key key) { return MoveOf(key) != Move::None; }

// Words are compared exactly, letter case included, with one pass over the entries for each word.
std::vector<std::string> MissedWords(const FinishedGame& game) {
  std::vector<std::string> missed;
  for (const std::string& word : game.ComputerWords)
    if (std::find(game.PlayerWords.begin(), game.PlayerWords.end(), word) == game.PlayerWords.end())
      missed.push_back(word);
  return missed;
}

std::vector<ReviewLine> ReviewLines(const FinishedGame& game, const SessionTally& session) {
  std::vector<ReviewLine> lines;
  const std::string minutes = std::to_string(game.ElapsedMinutes);
  lines.push_back(
      {{1,
        game.Ending == GameEnd::FullList ? "Game terminated with 300 entries at " + minutes + " minute mark"
                                         : "Terminated at " + minutes + " minute mark",
        kLightCyan}});
  lines.push_back({{1, "I found " + std::to_string(game.ComputerWords.size()) + " words", kLightCyan}});
  lines.emplace_back();

  const std::vector<std::string> computerWords = Sorted(game.ComputerWords);
  const std::vector<std::string> playerWords = Sorted(game.PlayerWords);
  const std::string found = "The following words may be found in " + game.TargetWord + ":";
  // The text fills columns 1 to its length, so length + 3 leaves two blanks before the note.
  lines.push_back({{1, found, kWhite}, {static_cast<int>(found.size()) + 3, "+ you found it", kGrey}});
  lines.emplace_back();
  AddGrid(lines, static_cast<int>(computerWords.size()), [&](int i, int column) {
    const std::string& word = computerWords[static_cast<size_t>(i)];
    const bool foundByPlayer = std::find(playerWords.begin(), playerWords.end(), word) != playerWords.end();
    return foundByPlayer ? ReviewPiece{column, word + " +", kLightGreen} : ReviewPiece{column, word, kWhite};
  });
  lines.emplace_back();

  lines.push_back(
      {{1, "Your entries:", kWhite},
       {17, playerWords.empty() ? "none" : "+1 found  -1 not found  -2 a letter not in " + game.TargetWord,
        kGrey}});
  lines.emplace_back();
  // Skipped when there are no entries, as AddGrid would add an empty line for them; the heading
  // already says "none".
  if (!playerWords.empty()) {
    AddGrid(lines, static_cast<int>(playerWords.size()), [&](int i, int column) {
      const std::string& entry = playerWords[static_cast<size_t>(i)];
      const EntryVerdict verdict = JudgeEntry(entry, game.ComputerWords, game.TargetWord);
      const int colour = verdict == EntryVerdict::Found           ? kLightGreen
                         : verdict == EntryVerdict::TargetLetters ? kYellow
                                                                  : kLightRed;
      return ReviewPiece{column, entry + " " + Points(EntryPoints(verdict)), colour};
    });
    lines.emplace_back();
  }

  const std::vector<std::string> missed = MissedWords(game);
  lines.push_back(
      {{1, "Words you missed:", kWhite}, {19, missed.empty() ? "none" : "in the order I found them", kGrey}});
  lines.emplace_back();
  if (!missed.empty()) {
    AddGrid(lines, static_cast<int>(missed.size()), [&](int i, int column) {
      return ReviewPiece{column, missed[static_cast<size_t>(i)], kWhite};
    });
    lines.emplace_back();
  }
  const int percent = GamePercent(session.WordsFound, session.Words);
  lines.push_back({{1,
                    "This run: " + std::to_string(session.Games) + (session.Games == 1 ? " game" : " games") +
                        ", you found " + std::to_string(session.WordsFound) + " of my " +
                        std::to_string(session.Words) + " words (" + std::to_string(percent) + "%)",
                    kLightCyan}});
  return lines;
}

Key ReviewReport(Machine& machine, const std::vector<ReviewLine>& lines, Key key) {
  // -1 stands for a window not yet placed: opening at the end needs lastTop, which is worked out
  // only after the screen is cleared.
  int top = -1;
  while (true) {
    // The window's rows are the screen's, which may change as it is drawn
    // anew in a terminal of another size.
    machine.console.SetColours(kWhite, 0);
    machine.console.Clear();
    const int windowRows = WindowRows(machine);
    const int lastTop = std::max(0, static_cast<int>(lines.size()) - windowRows);
    // Only End and Ctrl-PgDn open at the end; the other keys, PgDn included, open at the top.
    if (top < 0) top = MoveOf(key) == Move::Bottom ? lastTop : 0;
    // The window may have grown since the last pass: if lastTop fell from 36 to 26, a top of 36
    // becomes 26.
    top = std::clamp(top, 0, lastTop);
    DrawWindow(machine, lines, top);
    const Key next = machine.console.WaitKey();
    const Move move = MoveOf(next);
    if (move == Move::None) {
      machine.console.Clear();
      return next;
    }
    top = Moved(top, move, lastTop, windowRows);
  }
}

}  // namespace lexipond
