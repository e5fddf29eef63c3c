// Ranking results among a length's nine, and the date text.
#include <gtest/gtest.h>

#include <vector>

#include "players/best_games.h"

namespace lexipond {
namespace {

// A length's results from (score, percent) pairs; the rest empty.
LengthResults Results(std::initializer_list<std::pair<int, int>> scored) {
  // The pairs must come in rank order and number nine at most, since they are stored as given,
  // neither sorted nor counted.
  LengthResults results{};
  size_t rank = 0;
  for (const auto& [score, percent] : scored) {
    // The pair has the score first, while GameResult takes the percent before the score.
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
  // Ranks count from 0, and 9 means that none of the nine places is left. A 15 with 40 percent
  // passes the 20 and stops at the equal 15 with 40, rank 1; where that result has 50 percent it
  // is passed too, giving rank 2. A 5 passes four scores and stops at the first empty result, rank
  // 4.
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
  // An empty rank counts as score 0 with 0 percent. An equal result goes before it and so
  // qualifies, while -1 is below it even with 100 percent.
  EXPECT_FALSE(ResultQualifies(table, 0, -1, 100));
  EXPECT_TRUE(ResultQualifies(table, 0, 0, 0));
  table[2] = Results({{99, 0}, {98, 0}, {97, 0}, {96, 0}, {95, 0}, {94, 0}, {12, 90}, {12, 85}, {12, 80}});
  // The last rank holds 12 with 80 percent. The same score with 70 falls behind it, an equal
  // result takes its place, and 11 fails because percent counts between equal scores alone.
  EXPECT_FALSE(ResultQualifies(table, 2, 12, 70));
  EXPECT_TRUE(ResultQualifies(table, 2, 12, 80));
  EXPECT_FALSE(ResultQualifies(table, 2, 11, 100));
}

TEST(EnterResult, MovesTheLowerRanksDownAndDropsRankEight) {
  BestGamesTable table{};
  table[2] = Results({{99, 0}, {98, 0}, {97, 0}, {96, 0}, {95, 0}, {94, 0}, {12, 90}, {12, 85}, {12, 80}});
  const GameResult added{"3/03/88", "STRANGERS", 80, 12};
  // The returned rank is where the result now stands. The old 12 with 80 percent is pushed out by
  // its equal, so the next check compares the whole result, not just the numbers.
  EXPECT_EQ(EnterResult(table, 2, added), 8);
  EXPECT_EQ(table[2][8], added);
  EXPECT_EQ(table[2][7].percent, 85);

  const GameResult top{"3/04/88", "MARINATED", 10, 100};
  // A score of 100 beats the 99 at rank 0, so all nine move: 99 goes to rank 1 and the 85 percent
  // result from rank 7 to rank 8.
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

// Two games of one player load the same table; each enters its results;
// the first saves; the second merges what it entered into that file. The
// file must then hold what entering every result in turn gives.
TEST(MergeResults, TwoGamesOnOneTableLoseNoResultThatRanks) {
  struct Case {
    const char* what;
    LengthResults base;
    std::vector<GameResult> first, second;  // entered into length 8 (LI 1)
  };
  auto r = [](const char* word, int score, int percent) {
    return GameResult{"1/02/26", word, percent, score};
  };
  std::vector<GameResult> nineGood;
  for (int i = 0; i < 9; ++i) nineGood.push_back(r("GOOD", 50 + i, 90));
  // In the last case the first game ends with 20, 9 to 3, and 2 with 50 percent. The second has
  // 30, 9 to 6, the new 5, the old 5, 4 and 3; its 0 never enters. Merged, the file keeps 30, 20,
  // 9, 8, 7, 6, both 5s and 4, so A2 ranked in its own game but not in the file.
  const Case cases[] = {
      {"two results each on an empty table",
       Results({}),
       {r("ONE", 10, 50), r("TWO", 12, 40)},
       {r("THREE", 11, 45), r("FOUR", 3, 10)}},
      {"the same result in both games", Results({{5, 5}}), {r("SAME", 10, 50)}, {r("SAME", 10, 50)}},
      {"equal scores and percents", Results({{10, 50}}), {r("FIRST", 10, 50)}, {r("SECOND", 10, 50)}},
      {"the first fills the length", Results({}), nineGood, {r("WORSE", 20, 10)}},
      {"a full table with both pushing out",
       Results({{9, 1}, {8, 1}, {7, 1}, {6, 1}, {5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 1}}),
       {r("A1", 20, 1), r("A2", 2, 50)},
       {r("B1", 30, 1), r("B2", 5, 60), r("B3", 0, 0)}},
  };
  for (const auto& c : cases) {
    BestGamesTable base{};
    base[1] = c.base;
    BestGamesTable first = base, second = base, expected = base;
    for (const auto& result : c.first) {
      // The check comes first because a result that does not qualify has rank 9, one past the last
      // place.
      if (ResultQualifies(first, 1, result.score, result.percent)) EnterResult(first, 1, result);
    }
    for (const auto& result : c.second) {
      if (ResultQualifies(second, 1, result.score, result.percent)) EnterResult(second, 1, result);
    }
    // The first game's results go in before the second's. The order matters for ties: SECOND,
    // entered later, must stand before FIRST.
    for (const auto& result : c.first) MergeResults(expected, {{1, result}});
    for (const auto& result : c.second) MergeResults(expected, {{1, result}});

    BestGamesTable file = base;
    MergeResults(file, ResultsSince(base, first));
    EXPECT_EQ(file, first) << c.what;  // alone, a merge is the table itself
    // The second game's additions are measured against the table it loaded, not against the file,
    // which by now also holds the first game's results.
    MergeResults(file, ResultsSince(base, second));
    EXPECT_EQ(file, expected) << c.what;
  }
}

TEST(RankOf, FindsWhereAResultStandsAfterAMergeOrThatItIsGone) {
  BestGamesTable table{};
  table[0] = Results({{10, 50}, {8, 20}});
  const GameResult mine{"1/02/26", "MINE", 30, 9};
  EXPECT_EQ(RankOf(table[0], mine), std::nullopt);
  EXPECT_EQ(EnterResult(table, 0, mine), 1);
  EXPECT_EQ(RankOf(table[0], mine), 1);
  // A 9 with 90 percent goes before the 9 with 30, so MINE moves from rank 1 to rank 2.
  MergeResults(table, {{0, GameResult{"1/02/26", "THEIRS", 90, 9}}});  // saved meanwhile elsewhere
  EXPECT_EQ(RankOf(table[0], mine), 2);
}

TEST(ResultsSince, GivesOnlyWhatWasEnteredAsManyTimesAsItWas) {
  BestGamesTable before{};
  before[0] = Results({{10, 50}, {8, 20}});
  BestGamesTable now = before;
  const GameResult same = now[0][0];
  EnterResult(now, 0, same);  // the very same result again, a game later
  EnterResult(now, 3, GameResult{"2/02/26", "CONTAINER", 30, 4});
  // The result stood once in the old table and stands twice in the new one, so one copy counts as
  // entered. Comparing by presence alone would miss it.
  const auto entered = ResultsSince(before, now);
  ASSERT_EQ(entered.size(), 2U);
  EXPECT_EQ(entered[0], (EnteredResult{0, same}));
  EXPECT_EQ(entered[1].lengthIndex, 3);
  EXPECT_EQ(entered[1].result.word, "CONTAINER");
  EXPECT_TRUE(ResultsSince(now, now).empty());
}

TEST(DateText, DropsTheMonthsLeadingZeroAndTheCentury) {
  // The input is month, day, four-digit year. The day keeps its zero, as in 7/05/87, and the zero
  // in month 10 stays because it is not the leading one.
  EXPECT_EQ(DateText("12-25-1987"), "12/25/87");
  EXPECT_EQ(DateText("07-05-1987"), "7/05/87");
  EXPECT_EQ(DateText("03-03-1988"), "3/03/88");
  EXPECT_EQ(DateText("10-01-2026"), "10/01/26");
}

}  // namespace
}  // namespace lexipond
