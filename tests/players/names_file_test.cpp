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

TEST(ParseNames, OffersTheStoredNamesThePromptWouldTakeInFileOrder) {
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
      "Lee";
  EXPECT_EQ(ParseNames(file), (std::vector<std::string>{"Bob", "ann", "Bob", "Zed", "Kim", "Lee"}));
  EXPECT_TRUE(ParseNames("").empty());
}

TEST(SamePlayer, LetterCaseDoesNotMatterButLengthDoes) {
  EXPECT_TRUE(SamePlayer("Bob", "bob"));
  EXPECT_TRUE(SamePlayer("BOB", "bOb"));
  EXPECT_FALSE(SamePlayer("Bob", "Bobby"));
  EXPECT_FALSE(SamePlayer("Bob", "Rob"));
}

}  // namespace
}  // namespace lexipond
