/*
 * Judges an entry against the target and shows the verdict in the entry's cell. The check returns
 * at the first test that fails, with the word files asked only after the length and letter tests.
 * The display then turns that verdict into a colour and a sign; the game data is only read.
 */
#include "game/entry_check.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "analysis/word_lookup.h"
#include "game/game_screen.h"
#include "machine/colours.h"
#include "machine/machine.h"

namespace lexipond {

namespace {

constexpr size_t kShortestWordEntry = 4;
constexpr int kCellWidth = 16;

// Every letter of the entry as often as the target has it, at most.
bool MadeOfTargetLetters(const std::string& entry, const std::string& target) {
  std::array<int, 256> left{};
  for (const char ch : target) ++left[static_cast<unsigned char>(ch)];
  // Each letter uses up one of the target's: for LEVEL, the entry VELVE fails at its second V, as
  // the count of V is already 0.
  return std::all_of(entry.begin(), entry.end(),
                     [&left](char ch) { return left[static_cast<unsigned char>(ch)]-- > 0; });
}

struct MarkLook {
  char sign;
  int colour;
};

MarkLook LookOf(EntryMark mark) {
  switch (mark) {
    case EntryMark::TooShort:
      return {'<', colours::kYellow};
    case EntryMark::OtherLetters:
      return {'!', colours::kLightRed};
    case EntryMark::TargetWord:
      return {'=', colours::kYellow};
    case EntryMark::NotAWord:
      return {'?', colours::kYellow};
    case EntryMark::Repeated:
      return {'"', colours::kLightMagenta};
    case EntryMark::None:
      break;
  }
  return {' ', colours::kWhite};
}

}  // namespace

EntryMark CheckEntry(const std::string& entry, const std::string& target, const HeldWordFiles& files,
                     std::span<const std::string> earlier) {
  if (entry.size() < kShortestWordEntry) return EntryMark::TooShort;
  if (!MadeOfTargetLetters(entry, target)) return EntryMark::OtherLetters;
  if (entry == target) return EntryMark::TargetWord;
  // When the lookup gives no answer, the entry passes as a word, so it is not marked wrong without
  // proof.
  if (!HoldsWord(files, entry).value_or(true)) return EntryMark::NotAWord;
  if (std::find(earlier.begin(), earlier.end(), entry) != earlier.end()) return EntryMark::Repeated;
  return EntryMark::None;
}

void ShowEntryMark(Machine& machine, const GameData& game, int k, const std::string& text, EntryMark mark) {
  if (mark == EntryMark::None) return;
  const MarkLook look = LookOf(mark);
  const int row = EntryCellRow(game, k);
  const int column = EntryTextColumn(k);
  const int after = column + static_cast<int>(text.size());
  // In a cell that starts at column 17, text ending in column 31 has its sign in 32; text ending
  // in 32 fills the cell, and the sign goes before it.
  const int signColumn = after < EntryCellColumn(k) + kCellWidth ? after : column - 1;
  auto& con = machine.console;
  con.SetColours(look.colour);
  for (size_t i = 0; i < text.size(); ++i)
    StoreEntryCharacter(machine, row, column + static_cast<int>(i), text[i]);
  con.StoreDirect(row, signColumn, static_cast<std::uint8_t>(look.sign));
  con.SetColours(colours::kWhite);
}

}  // namespace lexipond
