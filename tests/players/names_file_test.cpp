// What a name may hold, and which names of the names file are offered.
#include <gtest/gtest.h>

#include "players/names_file.h"

namespace lexipond {
namespace {

TEST(NameFromAnswer, TakesEightCharactersAndRefusesWhatAFileCannotHold) {
  struct Case {
    const char* answer;
    std::optional<std::string> name;
  };
  // The cut to eight characters comes before the spaces at the end are dropped: "Jo      ny" is
  // cut after its sixth space and leaves "Jo". An answer of spaces alone gives no name, like an
  // empty one.
  const Case cases[] = {
      {"Bob", "Bob"},          {"Christopher", "Christop"}, {"  Ann  ", "Ann"},
      {"Al Bo", "Al Bo"},      {"Jo      ny", "Jo"},        {"O'Neil-2", "O'Neil-2"},
      {"", std::nullopt},      {"    ", std::nullopt},      {"a/b", std::nullopt},
      {"..\\x", std::nullopt}, {"c:x", std::nullopt},       {"a,b", std::nullopt},
      {"\"q\"", std::nullopt}, {"tab\there", std::nullopt}, {"[x]", std::nullopt},
      {"x_y", std::nullopt},   {"`x", std::nullopt},        {"{x}", std::nullopt},
      {"x~", std::nullopt},    {"J\x81rgen", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(NameFromAnswer(c.answer), c.name) << "answer '" << c.answer << "'";
}

// The refusal line names these signs; every other one of the keyboard is
// taken ("J!m (x)" is a name).
TEST(NameFromAnswer, RefusesExactlyTheSignsTheRefusalLineNames) {
  const std::string refused = "\",/:[\\]^_`{|}~";
  // Codes 33 to 126 are the printable ASCII signs without the space. The sign stands between two
  // letters, where neither trimming nor the cut to eight could remove it.
  for (int code = 33; code <= 126; ++code) {
    const std::string answer = std::string("J") + static_cast<char>(code) + "m";
    EXPECT_EQ(NameFromAnswer(answer).has_value(), refused.find(static_cast<char>(code)) == std::string::npos)
        << "sign '" << static_cast<char>(code) << "'";
  }
  EXPECT_EQ(NameFromAnswer("J!m (x)"), "J!m (x)");
}

TEST(ParseNames, OffersTheStoredNamesThePromptWouldTakeInFileOrderAndNamesTheOthers) {
  const std::string file =
      "Bob\r\n"
      "ann\n"
      "\r\n"
      "  Bob  \r\n"
      "../x\r\n"
      "Christopher\r\n"
      "\"Zed\"\r\n"
      "Kim,extra\r\n"
      "x_y\r\n"
      "\" Al\"\r\n"
      "J\x81rgen\r\n"
      "Lee";
  const StoredNames stored = ParseNames(file);
  EXPECT_EQ(stored.names, (std::vector<std::string>{"Bob", "ann", "Bob", "Zed", "Kim", "Lee"}));
  EXPECT_EQ(stored.refused.size(), 5U);
  const RefusedName expected[] = {
      {5, "../x", "it holds /, which a name may not hold"},
      {6, "Christopher", "it is longer than 8 characters"},
      {9, "x_y", "it holds _, which a name may not hold"},
      {10, " Al", "it starts or ends with a space"},
      {11, "J\x81rgen", "it holds a character that is not plain text"},
  };
  // Bounded by both sizes, so a list that is too short fails the count above without reading past
  // its end.
  for (size_t i = 0; i < std::size(expected) && i < stored.refused.size(); ++i) {
    EXPECT_EQ(stored.refused[i].line, expected[i].line) << i;
    EXPECT_EQ(stored.refused[i].name, expected[i].name) << i;
    EXPECT_EQ(stored.refused[i].why, expected[i].why) << i;
  }
  EXPECT_TRUE(ParseNames("").names.empty());
}

TEST(ParseNames, TakesEveryLineEndAndAByteOrderMark) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The mark is a literal of its own because the A of Ann is a hexadecimal digit and would join
  // the escape.
  const Case cases[] = {
      {"CR LF", "Ann\r\nBob\r\nCy\r\n"},
      {"LF", "Ann\nBob\nCy"},
      {"CR alone", "Ann\rBob\rCy\r"},
      {"mixed", "Ann\rBob\nCy\r\n"},
      {"a byte-order mark",
       "\xEF\xBB\xBF"
       "Ann\r\nBob\r\nCy\r\n"},
      {"a mark and CR alone",
       "\xEF\xBB\xBF"
       "Ann\rBob\rCy"},
      {"empty lines between", "Ann\r\r\nBob\n\nCy\r\r"},
  };
  for (const auto& c : cases) {
    const StoredNames stored = ParseNames(c.bytes);
    EXPECT_EQ(stored.names, (std::vector<std::string>{"Ann", "Bob", "Cy"})) << c.what;
    EXPECT_TRUE(stored.refused.empty()) << c.what;
  }
}

TEST(ParseNames, AFileReadOnlyInPartDropsThePieceOfALineAtTheCut) {
  // Chr would pass as a name by itself, so it can only be dropped because the caller says the
  // bytes were cut. Christopher, with no line end, is such a piece too and is not even listed as
  // refused.
  const StoredNames stored = ParseNames("Ann\r\nBob\r\nChr", true);
  EXPECT_EQ(stored.names, (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_TRUE(stored.cutShort);
  EXPECT_TRUE(ParseNames("Christopher", true).names.empty());
  EXPECT_TRUE(ParseNames("Christopher", true).refused.empty());
}

TEST(ShownName, ShowsWhatAScreenCanAndCutsALongName) {
  EXPECT_EQ(ShownName("x_y"), "x_y");
  // Each byte here that is not printable ASCII becomes one question mark. The literals are split
  // because b and c are hexadecimal digits.
  EXPECT_EQ(ShownName("a\x07"
                      "b\x0c"
                      "c\x81"),
            "a?b?c?");
  EXPECT_EQ(ShownName(std::string(40, 'n')), std::string(16, 'n') + "...");
}

TEST(SamePlayer, LetterCaseDoesNotMatterButLengthDoes) {
  EXPECT_TRUE(SamePlayer("Bob", "bob"));
  EXPECT_TRUE(SamePlayer("BOB", "bOb"));
  EXPECT_FALSE(SamePlayer("Bob", "Bobby"));
  EXPECT_FALSE(SamePlayer("Bob", "Rob"));
}

}  // namespace
}  // namespace lexipond
