// The game driver: one player's play, game after game from the word-length
// prompt, until the report ends play or the player leaves at the prompt.
#pragma once

namespace lexipond {

struct PlayContext;

// The play entry, on the 80-column screen that identification has set up.
// Sets GameState to Playing and runs games until play ends: the report says
// so, Esc at the word-length prompt (after hooks.endPlay), or a word file
// that cannot serve the game (after a message that names it, and
// hooks.endPlay). The caller then enters the title sequence again.
void PlayGames(PlayContext& play);

}  // namespace lexipond
