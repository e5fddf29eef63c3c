// The line reader of the name prompt: it takes no more characters than the
// row has room for, and Esc gives the dialog up.
#pragma once

#include <optional>
#include <string>

namespace lexipond {

class Machine;

// Prints the prompt at the cursor, with the cursor shown, and reads a line
// up to Enter (Backspace deletes); after Enter the cursor moves to the next
// line. A character typed over column `markColumn` and then deleted puts
// `mark` back there. Nothing when Esc is pressed.
std::optional<std::string> ReadNameAnswer(Machine& machine, const std::string& prompt, int markColumn,
                                          char mark);

}  // namespace lexipond
