// The game driver: the games of one play, from the word-length prompt to
// each game's report, until the report or the prompt ends the play.
#pragma once

#include "game/play_context.h"

namespace lexipond {

void PlayGames(PlayContext& play);

}  // namespace lexipond
