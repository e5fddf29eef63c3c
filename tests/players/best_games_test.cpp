// Ranking results among a length's nine, and the date text.
#include <gtest/gtest.h>

#include "players/best_games.h"

namespace lexipond {
namespace {

// A length's results from (score, percent) pairs; the rest empty.
LengthResults Results(std::initializer_list<std::pair<int, int>> scored) {
  LengthResults results{};
  size_t rank = 0;
  for (const auto& [score, percent] : scored) {
    results[rank++] = GameResult{"1/01/26", "OLDWORD", percent, score};
  }
  return results;
}

TEST(RankSearch, PlacesAResultAfterBetterOnesAndBeforeEqualOnes) {
  struct Case {
    const char* what;
    LengthResults results;
    int score, percent;
    int rank;
  };
  const Case cases[] = {
      {"empty length, score 0 percent 0", Results({}), 0, 0, 0},
      {"two 15s with 40 and 30", Results({{20, 0}, {15, 40}, {15, 30}, {10, 0}}), 15, 40, 1},
      {"two 15s with 50 and 30", Results({{20, 0}, {15, 50}, {15, 30}, {10, 0}}), 15, 40, 2},
      {"below every score", Results({{20, 0}, {15, 40}, {15, 30}, {10, 0}}), 5, 99, 4},
      {"tenth by percent",
       Results({{99, 0}, {98, 0}, {97, 0}, {96, 0}, {95, 0}, {94, 0}, {12, 90}, {12, 85}, {12, 80}}), 12, 70,
       9},
      {"ties rank 8 by percent",
       Results({{99, 0}, {98, 0}, {97, 0}, {96, 0}, {95, 0}, {94, 0}, {12, 90}, {12, 85}, {12, 80}}), 12, 80,
       8},
  };
  for (const auto& c : cases) EXPECT_EQ(RankFor(c.results, c.score, c.percent), c.rank) << c.what;
}

TEST(ResultQualifies, ANegativeScoreNeverEntersALengthWhoseLastRankHoldsZero) {
  BestGamesTable table{};
  EXPECT_FALSE(ResultQualifies(table, 0, -1, 100));
  EXPECT_TRUE(ResultQualifies(table, 0, 0, 0));
  table[2] = Results({{99, 0}, {98, 0}, {97, 0}, {96, 0}, {95, 0}, {94, 0}, {12, 90}, {12, 85}, {12, 80}});
  EXPECT_FALSE(ResultQualifies(table, 2, 12, 70));
  EXPECT_TRUE(ResultQualifies(table, 2, 12, 80));
  EXPECT_FALSE(ResultQualifies(table, 2, 11, 100));
}

TEST(EnterResult, MovesTheLowerRanksDownAndDropsRankEight) {
  BestGamesTable table{};
  table[2] = Results({{99, 0}, {98, 0}, {97, 0}, {96, 0}, {95, 0}, {94, 0}, {12, 90}, {12, 85}, {12, 80}});
  const GameResult added{"3/03/88", "STRANGERS", 80, 12};
  EXPECT_EQ(EnterResult(table, 2, added), 8);
  EXPECT_EQ(table[2][8], added);
  EXPECT_EQ(table[2][7].percent, 85);

  const GameResult top{"3/04/88", "MARINATED", 10, 100};
  EXPECT_EQ(EnterResult(table, 2, top), 0);
  EXPECT_EQ(table[2][0], top);
  EXPECT_EQ(table[2][1].score, 99);
  EXPECT_EQ(table[2][8].percent, 85);    // the 80 just entered dropped out
  EXPECT_EQ(table[0], LengthResults{});  // other lengths untouched
}

TEST(EnterResult, ANewResultGoesBeforeOlderOnesOfTheSameScoreAndPercent) {
  BestGamesTable table{};
  EXPECT_EQ(EnterResult(table, 4, GameResult{"1/01/26", "FIRSTRESULT", 50, 10}), 0);
  EXPECT_EQ(EnterResult(table, 4, GameResult{"1/02/26", "LATERRESULT", 50, 10}), 0);
  EXPECT_EQ(table[4][1].word, "FIRSTRESULT");
}

TEST(DateText, DropsTheMonthsLeadingZeroAndTheCentury) {
  EXPECT_EQ(DateText("12-25-1987"), "12/25/87");
  EXPECT_EQ(DateText("07-05-1987"), "7/05/87");
  EXPECT_EQ(DateText("03-03-1988"), "3/03/88");
  EXPECT_EQ(DateText("10-01-2026"), "10/01/26");
}

}  // namespace
}  // namespace lexipond
