#include "game/poll_step.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "game/end_of_game.h"
#include "game/entry_keys.h"
#include "game/game_screen.h"
#include "game/game_state.h"
#include "game/play_context.h"
#include "machine/machine.h"
#include "machine/text_utils.h"

namespace lexipond {

namespace {

constexpr int kClockRow = 1;
constexpr int kClockColumn = 47;
// With a round limit, the time left stands beside the elapsed time; the
// "Terminated at" line that ends the game covers it.
constexpr int kTimeLeftColumn = 55;

// mm:ss of the game clock at row 1, column 47, and the time left before
// the round limit (`limit` seconds, 0 for none) beside it: once a second.
[[gnu::noinline]] void ShowGameClock(Machine& machine, GameData& game, int second, int limit) {
  game.ClockSecondShown = second;
  machine.console.Locate(kClockRow, kClockColumn);
  machine.console.Print({FormatTimeOfDay(std::chrono::seconds(second)).substr(3)});
  if (limit == 0) return;
  machine.console.Locate(kClockRow, kTimeLeftColumn);
  machine.console.Print(
      {"Time left  = ", FormatTimeOfDay(std::chrono::seconds(std::max(limit - second, 0))).substr(3)});
}

bool IsLetter(unsigned char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

// A key was waiting: a control key goes to the entry keys, a letter a-z or
// A-Z into the entry being typed (at most 11), in upper case. Every other
// character ([ { and the code page's accented letters) is ignored like a
// digit: upper-cased by 32 it would become another character, and an entry
// that can only cost points.
[[gnu::noinline]] void TakeKey(PlayContext& play, Key key) {
  GameData& game = play.game;
  const auto code = static_cast<unsigned char>(key.Code());
  if (key.IsExtended() || code < 'A') {
    HandleControlKey(play, key);
    return;
  }
  if (!IsLetter(code)) return;
  if (static_cast<int>(game.CurrentEntry.size()) >= kLongestEntry) return;
  const char upper = ToUpperChar(key.Code());
  StoreEntryCharacter(play.machine, game.EntryRow, game.EntryColumn, upper);
  game.CurrentEntry += upper;
  ++game.EntryColumn;
}

}  // namespace

// The search calls this tens of thousands of times: with no key waiting and
// the same second on the clock it is one clock read and one key poll.
void PollStep(PlayContext& play) {
  GameData& game = play.game;
  if (game.GameState == GamePhase::PlayerDone) return;
  const auto second = static_cast<int>(play.machine.clock.Now().count());
  if (second != game.ClockSecondShown) {
    const int limit = play.options.Minutes * 60;
    ShowGameClock(play.machine, game, second, limit);
    // The round is over: the game ends as Esc ends it.
    if (limit > 0 && second >= limit) {
      EndByEscape(play);
      return;
    }
  }
  if (const auto key = play.machine.console.PollKey()) TakeKey(play, *key);
}

void WaitLoop(PlayContext& play) {
  GameData& game = play.game;
  while (!game.PlayerEnded) {
    PollStep(play);
    if (!game.PlayerEnded) play.machine.console.WaitKeyOrNextSecond();
  }
}

}  // namespace lexipond
