// Who is playing: the identification dialog that starts every play.
#pragma once

namespace lexipond {

class Machine;
struct PlayerState;

// The dialog on the 40-column screen: names offered from the names file,
// or a name typed, looked up whatever its letter case, registered when new.
// True with PlayerName, HistoryFile and BestGames set and the 80-column
// game screen ready; false when the player pressed Esc or a player file
// could not be used (the player has been told), and play does not start.
bool IdentifyPlayer(Machine& machine, PlayerState& players);

}  // namespace lexipond
