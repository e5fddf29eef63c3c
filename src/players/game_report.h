// The end of a game: the entries scored against the program's words, the
// word lists and the point summary (echoed to the printer while PrinterOn
// is set), the result offered to BestGames, and the choice between the next
// game and the end of play.
#pragma once

#include "game/play_context.h"

namespace lexipond {

class Machine;
struct GameData;
struct SearchState;
struct PlayerState;

// Scores each entry of PlayerWords: +1 when it is one of ComputerWords, -1
// when its letters all occur in TargetWord, -2 otherwise; adds the points
// to GameScore and returns FoundCount.
int ScoreEntries(GameData& game, const SearchState& search);

// FoundCount as a percentage of ComputerCount, in single precision, rounded
// with halves away from zero; 0 when the program found no word.
int GamePercent(int foundCount, int computerCount);

// The whole report of the game just over.
ReportOutcome ReportGame(PlayContext& play, PlayerState& players);

// The end of play: the five best-games tables, then the history file saved.
void EndPlay(Machine& machine, PlayerState& players);

}  // namespace lexipond
