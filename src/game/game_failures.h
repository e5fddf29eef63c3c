// The failure takers of a game. While the player plays (Playing and
// SearchDone), a printer that is not ready (timed out, out of paper or
// faulty) is taken as a time-out on the title screen is: the echo switches
// off with a beep and the game goes on; every other
// failure ends the program. Once the player has ended the game during the
// search (PlayerDone), failures of the printer, the screen and the reading
// of files are passed over without a word.
#pragma once

#include "machine/failures.h"

namespace lexipond {

struct PlayContext;

void InstallGameFailureTaker(PlayContext& play);
void InstallPlayerDoneFailureTaker(PlayContext& play);

// The taker of PlayerDone: takes printer, screen and file-reading failures.
bool PassedOverAfterThePlayer(Failure failure);

}  // namespace lexipond
