// Stands in for the game driver until the game joins this branch; delete it
// when game/game_driver.cpp arrives. With no game to play, the play ends at
// once, as after Esc at the word-length prompt.
#include "game/game_driver.h"

namespace lexipond {

void PlayGames(PlayContext& play) { play.hooks.endPlay(); }

}  // namespace lexipond
