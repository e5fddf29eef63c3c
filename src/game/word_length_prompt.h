// The word-length prompt of each game: "What word length do you want? " at
// row 3, column 27, asked again on the same row until the answer is 7 to 11.
#pragma once

#include <optional>

namespace lexipond {

class Machine;

// The length chosen, or nothing when the player pressed Esc to leave play.
std::optional<int> AskWordLength(Machine& machine);

}  // namespace lexipond
