// No word of the list of profane words is in the dictionary or in any word
// file built from it, so that none can be drawn as a target or listed.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "analysis/word_file_format.h"
#include "analysis_fixtures.h"

namespace lexipond::testing {
namespace {

std::set<std::string> ProfaneWords() {
  std::ifstream in(fs::path(LEXIPOND_SOURCE_DIR) / "data" / "profane-words.txt");
  std::set<std::string> words;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line.front() != '#') words.insert(line);
  return words;
}

TEST(ProfaneWords, NoneIsInTheDictionaryOrAWordFile) {
  const std::set<std::string> profane = ProfaneWords();
  ASSERT_GT(profane.size(), 100u);
  for (const ListedWord& listed : Dictionary()) EXPECT_EQ(profane.count(listed.word), 0u) << listed.word;
  for (int k = kShortestWord; k <= kLongestWord; ++k) {
    const std::string bytes = ReadBytes(RealDataDir() / WordFileName(k));
    ASSERT_FALSE(bytes.empty()) << k;
    for (size_t at = 0; at + static_cast<size_t>(k) <= bytes.size(); at += static_cast<size_t>(k)) {
      std::string word = bytes.substr(at, static_cast<size_t>(k));
      if (!IsWordRecord(word)) continue;
      for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      EXPECT_EQ(profane.count(word), 0u) << WordFileName(k) << ": " << word;
    }
  }
}

}  // namespace
}  // namespace lexipond::testing
