// The screens that tell the player about a player file that cannot be read
// or written: 40 columns, bright white on red, the text in paragraphs.
#pragma once

#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace lexipond {

class Machine;

// The text broken into lines of at most `width` characters at spaces.
std::vector<std::string> WrapText(const std::string& text, size_t width);

// Shows the paragraphs, then "Strike any key to continue" on the
// status row.
void ShowFileNotice(Machine& machine, const std::vector<std::string>& paragraphs);

// What a step on the player files has to tell, gathered while it holds the
// folder's lock and shown once it has let go (a notice waits for a key).
struct FileNotices {
  bool ok = true;  // the step worked: play can go on
  std::vector<std::vector<std::string>> notices;
  void Add(std::vector<std::string> paragraphs) { notices.push_back(std::move(paragraphs)); }
  // Adds the notice and marks the step failed.
  void Fail(std::vector<std::string> paragraphs) {
    Add(std::move(paragraphs));
    ok = false;
  }
  // A next step's notices after these; its outcome is the outcome.
  void Then(FileNotices next) {
    notices.insert(notices.end(), std::make_move_iterator(next.notices.begin()),
                   std::make_move_iterator(next.notices.end()));
    ok = next.ok;
  }
};

// Shows each notice in turn; returns whether the step worked.
bool ShowFileNotices(Machine& machine, const FileNotices& told);

enum class SaveChoice { TryAgain, GiveUp };

// Shows the paragraphs with the choices R (try again) and G (give up) and
// waits for one of the two keys.
SaveChoice AskTryAgainOrGiveUp(Machine& machine, const std::vector<std::string>& paragraphs);

}  // namespace lexipond
