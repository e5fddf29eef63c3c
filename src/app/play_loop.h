// Menu key 1: who plays, then game after game until play ends.
#pragma once

namespace lexipond {

struct Program;

// Identification, then for each game the word length, the check of its
// word files, the game and its report, until the player ends play (Esc at
// the word-length prompt or at the report's last prompt) or a word file
// cannot serve; then the five best-games tables and the save. Returns to
// the title sequence. When a signal or a failure ends the program during
// play, the results already won are saved first.
void Play(Program& program);

// The games of one identified player, from the first word-length prompt to
// the end of play.
void PlayGames(Program& program);

}  // namespace lexipond
