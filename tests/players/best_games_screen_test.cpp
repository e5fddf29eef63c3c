// The best-games tables: the length form, the summary form with the game
// just played blinking, and the prompts that end them.
#include <gtest/gtest.h>

#include "players/best_games_screen.h"
#include "players/player_state.h"
#include "support/headless_program.h"
#include "support/screen_text.h"

namespace lexipond {
namespace {

// Draws the best-games tables on a 40-column screen for a player called ANN and checks text,
// colours, border and the key that ends the prompt. Show scripts a pause and a key before it calls
// ShowBestGames, because keys already waiting when a prompt starts are thrown away. The length
// index picks the table, with 0 for 7 letters and 4 for 11, and a new rank turns the table into
// the summary form. Tests fill players before they call Show, and the screen they check is the
// last one drawn.
class BestGamesScreenTest : public ::testing::Test {
 protected:
  BestGamesScreenTest() {
    p.machine.console.SetWidth(40);
    players.PlayerName = "ANN";
  }
  // Draws the table and returns the key that ended it.
  Key Show(int lengthIndex, std::optional<int> newRank) {
    p.platform.Advance(0.1).Keys("k");
    return ShowBestGames(p.machine, players, lengthIndex, newRank);
  }
  // The first column of row 1 that is not a space.
  int TitleColumn() const { return static_cast<int>(p.Row(1).find_first_not_of(' ')) + 1; }

