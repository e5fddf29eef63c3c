/*
 * Carries out the control keys of the entry line: Enter, Backspace, Tab and Esc. Stored entries
 * fill PlayerWords from slot 1 to NextEntry - 1, while the text being typed stays in CurrentEntry
 * and is shown in the cell of NextEntry. Whatever changes the list or that text must also redraw
 * the cells and place the cursor again.
 */
#include "game/entry_keys.h"

#include <optional>
#include <span>
#include <string>

#include "analysis/search_state.h"
#include "game/end_of_game.h"
#include "game/entry_check.h"
#include "game/game_screen.h"
#include "game/game_state.h"
#include "game/play_context.h"
#include "machine/keys.h"
#include "machine/machine.h"
#include "shell/shell_state.h"

namespace lexipond {

namespace {

constexpr int kEscapeHintColumn = 5;

// With the check of entries on: entry k marked in its cell, judged by the
// word files and the entries before it.
void MarkEntry(PlayContext& play, int k) {
  if (!play.options.CheckWords) return;
  const GameData& game = play.game;
  const std::string& entry = game.PlayerWords[static_cast<size_t>(k)];
  // For entry 3 this spans slots 1 and 2; for entry 1 it is empty.
  const std::span<const std::string> earlier(game.PlayerWords.begin() + 1, static_cast<size_t>(k - 1));
  ShowEntryMark(play.machine, game, k, entry, CheckEntry(entry, game.TargetWord, play.wordFiles, earlier));
}

void Enter(PlayContext& play) {
  GameData& game = play.game;
  if (game.CurrentEntry.empty()) return;
  game.PlayerWords[static_cast<size_t>(game.NextEntry)] = game.CurrentEntry;
  MarkEntry(play, game.NextEntry);
  // Storing entry 299 moves NextEntry to 300 and play goes on. Storing entry 300 leaves it there,
  // and EndByFullList moves it to 301.
  if (game.NextEntry < kMaxEntries) {
    ++game.NextEntry;
    game.CurrentEntry.clear();
    // The new entry opens a page, so the one before is full. With 100 entries to a page, storing
    // entry 100 prints 1 to 100.
    if (FirstOfPage(game, game.NextEntry) == game.NextEntry) {
      BlankEntryRows(play.machine, play.machine.console.StatusRow());
      if (play.shell.PrinterOn)
        PrintEntryPage(play, game.NextEntry - game.EntriesPerPage, game.NextEntry - 1);
    }
    ShowEntryCell(play.machine, game, game.NextEntry, "");
    PlaceEntryCursor(game);
    return;
  }
  EndByFullList(play);
}

void Backspace(PlayContext& play) {
  GameData& game = play.game;
  if (game.CurrentEntry.empty()) return;
  game.CurrentEntry.pop_back();
  // The cursor moves first: the cell it then stands on is that of the letter just removed, which
  // the space wipes out.
  PlaceEntryCursor(game);
  StoreEntryCharacter(play.machine, game.EntryRow, game.EntryColumn, ' ');
}

// The delete dialog on the status row, with the cursor where the number
// goes and, left of the prompt, the way out: Esc deletes nothing.
void DeleteDialog(PlayContext& play) {
  GameData& game = play.game;
  Machine& machine = play.machine;
  auto& con = machine.console;
  ClearStatusRow(machine);
  con.Locate(con.StatusRow(), kEscapeHintColumn);
  con.Print({"Esc deletes nothing"});
  con.Locate(con.StatusRow(), 32, true);
  const std::optional<int> answer = con.AskInteger(
      "Delete which entry",
      PromptStyle{.questionMark = true, .lineEnd = false, .redoInPlace = true, .escapeLeaves = true});
  con.Locate(std::nullopt, std::nullopt, false);
  // The help line does not reach the last columns a long answer takes.
  ClearStatusRow(machine);
  ShowGameHelp(machine);
  if (!answer) return;
  const int d = *answer;
  // The text still being typed has no number to delete, and with no stored entry every answer is
  // turned down.
  if (d < 1 || d >= game.NextEntry) return;
  // With NextEntry 6 and d 2, slots 3 to 5 move down to 2 to 4. Slot 5 keeps its old word until
  // the next Enter overwrites it.
  for (int k = d; k < game.NextEntry - 1; ++k)
    game.PlayerWords[static_cast<size_t>(k)] = game.PlayerWords[static_cast<size_t>(k) + 1];
  // This needs NextEntry before it is lowered, to reach the row of the cell given up.
  BlankEntryRows(machine, EntryCellRow(game, game.NextEntry));
  --game.NextEntry;
  for (int k = FirstOfPage(game, game.NextEntry); k <= game.NextEntry; ++k) {
    ShowEntryCell(machine, game, k,
                  k < game.NextEntry ? game.PlayerWords[static_cast<size_t>(k)] : game.CurrentEntry);
    // Judged anew, since deleting the first of two equal entries leaves the second no longer a
    // repeat.
    if (k < game.NextEntry) MarkEntry(play, k);
  }
  PlaceEntryCursor(game);
}

}  // namespace

void HandleControlKey(PlayContext& play, Key key) {
  if (key.IsExtended()) return;
  switch (key.Code()) {
    case kEnter:
      Enter(play);
      return;
    case kBackspace:
      Backspace(play);
      return;
    case keys::kTab:
      DeleteDialog(play);
      return;
    case kEscape:
      EndByEscape(play);
      return;
    default:
      return;
  }
}

}  // namespace lexipond
