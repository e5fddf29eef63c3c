#include "game/word_length_prompt.h"

#include "game/game_state.h"
#include "machine/machine.h"

namespace lexipond {

namespace {

constexpr int kPromptColumn = 27;
constexpr int kErasureColumn = 56;

}  // namespace

std::optional<int> AskWordLength(Machine& machine) {
  auto& con = machine.console;
  while (true) {
    con.Print({}, LineEnd);
    con.Print({}, LineEnd);
    con.Print({Column(kPromptColumn)});
    // The cursor shows where the answer goes while it is typed. Esc leaves
    // play; the answer may reach column 80, stored in place.
    con.Locate(std::nullopt, std::nullopt, true);
    const std::optional<int> answer = con.AskInteger("What word length do you want",
                                                     PromptStyle{.escapeLeaves = true, .toLastColumn = true});
    con.Locate(std::nullopt, std::nullopt, false);
    if (!answer) return std::nullopt;
    if (*answer >= kShortestTarget && *answer <= kLongestTarget) return answer;
    // Erased on the row of the answer (every column it can take), then the
    // prompt comes back on the same row.
    const int answerRow = con.CursorRow() - 1;
    for (int column = kErasureColumn; column <= con.Screen().Width(); ++column)
      con.StoreDirect(answerRow, column, ' ');
    con.Locate(answerRow - 2, 1);
  }
}

}  // namespace lexipond
