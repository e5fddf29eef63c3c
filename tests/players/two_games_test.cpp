// Two games in one folder at the same moment: two processes, each running
// the real identification and saves on the headless machine, register a
// new name of their own and the same new name, and win results for that
// one player, round after round. No name may be registered twice or lost,
// and no result may be lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "players/best_games.h"
#include "players/history_file.h"
#include "players/history_format.h"
#include "players/names_file.h"
#include "players/player_registry.h"
#include "players/player_state.h"
#include "support/headless_program.h"
#include "support/test_files.h"

namespace lexipond {
namespace {

constexpr int kRounds = 100;
constexpr int kGamesEach = 4;

// The word of game `game` of instance `who` (0 or 1): all different.
std::string WordOf(int who, int game) {
  return std::string(1, static_cast<char>('A' + who)) + "GAME" + std::to_string(game);
}

// One instance, its player files in `folder`: waits at the gate, registers
// Lee0 or Lee1, then Kim (or finds Kim registered by the other), then wins
// its games as Kim, saving after each. Exit status 0 when every step worked.
int RunInstance(const std::filesystem::path& folder, int who, int gate) {
  try {
    char go = 0;
    if (::read(gate, &go, 1) < 0) return 3;
    testing::HeadlessProgram p{DataFiles({folder}), folder};
    p.machine.console.SetWidth(40);
    p.platform.Keys("N").Keys("Lee" + std::to_string(who) + "\r");
    PlayerState players;
    if (!IdentifyPlayer(p.machine, players)) return 4;
    p.machine.console.SetWidth(40);
    p.platform.Keys("N").Keys("Kim\r");
    if (!IdentifyPlayer(p.machine, players)) return 4;
    for (int game = 0; game < kGamesEach; ++game) {
      // Scores that keep every game of both instances among the nine of
      // one length.
      const GameResult result{"1/02/26", WordOf(who, game), 50, 10 + 2 * game + who};
      EnterResult(players.BestGames, 0, result);
      players.Unsaved = true;
      ++players.UnsavedResults;
      if (!SaveHistory(p.machine, players)) return 5;
    }
    return p.platform.ScriptDone() ? 0 : 6;
  } catch (const std::exception&) {
    return 7;  // a notice or a dialog waited for a key the script has not
  }
}

// The rounds run where files cost least, in memory (/dev/shm), when the
// machine has it: the races are the same, the syncs much quicker. The
// folder is the test's own; the working directory is not changed.
class TwoGamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path()) /
        "lexipond-two-games-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Read(const std::string& name) const { return testing::ReadBytes(folder_ / name); }

  std::filesystem::path folder_;
};

TEST_F(TwoGamesTest, TwoInstancesRegisteringAndSavingAtOnceLoseNothing) {
  for (int round = 0; round < kRounds; ++round) {
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      std::filesystem::remove_all(entry.path());
    testing::WriteBytes(folder_ / "Names", "Ann\r\n");
    std::array<int, 2> gate{};
    ASSERT_EQ(::pipe(gate.data()), 0);
    std::array<pid_t, 2> children{};
    for (int who = 0; who < 2; ++who) {
      children[static_cast<size_t>(who)] = ::fork();
      ASSERT_GE(children[static_cast<size_t>(who)], 0);
      if (children[static_cast<size_t>(who)] == 0) {
        ::close(gate[1]);
        ::_exit(RunInstance(folder_, who, gate[0]));
      }
    }
    ::close(gate[0]);
    ::close(gate[1]);  // both go at once
    for (const pid_t child : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status)) << "round " << round;
      EXPECT_EQ(WEXITSTATUS(status), 0) << "round " << round;
    }
    std::vector<std::string> names = ParseNames(Read("Names")).names;
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Kim", "Lee0", "Lee1"})) << "round " << round;
    const ParsedHistory saved = ParseHistory(Read("KIM.GAM"));
    ASSERT_FALSE(saved.damage) << "round " << round;
    for (int who = 0; who < 2; ++who) {
      const LengthResults& results = saved.table[0];
      for (int game = 0; game < kGamesEach; ++game) {
        EXPECT_TRUE(std::any_of(results.begin(), results.end(),
                                [&](const GameResult& r) { return r.word == WordOf(who, game); }))
            << "round " << round << ": " << WordOf(who, game) << " was lost";
      }
    }
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace lexipond
