// The game's set-up on the headless machine: the word-length prompt, the
// draw of the target, the game screen before and after the start key.
#include <gtest/gtest.h>

#include "game/target_draw.h"
#include "game_fixture.h"

namespace lexipond {
namespace {

using testing::GameFixture;
using testing::kEsc;

// The records of the small &7 (see game_fixture.h).
constexpr int kSmallSevenRecords = 9;

TEST(WordLengthPrompt, RefusedAnswersAreErasedAndAskedAgainOnTheSameRow) {
  GameFixture f;
  std::vector<std::string> screens;
  const auto capture = [&] { screens.push_back(testing::ScreenAsText(f.p.Screen())); };
  f.p.platform.Then(capture).Keys("12\r").Then(capture).Keys("6\r").Then(capture).Keys("abc\r").Then(capture);
  f.p.platform.Keys("11\r").Keys(kEsc);  // Esc at the start key does not end play; it starts the game
  f.p.platform.Keys(kEsc);
  EXPECT_TRUE(f.Play().has_value());
  ASSERT_EQ(screens.size(), 4u);
  // The prompt at row 3, column 27; the answer from column 57.
  EXPECT_EQ(screens[0], "\n\n                          What word length do you want?");
  EXPECT_EQ(screens[1], "\n\n                          What word length do you want?");
  EXPECT_EQ(screens[2], "\n\n                          What word length do you want?");
  EXPECT_EQ(screens[3],
            "\n\n                          What word length do you want? abc\n?Redo from start\n"
            "What word length do you want?");
  EXPECT_EQ(f.p.program.game.WordLength, 11);
}

TEST(WordLengthPrompt, TheAnswerStopsAtTheEndOfItsRowAndEraseCoversIt) {
  GameFixture f;
  std::string screen;
  f.p.platform.Keys("000000000000000000000000999\r").Then([&] {
    screen = testing::ScreenAsText(f.p.Screen());
  });
  f.p.platform.Keys(kEsc);
  EXPECT_FALSE(f.Play().has_value());
  // 24 characters fit (columns 57 to 80): the answer is 0, refused and
  // erased; the keys after the 24th did nothing.
  EXPECT_EQ(screen, "\n\n                          What word length do you want?");
}

TEST(WordLengthPrompt, TheCursorShowsWhereTheAnswerGoes) {
  GameFixture f;
  struct Seen {
    bool shown;
    int row, column;
  };
  std::vector<Seen> seen;
  const auto note = [&] {
    const auto& screen = f.p.Screen();
    seen.push_back({screen.CursorShown(), screen.CursorRow(), screen.CursorColumn()});
  };
  f.p.platform.Then(note).Keys("1").Then(note).Keys("\r").Then(note);  // 1 is refused
  f.p.platform.Keys("7\r").Then(note).Keys(" ").Keys(kEsc);
  EXPECT_TRUE(f.Play().has_value());
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_TRUE(seen[0].shown);
  EXPECT_EQ(seen[0].row, 3);
  EXPECT_EQ(seen[0].column, 57);
  EXPECT_TRUE(seen[1].shown);
  EXPECT_EQ(seen[1].column, 58);
  EXPECT_TRUE(seen[2].shown);  // asked again on the same row
  EXPECT_EQ(seen[2].row, 3);
  EXPECT_EQ(seen[2].column, 57);
  EXPECT_FALSE(seen[3].shown);  // "Press any key to start"
}

TEST(WordLengthPrompt, EscLeavesPlayWithoutAGame) {
  GameFixture f;
  f.p.platform.Keys("9").Keys(kEsc);
  EXPECT_FALSE(f.Play().has_value());
  EXPECT_TRUE(f.p.platform.ScriptDone());
}

TEST(GameSetUp, TheScreenBeforeAndAfterTheStartKeyForLengthSeven) {
  GameFixture f;
  f.p.machine.random.Seed(testing::SeedDrawing(4, kSmallSevenRecords));
  std::string before;
  std::string after;
  f.p.platform.Keys("7\r").Then([&] { before = testing::ScreenAsText(f.p.Screen()); });
  f.p.platform.Keys(" ").Then([&] { after = testing::ScreenAsText(f.p.Screen()); }).Keys(kEsc);
  const std::optional<FinishedGame> game = f.Play();
  ASSERT_TRUE(game.has_value());
  EXPECT_EQ(before, R"(                             Elapsed time  =
                                                           17 minute bonus limit
                              Your word is

 1



















                             Press any key to start)");
  EXPECT_EQ(after, R"(                             Elapsed time  =  00:00
                                                           17 minute bonus limit
                              Your word is ABSTAIN

 1



















              Press TAB key to DELETE an entry or ESC to END game)");
  const auto& screen = f.p.Screen();
  EXPECT_EQ(screen.At(2, 62).attr.foreground, 11);
  EXPECT_EQ(screen.At(3, 44).attr.foreground, 15);
  EXPECT_EQ(screen.At(1, 47).attr.foreground, 15);
  EXPECT_FALSE(screen.CursorShown());
  EXPECT_EQ(f.p.program.game.BonusLimit, 17);
  EXPECT_EQ(game->TimeBonus, 17);  // the whole bonus: Esc at 00:00
}

// On 24 rows the grid keeps its rows 5 to 23, fifty entries, and the
// status row is row 24: the help line, then the delete prompt in its place.
TEST(GameSetUp, TheGameScreenOnTwentyFourRows) {
  GameFixture f;
  f.p.platform.SetScreenRows(24);
  f.p.machine.random.Seed(testing::SeedDrawing(4, kSmallSevenRecords));
  std::string fullPage;
  std::string deleting;
  f.p.platform.Keys("7\r").Keys(" ").Keys("bait\rsnit\r");
  for (int k = 3; k <= 49; ++k) f.p.platform.Keys("ab\r");
  f.p.platform.Keys("sta").Then([&] { fullPage = testing::ScreenAsText(f.p.Screen()); });
  f.p.platform.Keys("nd\r").Keys(testing::kTabKey).Then([&] {
    deleting = testing::ScreenAsText(f.p.Screen());
  });
  f.p.platform.Keys(kEsc).Keys(kEsc);
  ASSERT_TRUE(f.Play().has_value());
  EXPECT_EQ(fullPage, R"(                             Elapsed time  =  00:00
I found 5 words                                            17 minute bonus limit
                              Your word is ABSTAIN

 1  BAIT         2  SNIT         3  AB           4  AB           5  AB

 6  AB           7  AB           8  AB           9  AB           10 AB

 11 AB           12 AB           13 AB           14 AB           15 AB

 16 AB           17 AB           18 AB           19 AB           20 AB

 21 AB           22 AB           23 AB           24 AB           25 AB

 26 AB           27 AB           28 AB           29 AB           30 AB

 31 AB           32 AB           33 AB           34 AB           35 AB

 36 AB           37 AB           38 AB           39 AB           40 AB

 41 AB           42 AB           43 AB           44 AB           45 AB

 46 AB           47 AB           48 AB           49 AB           50 STA
              Press TAB key to DELETE an entry or ESC to END game)");
  EXPECT_EQ(deleting, R"(                             Elapsed time  =  00:00
I found 5 words                                            17 minute bonus limit
                              Your word is ABSTAIN

 51


















    Esc deletes nothing        Delete which entry?)");
}

TEST(GameSetUp, ColumnsAndBonusLimitsOfEveryLength) {
  struct Case {
    int length;
    const char* rows;  // rows 2 and 3 once the word is shown
  };
  const Case cases[] = {
      {8,
       "                                                           20 minute bonus limit\n"
       "                             Your word is ABSOLUTE"},
      {9,
       "                                                           22 minute bonus limit\n"
       "                             Your word is ABUNDANCE"},
      {10,
       "                                                           25 minute bonus limit\n"
       "                            Your word is ABSOLUTELY"},
      {11,
       "                                                           27 minute bonus limit\n"
       "                            Your word is ABANDONMENT"},
  };
  for (const Case& c : cases) {
    GameFixture f;
    // A key, a word and the end record after the index; &11 three words.
    f.p.machine.random.Seed(testing::SeedDrawing(4, c.length == 11 ? 6 : 5));
    std::string rows;
    f.p.platform.Keys(std::to_string(c.length) + "\r").Keys(" ");
    f.p.platform.Then([&] { rows = testing::ScreenAsText(f.p.Screen(), 2, 3); }).Keys(kEsc);
    f.Play();
    EXPECT_EQ(rows, c.rows) << c.length;
  }
}

TEST(GameSetUp, TheDrawTakesTheFirstWordOfTheGroupAtOrBeforeTheDrawnRecord) {
  struct Case {
    int record;
    const char* target;
    std::vector<std::string> others;
  };
  const Case cases[] = {
      {4, "ABSTAIN", {}},                      // a group of one word
      {5, "ABSTAIN", {}},                      // a key record: the group before it
      {6, "STAINED", {"INSTEAD", "DETAINS"}},  // the first word of a group
      {7, "STAINED", {"INSTEAD", "DETAINS"}},  // its second word
      {9, "STAINED", {"INSTEAD", "DETAINS"}},  // the end record
  };
  for (const Case& c : cases) {
    GameFixture f;
    f.p.machine.random.Seed(testing::SeedDrawing(c.record, kSmallSevenRecords));
    std::vector<std::string> atSearchStart;
    f.p.platform.Keys("7\r").Keys(" ").Then([&] { atSearchStart = f.p.program.game.ComputerWords; });
    f.p.platform.Keys(kEsc);
    f.Play();
    EXPECT_EQ(f.p.program.game.TargetWord, c.target) << c.record;
    EXPECT_EQ(atSearchStart, c.others) << c.record;
  }
}

TEST(GameSetUp, LengthElevenTakesTheDrawnRecordItself) {
  for (const auto& [record, target] :
       std::vector<std::pair<int, std::string>>{{4, "ABANDONMENT"}, {5, "ABBREVIATED"}, {6, "ACCELERATED"}}) {
    GameFixture f;
    f.p.machine.random.Seed(testing::SeedDrawing(record, 6));
    f.p.platform.Keys("11\r").Keys(" ").Keys(kEsc);
    f.Play();
    EXPECT_EQ(f.p.program.game.TargetWord, target) << record;
  }
}

// The target drawn from the real word files for a game of `length`: a
// daily game on the given date (with the generator seeded from `seed`
// before, as the title would), or, without a date, a game whose generator
// is seeded with `seed`.
std::string DrawnTarget(int length, std::int16_t seed, std::optional<std::array<int, 3>> daily) {
  GameFixture f(testing::RealDataDir());
  f.p.machine.random.Seed(seed);
  if (daily) {
    f.play.options.Daily = true;
    f.p.platform.SetDate((*daily)[0], (*daily)[1], (*daily)[2]);
  }
  f.p.platform.Keys(std::to_string(length) + "\r").Keys(" ").Keys(kEsc);
  const std::optional<FinishedGame> game = f.Play();
  EXPECT_EQ(game->DailyDate, daily ? "2027-01-0" + std::to_string((*daily)[2]) : "");
  return game->TargetWord;
}

TEST(DailyWord, OneDateDrawsOneTargetOfEachLengthAsTheDrawFromTheDaysSeed) {
  const std::array<int, 3> fourth{2027, 1, 4};
  const std::array<int, 3> fifth{2027, 1, 5};
  for (const int length : {7, 9, 11}) {
    // Whatever the generator held before.
    const std::string day = DrawnTarget(length, 123, fourth);
    EXPECT_EQ(DrawnTarget(length, 4567, fourth), day) << length;
    EXPECT_NE(DrawnTarget(length, 123, fifth), day) << length;
    // The same as the draw from the same seed in a game of any day.
    EXPECT_EQ(DrawnTarget(length, DailySeed("2027-01-04", length), std::nullopt), day) << length;
  }
  EXPECT_NE(DailySeed("2027-01-04", 7), DailySeed("2027-01-04", 8));
  EXPECT_EQ(IsoDate("01-04-2027"), "2027-01-04");
}

}  // namespace
}  // namespace lexipond
