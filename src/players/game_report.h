// The end of a game: the finished game scored, the word lists and the point
// summary (echoed to the printer while PrinterOn is set), the result
// offered to BestGames and saved, and the choice between the next game and
// the end of play.
#pragma once

namespace lexipond {

class Machine;
struct FinishedGame;
struct PlayerState;
struct ShellState;

// How the report of a game ends.
enum class ReportOutcome { NextGame, EndPlay };

// The whole report of a finished game, on the game screen as the game left
// it. NextGame leaves a cleared 80-column screen for the word-length
// prompt; EndPlay leaves the 40-column point summary for EndPlay.
ReportOutcome ReportGame(Machine& machine, ShellState& shell, PlayerState& players, const FinishedGame& game);

// The end of play: the five best-games tables, then the history file saved.
void EndPlay(Machine& machine, PlayerState& players);

}  // namespace lexipond
