// The review of a game's report at "Press any key for SUMMARY": every word
// of the program's list and every entry of the player's, scrolled with Up,
// Down, PgUp, PgDn, Home and End on the 80-column screen. The words found
// and the entries' points carry a mark as well as a colour, so that they
// read the same without colours.
#pragma once

#include <string>
#include <vector>

#include "machine/keys.h"

namespace lexipond {

class Machine;
struct FinishedGame;
struct SessionTally;

// One piece of a review line: text from a column in a colour.
struct ReviewPiece {
  int column = 1;
  std::string text;
  int colour = 15;
};
using ReviewLine = std::vector<ReviewPiece>;

// The status row's note beside "Press any key for SUMMARY" (column 2),
// naming the keys that open the review.
inline constexpr const char* kReviewKeysNote = "\x18\x19 PgUp PgDn: review";

// Whether a key opens the review or moves it: Up, Down, PgUp, PgDn, Home,
// End (and Ctrl-PgUp, Ctrl-PgDn as Home and End).
bool IsReviewKey(Key key);

// The lines of the review: how the game ended, "I found N words", the
// program's words sorted in five columns (those the player found marked
// "+"), then the player's entries sorted in five columns, each with its
// points (+1 found, -1 when its letters all occur in the target, -2 when
// not), then the program's words the player did not enter, in the order
// the program found them, and the run's games so far (`session`, this one
// counted).
std::vector<ReviewLine> ReviewLines(const FinishedGame& game, const SessionTally& session);

// The program's words that are not among the entries, in the program's
// order.
std::vector<std::string> MissedWords(const FinishedGame& game);

// Shows the review, opened by `key` (at its top, or at its end for End),
// and scrolls it until a key that is not a review key; returns that key.
// The screen is left cleared in bright white on black.
Key ReviewReport(Machine& machine, const std::vector<ReviewLine>& lines, Key key);

}  // namespace lexipond
