// The history file's bytes: written in the fixed format, read back with
// either line end, and damage found where it is.
#include <gtest/gtest.h>

#include "players/history_format.h"
#include "players_fixture.h"

namespace lexipond {
namespace {

using testing::EmptyHistory;

TEST(HistoryText, ANewPlayersFileIs45LinesOfTwoEmptyTextsAndTwoZeros) {
  const std::string text = HistoryText(BestGamesTable{});
  EXPECT_EQ(text.size(), 45U * 11U);
  EXPECT_EQ(text, EmptyHistory());
  EXPECT_EQ(text.substr(0, 11), std::string({34, 34, 44, 34, 34, 44, 48, 44, 48, 13, 10}));
}

TEST(HistoryText, PutsRankROfLengthIndexLiOnLine9LiPlusRPlus1) {
  BestGamesTable table{};
  table[1][2] = GameResult{"7/05/87", "ABSTAINS", 13, -3};
  table[4][8] = GameResult{"12/25/87", "ABCDEFGHIJK", 200, 32767};
  const std::string text = HistoryText(table);
  const auto lines = [&] {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find("\r\n", start);
      out.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return out;
  }();
  ASSERT_EQ(lines.size(), 45U);
  EXPECT_EQ(lines[11], "\"7/05/87\",\"ABSTAINS\",13,-3");
  EXPECT_EQ(lines[44], "\"12/25/87\",\"ABCDEFGHIJK\",200,32767");
  EXPECT_EQ(lines[10], "\"\",\"\",0,0");
}

TEST(ParseHistory, GivesBackWhatWasWrittenWithEitherLineEnd) {
  BestGamesTable table{};
  table[0][0] = GameResult{"3/03/88", "ABSTAIN", 67, 21};
  table[0][1] = GameResult{"3/03/88", "BASTION", 0, -4};
  table[3][5] = GameResult{"11/30/26", "CONTAINERS", 100, 12};
  const std::string text = HistoryText(table);
  ParsedHistory parsed = ParseHistory(text);
  EXPECT_FALSE(parsed.damage);
  EXPECT_EQ(parsed.table, table);

  std::string lf = text;
  for (size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
  parsed = ParseHistory(lf);
  EXPECT_FALSE(parsed.damage);
  EXPECT_EQ(parsed.table, table);
  // The last line without its line end is still a line.
  lf.pop_back();
  EXPECT_FALSE(ParseHistory(lf).damage);
}

TEST(ParseHistory, TellsTheFirstDamagedLineAndKeepsTheRest) {
  const std::string good = "\"3/03/88\",\"ABSTAIN\",67,21\r\n";
  struct Case {
    const char* what;
    int line;
    std::string damaged;  // line 3 replaced by this (or the file cut)
  };
  std::string fortyFour;
  for (int i = 0; i < 44; ++i) fortyFour += i == 0 ? good : testing::kEmptyLine;
  const Case cases[] = {
      {"one text", 3, "\"3/03/88\",67,21"},
      {"a number that is no number", 3, "\"3/03/88\",\"ABSTAIN\",six,21"},
      {"a number past 16 bits", 3, "\"3/03/88\",\"ABSTAIN\",67,32768"},
      {"five items", 3, "\"3/03/88\",\"ABSTAIN\",67,21,4"},
      {"text after a quoted text", 3, "\"3/03/88\"x,\"ABSTAIN\",67,21"},
      {"a word too long", 3, "\"3/03/88\",\"ABSTAINABSTAIN\",67,21"},
  };
  for (const auto& c : cases) {
    std::string text = good + good;
    text += c.damaged + "\r\n";
    for (int i = 3; i < 45; ++i) text += testing::kEmptyLine;
    const ParsedHistory parsed = ParseHistory(text);
    ASSERT_TRUE(parsed.damage) << c.what;
    EXPECT_EQ(parsed.damage->line, c.line) << c.what;
    EXPECT_EQ(parsed.table[0][0].word, "ABSTAIN") << c.what;
    EXPECT_EQ(parsed.table[0][1].word, "ABSTAIN") << c.what;
    EXPECT_EQ(parsed.table[0][2], GameResult{}) << c.what;
  }
  const ParsedHistory cut = ParseHistory(fortyFour);
  ASSERT_TRUE(cut.damage);
  EXPECT_EQ(cut.damage->line, 45);
  EXPECT_EQ(cut.table[0][0].score, 21);
  const ParsedHistory longer = ParseHistory(EmptyHistory() + good);
  ASSERT_TRUE(longer.damage);
  EXPECT_EQ(longer.damage->line, 46);
  EXPECT_FALSE(ParseHistory(EmptyHistory() + "\r\n\r\n").damage);
}

TEST(ParseHistory, ADamagedFilesResultsAreBackInRankingOrder) {
  std::string text = "\"1/01/26\",\"ABSTAIN\",50,9\r\nbroken\r\n\"1/02/26\",\"BASTION\",60,12\r\n";
  for (int i = 3; i < 45; ++i) text += testing::kEmptyLine;
  const ParsedHistory parsed = ParseHistory(text);
  ASSERT_TRUE(parsed.damage);
  EXPECT_EQ(parsed.damage->line, 2);
  EXPECT_EQ(parsed.table[0][0].word, "BASTION");
  EXPECT_EQ(parsed.table[0][1].word, "ABSTAIN");
  EXPECT_EQ(parsed.table[0][2], GameResult{});
}

}  // namespace
}  // namespace lexipond
