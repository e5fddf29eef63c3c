// The check of an entry as it is typed (--check-words): at Enter, an entry
// that is no word of the target, or repeats an earlier entry, is marked in
// its cell by a colour and a sign that reads without colours too. The
// marks only tell: the entry scores as any other.
#pragma once

#include <span>
#include <string>

namespace lexipond {

class HeldWordFiles;
class Machine;
struct GameData;

// What is wrong with an entry, the first that holds in this order.
enum class EntryMark {
  None,          // a word of the target, entered for the first time
  TooShort,      // fewer than four letters: "<"
  OtherLetters,  // a letter the target lacks, or more of one than it has: "!"
  TargetWord,    // the target itself: "="
  NotAWord,      // made of the target's letters, but not in the word list: "?"
  Repeated,      // a word of the target entered before: "\""
};

// The mark of `entry` for the target, by the game's word files and the
// entries before it.
EntryMark CheckEntry(const std::string& entry, const std::string& target, const HeldWordFiles& files,
                     std::span<const std::string> earlier);

// Entry k's text in its cell in the mark's colour, and the mark's sign
// right after it (or, where the cell has no room after it, just before
// it). No mark: the text as it stands.
void ShowEntryMark(Machine& machine, const GameData& game, int k, const std::string& text, EntryMark mark);

}  // namespace lexipond
