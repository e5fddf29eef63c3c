// No slur or obscenity is in the dictionary or in any word file built from
// it, so that none can be drawn as a target or listed: not a word of the
// list of profane words, nor one of their other forms (whores for whore,
// shit for shits), while the ordinary words of the allow-list are there.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "analysis/word_file_format.h"
#include "analysis_fixtures.h"

namespace lexipond::testing {
namespace {

// A data file's lines past its comments: the first word, and what follows.
std::map<std::string, std::string> DataLines(const std::string& name) {
  std::ifstream in(fs::path(LEXIPOND_SOURCE_DIR) / "data" / name);
  std::map<std::string, std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.front() == '#') continue;
    const size_t space = line.find(' ');
    lines[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
  }
  return lines;
}

std::set<std::string> DictionaryWords() {
  std::set<std::string> words;
  for (const ListedWord& listed : Dictionary()) words.insert(listed.word);
  return words;
}

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// The regular forms of a word as English spelling makes them: the plural,
// the past, -ing, -er, -ers, -est and -y, with a final e dropped, a final
// consonant y turned to i, and one final consonant after one vowel doubled.
std::set<std::string> RegularForms(const std::string& w) {
  const size_t n = w.size();
  const char last = w.back();
  const bool consonantY = last == 'y' && n > 1 && !IsVowel(w[n - 2]);
  const auto endsIn = [&w](const std::string& end) {
    return w.size() >= end.size() && w.compare(w.size() - end.size(), end.size(), end) == 0;
  };
  const bool hissing = endsIn("s") || endsIn("x") || endsIn("z") || endsIn("ch") || endsIn("sh");
  std::set<std::string> forms;
  if (hissing || last == 'o') forms.insert(w + "es");
  if (consonantY) {
    forms.insert(w.substr(0, n - 1) + "ies");
  } else if (!hissing) {
    forms.insert(w + "s");
  }
  const std::string stem = last == 'e' || consonantY ? w.substr(0, n - 1) : w;
  if (last == 'e') {
    for (const char* end : {"d", "r", "rs", "st"}) forms.insert(w + end);
    if (!endsIn("ee") && !endsIn("ye") && !endsIn("oe")) {
      forms.insert(stem + "ing");
      forms.insert(stem + "y");
    }
    return forms;
  }
  if (consonantY) {
    for (const char* end : {"ied", "ier", "iers", "iest"}) forms.insert(stem + end);
    forms.insert(w + "ing");
    return forms;
  }
  std::set<std::string> stems{w};
  const std::string doubling = "bcdfgklmnprtvz";
  if (n >= 2 && doubling.find(last) != std::string::npos && IsVowel(w[n - 2]) &&
      (n == 2 || !IsVowel(w[n - 3])))
    stems.insert(w + last);
  for (const std::string& s : stems)
    for (const char* end : {"ed", "ing", "er", "ers", "est", "y"}) forms.insert(s + end);
  return forms;
}

TEST(RegularForms, FollowTheEndingsNotTheLetters) {
  const struct {
    const char* word;
    std::set<std::string> some;  // forms it has
    std::set<std::string> none;  // words that are not its forms
  } cases[] = {
      {"whore", {"whores", "whored", "whoring"}, {"whoreed", "whoreing"}},
      {"slut", {"sluts", "slutty", "slutting"}, {"slutts", "slutes"}},
      {"asses", {"asseses"}, {"assess", "assessed", "assessing"}},
      {"bitchy", {"bitchier", "bitchiest"}, {"bitchys"}},
      {"bitch", {"bitches", "bitched", "bitching"}, {"bitchs"}},
      {"mulatto", {"mulattos", "mulattoes"}, {}},
  };
  for (const auto& c : cases) {
    const std::set<std::string> forms = RegularForms(c.word);
    for (const auto& form : c.some) EXPECT_EQ(forms.count(form), 1u) << c.word << ": " << form;
    for (const auto& other : c.none) EXPECT_EQ(forms.count(other), 0u) << c.word << ": " << other;
  }
}

TEST(ProfaneWords, NoneIsInTheDictionaryOrAWordFileSaveTheOrdinaryWords) {
  const auto profane = DataLines("profane-words.txt");
  const auto allowed = DataLines("allowed-words.txt");
  const auto removed = DataLines("removed-words.txt");
  ASSERT_GT(profane.size(), 100u);
  ASSERT_GT(removed.size(), 100u);
  std::set<std::string> leftOut;
  for (const auto& [word, why] : profane)
    if (allowed.count(word) == 0) leftOut.insert(word);
  for (const auto& [word, why] : removed) leftOut.insert(word);

  for (const ListedWord& listed : Dictionary()) EXPECT_EQ(leftOut.count(listed.word), 0u) << listed.word;
  for (int k = kShortestWord; k <= kLongestWord; ++k) {
    const std::string bytes = ReadBytes(RealDataDir() / WordFileName(k));
    ASSERT_FALSE(bytes.empty()) << k;
    for (size_t at = 0; at + static_cast<size_t>(k) <= bytes.size(); at += static_cast<size_t>(k)) {
      std::string word = bytes.substr(at, static_cast<size_t>(k));
      if (!IsWordRecord(word)) continue;
      for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      EXPECT_EQ(leftOut.count(word), 0u) << WordFileName(k) << ": " << word;
    }
  }
}

// Every word left out was a word of the list or a regular form of another
// word left out; every regular form of a word left out is gone too, unless
// the allow-list keeps it.
TEST(ProfaneWords, TheFormsOfAWordLeftOutAreLeftOutAndNothingElse) {
  const auto profane = DataLines("profane-words.txt");
  const auto allowed = DataLines("allowed-words.txt");
  const auto removed = DataLines("removed-words.txt");
  const std::set<std::string> dictionary = DictionaryWords();
  for (const auto& [word, why] : removed) {
    EXPECT_EQ(allowed.count(word), 0u) << word;
    if (why == "listed") {
      EXPECT_EQ(profane.count(word), 1u) << word;
    } else if (why.rfind("form of ", 0) == 0) {
      const std::string base = why.substr(8);
      EXPECT_EQ(removed.count(base), 1u) << word << ": " << why;
      EXPECT_EQ(RegularForms(base).count(word), 1u) << word << " is no form of " << base;
    } else if (why.rfind("base of ", 0) == 0) {
      const std::string form = why.substr(8);
      EXPECT_EQ(profane.count(form), 1u) << word << ": " << why;
      EXPECT_EQ(RegularForms(word).count(form), 1u) << form << " is no form of " << word;
    } else {
      ADD_FAILURE() << word << ": no reason '" << why << "'";
    }
    for (const std::string& form : RegularForms(word)) {
      if (allowed.count(form) == 0) {
        EXPECT_EQ(dictionary.count(form), 0u) << form << ", a form of " << word;
      }
    }
  }
}

TEST(ProfaneWords, TheSlursGoInEveryFormAndTheOrdinaryWordsStay) {
  const std::set<std::string> dictionary = DictionaryWords();
  for (const char* gone :
       {"faggots", "cunts", "whores", "squaws", "cocksuckers", "whorehouses", "shit", "shits"})
    EXPECT_EQ(dictionary.count(gone), 0u) << gone;
  for (const char* kept :
       {"spit", "tang", "hoes", "loser", "welfare", "stupid", "idiot", "vomit", "slave", "tinker", "kumquat",
        "chunky", "gables", "spits", "slaves", "idiots", "assess", "assessed", "craps"})
    EXPECT_EQ(dictionary.count(kept), 1u) << kept;
  // The allow-list names only words it gives back.
  for (const auto& [word, rest] : DataLines("allowed-words.txt"))
    EXPECT_EQ(dictionary.count(word), 1u) << word;
}

}  // namespace
}  // namespace lexipond::testing
