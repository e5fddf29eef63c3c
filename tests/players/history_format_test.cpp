// The history file's bytes: written in the fixed format, read back with
// either line end, and damage found where it is.
#include <gtest/gtest.h>

#include "players/history_format.h"
#include "players_fixture.h"

namespace lexipond {
namespace {

using testing::EmptyHistory;

// The 45 lines are nine ranks for each of five word lengths. The last check spells a line in
// character codes (34 is the quote, 44 the comma, 48 the zero, 13 and 10 CR LF), so it does not
// lean on the EmptyHistory helper.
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
  // Splits at CR LF and needs the text to end with one: with none left to find, end would be npos
  // and start would wrap round to 1.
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
  // A negative score with empty results after it is in order: an empty result counts as last,
  // though its score is 0.
  table[0][1] = GameResult{"3/03/88", "BASTION", 0, -4};
  for (int rank = 0; rank <= 5; ++rank) table[3][rank] = GameResult{"11/30/26", "CONTAINERS", 100, 12};
  const std::string text = HistoryText(table);
  ParsedHistory parsed = ParseHistory(text);
  EXPECT_FALSE(parsed.damage);
  EXPECT_EQ(parsed.table, table);

  std::string lf = text;
  // Takes out the CR and leaves the LF; the loop ends when no pair is left.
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
  // A fault in one item costs the whole line: its place stays an empty result, while the two lines
  // before it are kept. 32767 is the largest number; 32768 is past it, and so is 32767.5 once
  // rounded.
  const Case cases[] = {
      {"one text", 3, "\"3/03/88\",67,21"},
      {"a number that is no number", 3, "\"3/03/88\",\"ABSTAIN\",six,21"},
      {"a number past 16 bits", 3, "\"3/03/88\",\"ABSTAIN\",67,32768"},
      {"five items", 3, "\"3/03/88\",\"ABSTAIN\",67,21,4"},
      {"text after a quoted text", 3, "\"3/03/88\"x,\"ABSTAIN\",67,21"},
      {"a word too long", 3, "\"3/03/88\",\"ABSTAINABSTAIN\",67,21"},
      {"a quote inside an unquoted word", 3, "\"3/03/88\",AB\"STAIN,67,21"},
      {"a number with two points", 3, "\"3/03/88\",\"ABSTAIN\",6.7.1,21"},
      {"a point and no digit", 3, "\"3/03/88\",\"ABSTAIN\",.,21"},
      {"a fraction that rounds past 16 bits", 3, "\"3/03/88\",\"ABSTAIN\",67,32767.5"},
      {"an empty number", 3, "\"3/03/88\",\"ABSTAIN\",,21"},
  };
  for (const auto& c : cases) {
    std::string text = good + good;
    text += c.damaged + "\r\n";
    // Starts at 3 for the three lines already there, so the file has its 45 and the damaged line
    // is the one fault.
    for (int i = 3; i < 45; ++i) text += testing::kEmptyLine;
    const ParsedHistory parsed = ParseHistory(text);
    ASSERT_TRUE(parsed.damage) << c.what;
    EXPECT_EQ(parsed.damage->line, c.line) << c.what;
    EXPECT_EQ(parsed.table[0][0].word, "ABSTAIN") << c.what;
    EXPECT_EQ(parsed.table[0][1].word, "ABSTAIN") << c.what;
    EXPECT_EQ(parsed.table[0][2], GameResult{}) << c.what;
  }
  // With 44 lines the damage is at the first one missing, and with 46 at the first one too many;
  // bare line ends after the last are no damage.
  const ParsedHistory cut = ParseHistory(fortyFour);
  ASSERT_TRUE(cut.damage);
  EXPECT_EQ(cut.damage->line, 45);
  EXPECT_EQ(cut.table[0][0].score, 21);
  const ParsedHistory longer = ParseHistory(EmptyHistory() + good);
  ASSERT_TRUE(longer.damage);
  EXPECT_EQ(longer.damage->line, 46);
  EXPECT_FALSE(ParseHistory(EmptyHistory() + "\r\n\r\n").damage);
}

// A table out of the ranking's order would let a new result in above a
// better one: it is damage at the first line out of place, and the table
// read is put in order.
TEST(ParseHistory, AResultAboveABetterOneIsDamageAndTheTableIsPutInOrder) {
  // The score ranks first and the percentage only breaks a tie: high has 40 percent against low's
  // 50 but a score of 20 against 10, so it goes above.
  const GameResult low{"1/01/26", "ABSTAIN", 50, 10};
  const GameResult high{"1/02/26", "BASTION", 40, 20};
  const GameResult sameScoreMore{"1/03/26", "BONSAI", 60, 10};
  const GameResult negative{"1/04/26", "CONTAINS", 10, -3};
  struct Case {
    const char* what;
    int length;  // index of the word length
    std::vector<GameResult> ranks;
    int line;        // 0: no damage
    GameResult top;  // the first result once in order
  };
  const Case cases[] = {
      {"a higher score below", 0, {low, high}, 2, high},
      {"the same score, a higher percentage below", 0, {low, sameScoreMore}, 2, sameScoreMore},
      {"a result after an empty one", 0, {low, GameResult{}, high}, 3, high},
      {"out of order in the third length", 2, {high, low, sameScoreMore}, 21, high},
      {"in order", 0, {high, sameScoreMore, low, negative}, 0, high},
      {"equal results", 1, {low, low}, 0, low},
  };
  for (const auto& c : cases) {
    BestGamesTable table{};
    for (size_t r = 0; r < c.ranks.size(); ++r) table[static_cast<size_t>(c.length)][r] = c.ranks[r];
    const ParsedHistory parsed = ParseHistory(HistoryText(table));
    if (c.line == 0) {
      EXPECT_FALSE(parsed.damage) << c.what;
      EXPECT_EQ(parsed.table, table) << c.what;
      continue;
    }
    ASSERT_TRUE(parsed.damage) << c.what;
    EXPECT_EQ(parsed.damage->line, c.line) << c.what;
    EXPECT_EQ(parsed.damage->what, "its result ranks above the one on the line before it") << c.what;
    const auto& results = parsed.table[static_cast<size_t>(c.length)];
    for (size_t r = 1; r < results.size(); ++r) {
      // Empty results are skipped, as their score of 0 would seem to outrank a negative one above.
      if (results[r] == GameResult{}) continue;
      EXPECT_FALSE(results[r].score > results[r - 1].score ||
                   (results[r].score == results[r - 1].score && results[r].percent > results[r - 1].percent))
          << c.what << " rank " << r;
    }
    EXPECT_EQ(results[0], c.top) << c.what;
  }
}

TEST(ParseHistory, ReadsTheItemFormInFull) {
  struct Case {
    const char* line;  // line 1 of a file whose other lines are empty results
    GameResult result;
  };
  // Quotes may be left out, and then spaces round the text are dropped; inside quotes a space or
  // comma is kept. Fractions are rounded with halves away from zero: 49.5 gives 50 and -3.5 gives
  // -4, but 49.49 gives 49. A point may lead or trail, and exponents are read, so 5e1 is 50.
  const Case cases[] = {
      {"\"12/01/26\",\"ABSTAIN\",50,20", {"12/01/26", "ABSTAIN", 50, 20}},
      {"12/01/26,ABSTAIN,50,20", {"12/01/26", "ABSTAIN", 50, 20}},
      {"  12/01/26 , ABSTAIN ,50,20", {"12/01/26", "ABSTAIN", 50, 20}},
      {"\"12/01/26\",ABSTAIN,50.0,20.0", {"12/01/26", "ABSTAIN", 50, 20}},
      {"\"12/01/26\",\"ABSTAIN\",49.5,-3.5", {"12/01/26", "ABSTAIN", 50, -4}},
      {"\"12/01/26\",\"ABSTAIN\",49.49,-3.4", {"12/01/26", "ABSTAIN", 49, -3}},
      {"\"12/01/26\",\"ABSTAIN\", 50 ,+7", {"12/01/26", "ABSTAIN", 50, 7}},
      {"\"12/01/26\",\"ABSTAIN\",.5,32767.", {"12/01/26", "ABSTAIN", 1, 32767}},
      {"\"12/01/26\",\"ABSTAIN\",5e1,-1E0", {"12/01/26", "ABSTAIN", 50, -1}},
      {"\"\",\"\",0,0", {}},
      {",,0,0", {}},
      {"\"a,b\",\" X\",1,2", {"a,b", " X", 1, 2}},
  };
  for (const auto& c : cases) {
    std::string text = std::string(c.line) + "\r\n";
    for (int i = 1; i < 45; ++i) text += testing::kEmptyLine;
    const ParsedHistory parsed = ParseHistory(text);
    EXPECT_FALSE(parsed.damage) << c.line;
    EXPECT_EQ(parsed.table[0][0], c.result) << c.line;
  }
}

TEST(ParseHistory, TakesEveryLineEndAndAByteOrderMark) {
  BestGamesTable table{};
  table[0][0] = GameResult{"3/03/88", "ABSTAIN", 67, 21};
  // The lines of the last length are filled so that a lost last line would show; an empty one
  // would look the same as a line not read.
  for (auto& result : table[4]) result = GameResult{"3/03/88", "CONTAINERS", 5, -2};  // to the last line
  const std::string crlf = HistoryText(table);
  // Copies each line without its CR LF and puts the given end after it, so the results stay the
  // same and only the line ends differ.
  auto withEnds = [&crlf](const std::string& end) {
    std::string text;
    for (size_t at = 0, next; (next = crlf.find("\r\n", at)) != std::string::npos; at = next + 2)
      text += crlf.substr(at, next - at) + end;
    return text;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"CR alone", withEnds("\r")},
      {"CR alone, the last line without one", withEnds("\r").substr(0, withEnds("\r").size() - 1)},
      {"a byte-order mark", "\xEF\xBB\xBF" + crlf},
      {"a mark and CR alone", "\xEF\xBB\xBF" + withEnds("\r")},
      {"CR alone and empty lines after the last", withEnds("\r") + "\r\r"},
  };
  for (const auto& c : cases) {
    const ParsedHistory parsed = ParseHistory(c.bytes);
    EXPECT_FALSE(parsed.damage) << c.what;
    EXPECT_EQ(parsed.table, table) << c.what;
  }
}

TEST(ParseHistory, AFileReadOnlyUpToItsBoundIsDamageAfterWhatCouldBeRead) {
  const std::string good = "\"3/03/88\",\"ABSTAIN\",67,21\r\n";
  std::string whole = good;
  for (int i = 1; i < 45; ++i) whole += testing::kEmptyLine;
  // Lines past the 45th: the bytes read end in the middle of one.
  ParsedHistory parsed = ParseHistory(whole + "\"\",\"\",0", true);
  ASSERT_TRUE(parsed.damage);
  EXPECT_EQ(parsed.damage->line, 46);
  EXPECT_EQ(parsed.damage->what, "the file goes on past what a history file can hold");
  EXPECT_EQ(parsed.table[0][0].word, "ABSTAIN");
  // A first line longer than the bound: nothing whole to read.
  parsed = ParseHistory(std::string(kHistoryReadLimit, ' '), true);
  ASSERT_TRUE(parsed.damage);
  EXPECT_EQ(parsed.damage->line, 1);
  EXPECT_EQ(parsed.table, BestGamesTable{});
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
