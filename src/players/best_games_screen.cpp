/*
 * Draws the nine results of one word length as a 40-column table and waits for a key. Whether a
 * new rank is passed decides the title, the colours and the closing prompt. The key that ended the
 * wait goes back to the caller, which can let it decide whether play goes on.
 */
#include "players/best_games_screen.h"

#include "machine/machine.h"
#include "players/player_state.h"
#include "shell/prompts.h"

namespace lexipond {

namespace {

constexpr int kBlinking = 16;

}  // namespace

Key EscOrKeyPrompt(Machine& machine) {
  machine.console.Locate(machine.console.StatusRow(), 1);
  machine.console.Print({"Press ESC to end or any key to continue"});
  return FlushAndWaitKey(machine);
}

Key ShowBestGames(Machine& machine, const PlayerState& players, int lengthIndex, std::optional<int> newRank) {
  auto& con = machine.console;
  const int length = lengthIndex + 7;
  // Half the name's length moves the title left to keep it centred: a name of 8 letters starts the
  // summary title at column 5, the other at 3.
  const int half = static_cast<int>(players.PlayerName.size()) / 2;
  if (newRank) {
    con.SetColours(11, 13, 5);
    con.Clear();
    con.Print({Column(9 - half), "SUMMARY of ", players.PlayerName, "'s best games"}, LineEnd);
  } else {
    con.SetColours(15, 5 - lengthIndex, 5 - lengthIndex);
    con.Clear();
    con.Print({Column(7 - half), players.PlayerName, "'s best", Number(length), "letter word games"},
              LineEnd);
  }
  con.SetColours(14);
  con.Print({}, LineEnd);
  con.Print({"  DATE    *** WORD ***  PERCENT  SCORE"}, LineEnd);
  con.SetColours(7);
  con.Print({std::string(39, '\xDF')}, LineEnd);

  const auto& results = players.BestGames.at(static_cast<size_t>(lengthIndex));
  for (int rank = 0; rank < kRankCount; ++rank) {
    int colour = 15;
    if (newRank && rank == *newRank) {
      colour = 15 + kBlinking;
    } else if (newRank && rank > *newRank) {
      colour = 7;
    }
    con.SetColours(colour);
    const GameResult& result = results[static_cast<size_t>(rank)];
    // Half the word length centres the word: 7 letters start at column 14, 11 at column 12.
    con.Print({Column(1), result.date, Column(17 - length / 2), result.word, Column(26),
               Number(result.percent), Column(34), Number(result.score)},
              LineEnd);
    // A blank row between two games; none below the last, which on a
    // screen of 23 rows would scroll the table.
    if (rank + 1 < kRankCount) con.Print({}, LineEnd);
  }
  // A new result at rank 8 leaves the blinking colour set, so it is reset before the prompt.
  con.SetColours(7);

  if (newRank) return EscOrKeyPrompt(machine);
  con.SetColours(14);
  con.Locate(con.StatusRow(), 9);
  return WaitAnyKey(machine);
}

void ShowAllBestGames(Machine& machine, const PlayerState& players) {
  for (int lengthIndex = 0; lengthIndex < kLengthCount; ++lengthIndex) {
    // The returned key is dropped, so Esc does not skip the remaining tables.
    ShowBestGames(machine, players, lengthIndex, std::nullopt);
  }
}

}  // namespace lexipond
