// The search driver: its candidates, repeated letters, the switch to the
// whole-file lookup when the player ends the game, and bad word files.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "analysis/record_lookup.h"
#include "analysis/search_driver.h"
#include "analysis/whole_file_lookup.h"
#include "analysis/word_file_format.h"
#include "analysis_fixtures.h"

namespace lexipond::testing {
namespace {

// Keeps the candidates in the order in which the driver makes them, repeats included, so that the
// tests below can check both order and number.
std::vector<std::string> Candidates(const std::string& sortedLetters, int k) {
  std::vector<std::string> all;
  ForEachCandidate(sortedLetters, k, [&](const std::string& c) { all.push_back(c); });
  return all;
}

TEST(Candidates, CountsPerSectionAndInAll) {
  // Entry i belongs to candidates of L - 1 - i letters and is the number of ways to choose them
  // from L places. For L = 7 these are 7 choices of six letters, 21 of five and 35 of four, 63 in
  // all.
  const std::map<int, std::vector<int>> perSection = {
      {7, {7, 21, 35}},
      {8, {8, 28, 56, 70}},
      {9, {9, 36, 84, 126, 126}},
      {10, {10, 45, 120, 210, 252, 210}},
      {11, {11, 55, 165, 330, 462, 462, 330}},
  };
  const std::map<int, int> inAll = {{7, 63}, {8, 162}, {9, 381}, {10, 847}, {11, 1815}};
  const std::string letters = "abcdefghijk";
  for (const auto& [L, counts] : perSection) {
    int total = 0;
    for (int k = L - 1; k >= 4; --k) {
      // The first L letters of the alphabet are all different and already sorted. The order check
      // below compares with less_equal, under which two equal neighbours count as unsorted, so a
      // repeat would fail it.
      const std::vector<std::string> section = Candidates(letters.substr(0, static_cast<size_t>(L)), k);
      EXPECT_EQ(static_cast<int>(section.size()), counts[static_cast<size_t>(L - 1 - k)]) << L << "/" << k;
      // Distinct letters: every candidate new, in strictly ascending order.
      EXPECT_TRUE(std::is_sorted(section.begin(), section.end(), std::less_equal<>()));
      // The first candidate takes the k lowest letters; an ascending scan of the keys has to begin
      // there.
      EXPECT_EQ(section.front(), letters.substr(0, static_cast<size_t>(k)));
      total += static_cast<int>(section.size());
    }
    EXPECT_EQ(total, inAll.at(L)) << L;
  }
}

TEST(Candidates, RepeatedLettersRepeatCandidatesButNewOnesAscend) {
  // Letters are chosen by place, not by value: each of the two a's pairs with b and with c, so
  // "ab" and "ac" come twice and the six choices of two places out of four all appear.
  EXPECT_EQ(Candidates("aabc", 2), (std::vector<std::string>{"aa", "ab", "ac", "ab", "ac", "bc"}));
  for (const std::string letters : {"aaabbbccc", "eeeeeeeee", "abbcddeffgg", "aeeilnnrstt"}) {
    for (int k = 4; k < static_cast<int>(std::string(letters).size()); ++k) {
      std::string largest;
      std::set<std::string> seen;
      for (const std::string& candidate : Candidates(letters, k)) {
        // A candidate seen for the first time must lie above all before it, and a repeat at or
        // below the largest so far. One comparison with the largest is therefore enough to tell
        // them apart, without a set of those already seen.
        if (seen.insert(candidate).second)
          EXPECT_GT(candidate, largest) << letters;
        else
          EXPECT_LE(candidate, largest) << letters;
        largest = std::max(largest, candidate);
      }
    }
  }
}

// Targets from the real word files: every n-th word of each length 7 to 11.
std::vector<std::string> SampleTargets(int perLength) {
  std::map<int, std::vector<std::string>> byLength;
  for (const ListedWord& w : Dictionary())
    if (w.word.size() >= 7) byLength[static_cast<int>(w.word.size())].push_back(w.word);
  std::vector<std::string> targets;
  for (auto& [length, words] : byLength) {
    // The sample starts half a step in and may slightly exceed perLength because the division
    // rounds down: 95 words with perLength 30 give step 3 and the 32 indices 1, 4, ... 94. Each
    // length needs at least perLength words, as a step of 0 would not advance i.
    const size_t step = words.size() / static_cast<size_t>(perLength);
    for (size_t i = step / 2; i < words.size(); i += step) targets.push_back(words[i]);
  }
  return targets;
}

TEST(Search, RepeatedCandidatesCostNoPassAndAddNoWord) {
  const TestProgram test(RealDataDir());
  for (const std::string target : {"bookkeeper", "assessments", "committee", "referee", "mississippi"}) {
    const std::string letters = SortedLetters(target);
    const int L = static_cast<int>(letters.size());
    for (int k = L - 1; k >= 4; --k) {
      std::vector<std::string> all = Candidates(letters, k);
      std::vector<std::string> distinct = all;
      // unique removes neighbours only, hence the sort. It also gives the order of first
      // appearance, since new candidates ascend, so both runs below meet the distinct candidates
      // in the same order.
      std::sort(distinct.begin(), distinct.end());
      distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
      // Without a repeat in this section the two runs would be the same and the comparison would
      // prove nothing.
      ASSERT_LT(distinct.size(), all.size()) << target;
      struct Run {
        std::vector<std::string> words;
        int polls;
      };
      const auto run = [&](const std::vector<std::string>& candidates) {
        // Each run opens its own section, because a lookup carries on from where the one before it
        // left the scan.
        SearchSection section = test.Open(Lookup::RecordByRecord, letters, k);
        Run result{{}, 0};
        for (const std::string& c : candidates) {
          section.Candidate = c;
          LookUpCandidate(section, result.words, CountingPoll(result.polls));
        }
        return result;
      };
      const Run withRepeats = run(all);
      const Run without = run(distinct);
      EXPECT_EQ(withRepeats.words, without.words) << target << " " << k;
      // Equal counts show that a repeat is dismissed before it costs a pass; equal words alone
      // would not show it.
      EXPECT_EQ(withRepeats.polls, without.polls) << target << " " << k;
      // A group gathered a second time would leave the set smaller than the list.
      const std::set<std::string> unique(withRepeats.words.begin(), withRepeats.words.end());
      EXPECT_EQ(unique.size(), withRepeats.words.size()) << target << " " << k;
    }
  }
}

// The poll steps of a search record by record to the end of each section:
// entry i is the count after the section of length L - 1 - i.
std::vector<int> PollsUpToEachSection(const TestProgram& test, const std::string& target) {
  const std::string letters = SortedLetters(target);
  std::vector<int> upTo;
  // The count is never reset between sections, so the entries are running totals, not the polls of
  // single sections. The words found are gathered but not used.
  int polls = 0;
  std::vector<std::string> words;
  for (int k = static_cast<int>(letters.size()) - 1; k >= 4; --k) {
    SearchSection section = test.Open(Lookup::RecordByRecord, letters, k);
    SearchSectionWords(section, letters, words, CountingPoll(polls));
    upTo.push_back(polls);
  }
  return upTo;
}

// Ending the game at any point of the search changes nothing of what it
// finds: the running section finishes record by record, with every pass and
// poll step it would have made, and the later ones use the whole-file
// lookup, which calls none.
TEST(Search, EndingTheGameAtAnyPointGivesTheSameWords) {
  TestProgram test(RealDataDir());
  for (const std::string& target : SampleTargets(30)) {
    SCOPED_TRACE(target);
    int polls = 0;
    const std::vector<std::string> baseline = test.Search(target, GamePhase::Playing, CountingPoll(polls));
    const std::vector<int> upTo = PollsUpToEachSection(test, target);
    // The totals were counted section by section, apart from the full search. They must end at the
    // same number before they can serve as section borders below.
    ASSERT_EQ(upTo.back(), polls);
    EXPECT_GT(polls, 0);
    int wholeFilePolls = 0;
    // With the game over from the start, every section takes the whole-file lookup, so the same
    // words must come without a single poll.
    EXPECT_EQ(test.Search(target, GamePhase::PlayerDone, CountingPoll(wholeFilePolls)), baseline);
    EXPECT_EQ(wholeFilePolls, 0);
    for (int at : {1, 2, 7, polls / 3, polls / 2, polls - 1, polls}) {
      // Small counts make some of these points 0: with 2 polls, polls / 3 is 0, and no poll has
      // that number.
      if (at < 1) continue;
      int count = 0;
      const std::vector<std::string> found = test.Search(target, GamePhase::Playing, [&] {
        ++count;
        // True means that the game goes on. With `at` 2 the first poll returns true and the second
        // false, as does each later poll, which the running section still makes.
        return count < at;  // the player ends the game at poll `at`
      });
      EXPECT_EQ(found, baseline) << "ended at poll " << at;
      // The polls stop at the end of the section in which the game ended.
      const int sectionEnd = *std::lower_bound(upTo.begin(), upTo.end(), at);
      // lower_bound takes the first total not below `at`. With totals 40, 90 and 150, ending at
      // poll 90 stops the count at 90, but ending at poll 91 lets it run to 150.
      EXPECT_EQ(count, sectionEnd) << "ended at poll " << at;
    }
  }
}

TEST(Search, EndingDuringTheSixLetterSectionOfAnEightLetterTarget) {
  TestProgram test(RealDataDir());
  const std::vector<int> upTo = PollsUpToEachSection(test, "shortage");
  ASSERT_EQ(upTo.size(), 4u);  // 7, 6, 5 and 4 letters
  const int sevenLetters = upTo[0];
  const int sixLetters = upTo[1];
  ASSERT_GT(sevenLetters, 0);
  ASSERT_GT(sixLetters - sevenLetters, 1);  // the section goes on record by record
  int polls = 0;
  const std::vector<std::string> found = test.Search("shortage", GamePhase::Playing, [&] {
    ++polls;
    // The polls of the 7-letter section all return true, so the game is still on when the 6-letter
    // section opens and that section starts record by record.
    return polls <= sevenLetters;  // ended at the first poll of the 6-letter section
  });
  // The 6-letter section makes all its passes; the 5- and 4-letter sections
  // none.
  EXPECT_EQ(polls, sixLetters);
  // The two shorter sections would have polled too had the game gone on; otherwise the equal count
  // above would not show that they changed lookup.
  EXPECT_LT(polls, upTo.back());
  const std::vector<std::string> baseline = test.Search("shortage", GamePhase::Playing, {});
  EXPECT_EQ(found, baseline);
  // Guards against two short or empty lists that agree without testing much.
  EXPECT_GT(baseline.size(), 50u);
}

// An end record whose first byte sorts below the letters ("[", which the
// format allows) is passed over by a scan as a smaller key would be, and
// the search still finds every word before it.
TEST(Search, AnEndRecordThatSortsBelowTheLettersLosesNoWord) {
  TempDir dir;
  BuildWithTool(dir.path(), {"beat", "beta", "belt", "bleat", "table", "tablet", "zeta", "zest", "bestial"});
  for (int k = kShortestWord; k <= 7; ++k) {
    std::string bytes = ReadBytes(dir.path() / WordFileName(k));
    // The last k bytes are the end record. Overwriting them in place keeps the file's length and
    // every other record as they were. '[' follows 'Z' and precedes 'a', so the record sorts below
    // every lower-case key.
    bytes.replace(bytes.size() - static_cast<size_t>(k), static_cast<size_t>(k), static_cast<size_t>(k), '[');
    WriteBytes(dir.path() / WordFileName(k), bytes);
  }
  TestProgram test(dir.path());
  for (GamePhase state : {GamePhase::Playing, GamePhase::PlayerDone}) {
    // Longer words come first, then the order of the keys: BEAT and BETA under "abet" precede BELT
    // under "belt". BESTIAL itself is missing because the search starts one letter below the
    // target's length.
    EXPECT_EQ(test.Search("bestial", state, {}),
              (std::vector<std::string>{"BLEAT", "TABLE", "BEAT", "BETA", "BELT"}));
    // ZEST has the key "estz", the highest in this four-letter file, so its group lies directly
    // before the altered end record, where a scan that stopped too early would lose it.
    EXPECT_EQ(test.Search("zestier", state, {}), (std::vector<std::string>{"ZEST"}));
  }
}

TEST(Search, TargetWithoutShorterWordsFindsNothing) {
  TempDir dir;
  BuildWithTool(dir.path(), {"beat", "beta", "belt", "bleat", "tablet"});
  TestProgram test(dir.path());
  // These letters form none of the listed words, so every section runs to its end and adds
  // nothing.
  EXPECT_TRUE(test.Search("xyzzyqq", GamePhase::Playing, {}).empty());
  EXPECT_EQ(test.Search("tablets", GamePhase::Playing, {}),
            (std::vector<std::string>{"TABLET", "BLEAT", "BEAT", "BETA", "BELT"}));
  EXPECT_EQ(test.Search("tablets", GamePhase::PlayerDone, {}),
            (std::vector<std::string>{"TABLET", "BLEAT", "BEAT", "BETA", "BELT"}));
}

TEST(Search, ALengthWithoutAHeldFileGivesNoWordsOfThatLength) {
  TempDir dir;
  BuildWithTool(dir.path(), {"beat", "beta", "belt", "bleat", "tablet"});
  // Removed before the program is made. BLEAT must then be missing, while the 4-letter section,
  // which comes after the gap, still gives its words.
  fs::remove(dir.path() / "&5");
  TestProgram test(dir.path());
  for (GamePhase state : {GamePhase::Playing, GamePhase::PlayerDone})
    EXPECT_EQ(test.Search("tablets", state, {}),
              (std::vector<std::string>{"TABLET", "BEAT", "BETA", "BELT"}));
}

// Damaged copies of the word files: the search ends, never reads outside
// the file and never loops.
TEST(Search, DamagedWordFilesEndCleanly) {
  TempDir dir;
  // All targets have more than six letters, so each search passes through the 6-letter section,
  // whose file is the damaged one.
  const std::vector<std::string> targets = {"abalone", "partisans", "clarinets", "zoologist"};
  struct Damage {
    std::string name;
    std::function<std::string(const std::string& bytes, int k)> apply;
    bool sameWords;  // the damage takes no group away
  };
  // Gives the number, counted from 1, of the first record at or after fromRecord that is not a
  // word; record r starts at byte (r - 1) * k. In an undamaged file the end record stops the loop
  // at the latest.
  const auto key = [](const std::string& bytes, int k, int fromRecord) {
    int r = fromRecord;
    while (IsWordRecord(
        std::string_view(bytes).substr(static_cast<size_t>((r - 1) * k), static_cast<size_t>(k))))
      ++r;
    return r;
  };
  // For k = 6, cutting 6 bytes removes just the end record and cutting 5 leaves one byte of it, so
  // every word survives. Cutting 7 also takes the last letter of the last word, so that case
  // cannot promise the same words.
  const std::vector<Damage> damages = {
      {"no end record",
       [](const std::string& b, int k) { return b.substr(0, b.size() - static_cast<size_t>(k)); }, true},
      {"short end record",
       [](const std::string& b, int k) { return b.substr(0, b.size() - static_cast<size_t>(k) + 1); }, true},
      {"short last word",
       [](const std::string& b, int k) { return b.substr(0, b.size() - static_cast<size_t>(k) - 1); }, false},
      {"zero bytes for the end record",
       [](const std::string& b, int k) {
         return b.substr(0, b.size() - static_cast<size_t>(k)) +
                std::string(static_cast<size_t>(3 * k), '\0');
       },
       false},
      {"key without words at the end",
       [](const std::string& b, int k) {
         // The end record gives way to a key of z's, so the data stops right after a key with
         // neither words nor an end record behind it.
         return b.substr(0, b.size() - static_cast<size_t>(k)) + std::string(static_cast<size_t>(k), 'z');
       },
       false},
      {"key without words in the middle",
       [&](const std::string& b, int k) {
         std::string d = b;
         const int r = key(b, k, static_cast<int>(b.size()) / k / 2);
         // Copies key record r over record r + 1, the first word of its group. With k = 6 and r =
         // 100, bytes 594 to 599 are written over bytes 600 to 605, and the first of the two equal
         // keys has no words.
         d.replace(static_cast<size_t>(r * k), static_cast<size_t>(k),
                   b.substr(static_cast<size_t>((r - 1) * k), static_cast<size_t>(k)));
         return d;
       },
       false},
      {"index entries zero",
       [](const std::string& b, int k) {
         // The index fills the first two records, 12 bytes for k = 6. The keys and words after it
         // keep their places, so this damage and the next two spoil just the starting points of a
         // scan.
         return std::string(static_cast<size_t>(2 * k), '\0') + b.substr(static_cast<size_t>(2 * k));
       },
       false},
      {"index entries negative",
       [](const std::string& b, int k) {
         // Every byte has its top bit set, so an entry read as a signed number is negative in
         // either byte order.
         return std::string(static_cast<size_t>(2 * k), '\xF0') + b.substr(static_cast<size_t>(2 * k));
       },
       false},
      {"index entries beyond the file",
       [](const std::string& b, int k) {
         return std::string(static_cast<size_t>(2 * k), '\x7F') + b.substr(static_cast<size_t>(2 * k));
       },
       false},
      {"empty", [](const std::string&, int) { return std::string(); }, false},
      {"one byte", [](const std::string&, int) { return std::string("a"); }, false},
  };
  TestProgram good(RealDataDir());
  for (const Damage& damage : damages) {
    // All eight files are written anew for each damage, so none carries over to the next case.
    // Damaging one length shows whether the sections before and after it stay unaffected.
    for (int k = 4; k <= 11; ++k) {
      const std::string bytes = ReadBytes(RealDataDir() / WordFileName(k));
      WriteBytes(dir.path() / WordFileName(k), k == 6 ? damage.apply(bytes, k) : bytes);
    }
    TestProgram test(dir.path());
    for (const std::string& target : targets) {
      for (GamePhase state : {GamePhase::Playing, GamePhase::PlayerDone}) {
        SCOPED_TRACE(damage.name + ", " + target);
        const std::vector<std::string> expected = good.Search(target, state, {});
        const std::vector<std::string> found = test.Search(target, state, {});
        if (damage.sameWords) {
          EXPECT_EQ(found, expected);
        } else {
          // The other lengths are whole.
          std::vector<std::string> others, expectedOthers;
          // The damage may cost words of six letters, so these are left out of both lists; the
          // rest must agree in content and in order.
          std::copy_if(found.begin(), found.end(), std::back_inserter(others),
                       [](const std::string& w) { return w.size() != 6; });
          std::copy_if(expected.begin(), expected.end(), std::back_inserter(expectedOthers),
                       [](const std::string& w) { return w.size() != 6; });
          EXPECT_EQ(others, expectedOthers);
        }
      }
    }
  }
}

}  // namespace
}  // namespace lexipond::testing