  testing::HeadlessProgram p;
  PlayerState players;
};

TEST_F(BestGamesScreenTest, ANewPlayersTableShowsOnlyZeros) {
  // Index 2 is the table for 9 letters. Its games have never been filled in, so date and word stay
  // blank and only the two numbers are drawn.
  EXPECT_EQ(Show(2, std::nullopt), Key('k'));
  EXPECT_SCREEN(p.Screen(), R"(
     ANN's best 9 letter word games

  DATE    *** WORD ***  PERCENT  SCORE
▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
                          0       0

                          0       0

                          0       0

                          0       0

                          0       0

                          0       0

                          0       0

                          0       0

                          0       0



        Strike any key to continue)");
  EXPECT_EQ(p.Attr(1, 6), (Attribute{15, false, 3}));
  EXPECT_EQ(p.Attr(3, 3), (Attribute{14, false, 3}));
  EXPECT_EQ(p.Attr(4, 1), (Attribute{7, false, 3}));
  // The nine games stand on every other row from 5 to 21, and column 27 is where the percentage
  // starts.
  for (int row = 5; row <= 21; row += 2) EXPECT_EQ(p.Attr(row, 27), (Attribute{15, false, 3})) << row;
  EXPECT_EQ(p.Attr(25, 9), (Attribute{14, false, 3}));
  EXPECT_EQ(p.Screen().Border(), 3);
}

TEST_F(BestGamesScreenTest, TheSummaryFormBlinksTheGameJustPlayed) {
  // Nine games fill the table. They include a percentage of three digits, equal scores, a zero and
  // a negative score, whose sign stands in column 34, ahead of the digits.
  players.BestGames[0] = {
      GameResult{"12/20/26", "ABSTAIN", 100, 25}, GameResult{"7/05/87", "BASTION", 67, 12},
      GameResult{"12/01/26", "CERTAIN", 40, 12},  GameResult{"11/30/26", "DETAINS", 5, 9},
      GameResult{"1/02/26", "ENTRAPS", 250, 8},   GameResult{"2/14/26", "FAINTER", 0, 3},
      GameResult{"3/15/26", "GRANITE", 12, 1},    GameResult{"4/01/26", "HOISTED", 1, 0},
      GameResult{"3/03/88", "INSTEAD", 5, -3}};
  // The first argument is the length index, the second the rank from 0, so the game in row 5 is
  // the new one.
  EXPECT_EQ(Show(0, 0), Key('k'));
  EXPECT_SCREEN(p.Screen(), R"(
       SUMMARY of ANN's best games

  DATE    *** WORD ***  PERCENT  SCORE
▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
12/20/26     ABSTAIN      100     25

7/05/87      BASTION      67      12

12/01/26     CERTAIN      40      12

11/30/26     DETAINS      5       9

1/02/26      ENTRAPS      250     8

2/14/26      FAINTER      0       3

3/15/26      GRANITE      12      1

4/01/26      HOISTED      1       0

3/03/88      INSTEAD      5      -3



Press ESC to end or any key to continue)");
  // Bright cyan on magenta (background 13 shows as 5), border 5.
  EXPECT_EQ(p.Attr(1, 9), (Attribute{11, false, 5}));
  EXPECT_EQ(p.Screen().Border(), 5);
  EXPECT_EQ(p.Attr(5, 1), (Attribute{15, true, 5}));
  EXPECT_EQ(p.Attr(5, 35), (Attribute{15, true, 5}));
  // Rows below the new game are in plain colour 7.
  for (int row = 7; row <= 21; row += 2) EXPECT_EQ(p.Attr(row, 27), (Attribute{7, false, 5})) << row;
  EXPECT_EQ(p.Attr(25, 1), (Attribute{7, false, 5}));
}

TEST_F(BestGamesScreenTest, NewRankEightBlinksTheLastRowAfterBrightOnes) {
  // Rank 8 is the ninth game, on row 5 + 2 * 8 = 21, and the games above it are bright without
  // blinking. The background is 5 here too, though the length form of index 4 has 1.
  Show(4, 8);
  for (int row = 5; row <= 19; row += 2) EXPECT_EQ(p.Attr(row, 27), (Attribute{15, false, 5})) << row;
  EXPECT_EQ(p.Attr(21, 27), (Attribute{15, true, 5}));
}

// On a screen of 24 or 23 rows the table stands where it stands on 25
// rows, unscrolled, and the prompt takes the last row.
TEST_F(BestGamesScreenTest, OnAShortScreenThePromptTakesTheLastRow) {
  // Only the first and last games are set; the seven between keep their blank date and word.
  players.BestGames[0][0] = GameResult{"12/20/26", "ABSTAIN", 100, 25};
  players.BestGames[0][8] = GameResult{"3/03/88", "INSTEAD", 5, -3};
  // A new row count takes hold when the screen is next cleared, so it is set before Show draws.
  p.platform.SetScreenRows(24);
  Show(0, 8);
  EXPECT_SCREEN(p.Screen(), R"(
       SUMMARY of ANN's best games

  DATE    *** WORD ***  PERCENT  SCORE
▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
12/20/26     ABSTAIN      100     25

                          0       0

                          0       0

                          0       0

                          0       0

                          0       0

                          0       0

                          0       0

3/03/88      INSTEAD      5      -3


Press ESC to end or any key to continue)");
  EXPECT_EQ(p.Screen().RowCount(), 24);
  EXPECT_EQ(p.Attr(21, 1), (Attribute{15, true, 5}));
  EXPECT_EQ(p.Attr(24, 1), (Attribute{7, false, 5}));

  // With 23 rows the last game still stands on row 21, which leaves one blank row above the
  // prompt.
  p.platform.SetScreenRows(23);
  Show(1, std::nullopt);
  EXPECT_SCREEN(p.Screen(), R"(
     ANN's best 8 letter word games

  DATE    *** WORD ***  PERCENT  SCORE
▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
                          0       0

                          0       0

                          0       0

                          0       0

                          0       0

                          0       0

                          0       0

                          0       0

                          0       0

        Strike any key to continue)");
  EXPECT_EQ(p.Screen().RowCount(), 23);
}

TEST_F(BestGamesScreenTest, TitlesAreCentredOnTheNamesLength) {
  struct Case {
    const char* name;
    int lengthForm, summaryForm;
  };
  // The expected columns are 7 less half the name's length, rounded down, and 9 less that half for
  // the summary: ANN gives 7 - 1 = 6 and 9 - 1 = 8, and eight letters give 3 and 5.
  for (const auto& c : {Case{"A", 7, 9}, Case{"ABCDEFGH", 3, 5}, Case{"ANN", 6, 8}}) {
    players.PlayerName = c.name;
    Show(0, std::nullopt);
    EXPECT_EQ(TitleColumn(), c.lengthForm) << c.name;
    Show(0, 3);
    EXPECT_EQ(TitleColumn(), c.summaryForm) << c.name;
  }
  // The second digit of 11 does not move the title: it starts in column 3, as it does for one
  // digit.
  players.PlayerName = "ABCDEFGH";
  Show(4, std::nullopt);
  EXPECT_EQ(testing::RowAsText(p.Screen(), 1), "  ABCDEFGH's best 11 letter word games");
}

TEST_F(BestGamesScreenTest, WordsStandByTheirLengthAndANegativeScoreKeepsItsSign) {
  // Ten letters start in column 12, where seven start in column 14, so the percentage keeps its
  // place in column 27.
  players.BestGames[3][0] = GameResult{"1/02/26", "CONTAINERS", 0, -12};
  Show(3, std::nullopt);
  EXPECT_EQ(p.Text(5, 1, 40), "1/02/26    CONTAINERS     0      -12    ");
  EXPECT_EQ(p.Text(5, 34, 4), "-12 ");
  EXPECT_EQ(p.Attr(5, 1).background, 2);
}

TEST_F(BestGamesScreenTest, KeysTypedBeforeThePromptDoNotAnswerIt) {
  // Both Escs are waiting before the prompt starts; had they been kept, the prompt would have
  // returned Esc and not the n typed later.
  p.platform.Keys("\x1b\x1b");
  p.platform.Advance(0.1).Keys("n");
  EXPECT_EQ(EscOrKeyPrompt(p.machine), Key('n'));
  EXPECT_EQ(p.Text(25, 1, 39), "Press ESC to end or any key to continue");
}

TEST_F(BestGamesScreenTest, AllTablesComeInLengthOrderWithTheirBackgrounds) {
  std::vector<std::pair<std::string, int>> seen;
  for (int i = 0; i < 5; ++i) {
    // Reads the title while its table is up, since the next table replaces it; row 2 is blank but
    // still carries the background.
    p.platform.Then([&] { seen.emplace_back(p.Row(1), p.Attr(2, 1).background); });
    p.platform.Advance(0.1).Keys(" ");
  }
  ShowAllBestGames(p.machine, players);
  // Stops here if a table is missing, because the loop below indexes five entries.
  ASSERT_EQ(seen.size(), 5U);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NE(seen[i].first.find("ANN's best " + std::to_string(7 + i) + " letter word games"),
              std::string::npos);
    // Backgrounds count down from 5 for 7 letters to 1 for 11.
    EXPECT_EQ(seen[i].second, 5 - i);
  }
  EXPECT_TRUE(p.platform.ScriptDone());
}

}  // namespace
}  // namespace lexipond
