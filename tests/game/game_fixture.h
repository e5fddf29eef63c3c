// A game on the headless machine: the program's state, the play context,
// and small word files made by the word tool.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_fixtures.h"
#include "game/game_driver.h"
#include "game/game_state.h"
#include "game/play_context.h"
#include "game/word_length_prompt.h"
#include "support/headless_program.h"
#include "support/screen_text.h"

namespace lexipond::testing {

inline constexpr const char* kEsc = "\x1b";
inline constexpr const char* kEnterKey = "\r";
inline constexpr const char* kTabKey = "\t";
inline constexpr const char* kBackspaceKey = "\b";

// The small word files: &7 holds the groups ABSTAIN (one word) and
// STAINED, INSTEAD, DETAINS (in that order, by their sizes); &11 three
// words; every other length one or a few words.
//   &7 records: 1-2 index, 3 aabinst, 4 ABSTAIN, 5 adeinst, 6 STAINED,
//   7 INSTEAD, 8 DETAINS, 9 the end record.
inline const fs::path& SmallWordFiles() {
  static TempDir dir;
  static const bool built = [] {
    BuildWithTool(dir.path(),
                  {"bait 10", "anti 10", "tide 10", "sand 10", "stain 10", "satin 20", "basin 10", "stand 10",
                   "detain 10", "abstain 10", "stained 10", "instead 20", "detains 50", "absolute 10",
                   "abundance 10", "absolutely 10", "abandonment 10", "accelerated 10", "abbreviated 10"});
    return true;
  }();
  (void)built;
  return dir.path();
}

struct GameFixture {
  explicit GameFixture(const fs::path& dir = SmallWordFiles()) : p(DataFiles({dir})) {
    // The screen as identification leaves it.
    auto& con = p.machine.console;
    con.SetWidth(80);
    con.SetColours(15, 0, 13);
    con.Clear();
    con.Locate(1, 1, false);
  }
  GameFixture(const GameFixture&) = delete;
  GameFixture& operator=(const GameFixture&) = delete;

  // The word length, the check of its files and one game, as the play loop
  // takes them: the finished game, or nothing when play ended before a game
  // (Esc at the prompt, or a word file that cannot serve).
  std::optional<FinishedGame> Play() {
    const std::optional<int> length = AskWordLength(p.machine);
    if (!length || !WordFilesCanServe(p.machine, p.program.wordFiles, *length)) return std::nullopt;
    return PlayOneGame(play, *length);
  }

  HeadlessProgram p;
  PlayContext play{p.machine, p.program.shell, p.program.wordFiles, p.program.game};
};

// A seed with which the first draw of the generator lands on record r of a
// file of `records` records (r from 4 up).
inline std::int16_t SeedDrawing(int r, int records) {
  for (int seed = 0; seed < 32768; ++seed) {
    RandomGenerator g;
    g.Seed(static_cast<std::int16_t>(seed));
    const auto drawn = static_cast<int>(std::lround(g.Draw() * static_cast<float>(records)));
    if (std::max(4, drawn) == r) return static_cast<std::int16_t>(seed);
  }
  throw std::runtime_error("no seed draws record " + std::to_string(r));
}

}  // namespace lexipond::testing
