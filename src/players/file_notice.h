// The screens that tell the player about a player file that cannot be read
// or written: 40 columns, bright white on red, the text in paragraphs.
#pragma once

#include <string>
#include <vector>

namespace lexipond {

class Machine;

// The text broken into lines of at most `width` characters at spaces.
std::vector<std::string> WrapText(const std::string& text, size_t width);

// Shows the paragraphs, then "Strike any key to continue" on row 25.
void ShowFileNotice(Machine& machine, const std::vector<std::string>& paragraphs);

enum class SaveChoice { TryAgain, GiveUp };

// Shows the paragraphs with the choices R (try again) and G (give up) and
// waits for one of the two keys.
SaveChoice AskTryAgainOrGiveUp(Machine& machine, const std::vector<std::string>& paragraphs);

}  // namespace lexipond
