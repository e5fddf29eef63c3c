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

// Puts letter i of the string in slot i + 1, so slot 0 stays empty and the letters count from 1:
// "abc" fills slots 1 to 3. The array has 12 slots, so the string may hold at most 11 letters.
std::array<std::string, 12> Slots(const std::string& sortedLetters) {
  std::array<std::string, 12> slots{};
  for (size_t i = 0; i < sortedLetters.size(); ++i) slots[i + 1] = std::string(1, sortedLetters[i]);
  return slots;
}

// Keeps the candidates in the order the driver yields them, repeats included. The tests below rest
// on that order, so nothing is sorted or made distinct here.
std::vector<std::string> Candidates(const std::string& sortedLetters, int k) {
  std::vector<std::string> all;
  ForEachCandidate(Slots(sortedLetters), static_cast<int>(sortedLetters.size()), k,
                   [&](const std::string& c) { all.push_back(c); });
  return all;
}

TEST(Candidates, CountsPerSectionAndInAll) {
  // The counts are binomial coefficients, listed from k = L - 1 down to k = 4. For L = 7 they are
  // C(7,6) = 7, C(7,5) = 21 and C(7,4) = 35, which add up to the 63 of the second table.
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
      const std::vector<std::string> section = Candidates(letters.substr(0, static_cast<size_t>(L)), k);
      // The index turns k into a place in the row: for L = 7, k = 6 reads entry 0 and k = 4 reads
      // entry 2.
      EXPECT_EQ(static_cast<int>(section.size()), counts[static_cast<size_t>(L - 1 - k)]) << L << "/" << k;
      // Distinct letters: every candidate new, in strictly ascending order.
      EXPECT_TRUE(std::is_sorted(section.begin(), section.end(), std::less_equal<>()));
      EXPECT_EQ(section.front(), letters.substr(0, static_cast<size_t>(k)));
      total += static_cast<int>(section.size());
    }
    EXPECT_EQ(total, inAll.at(L)) << L;
  }
}

TEST(Candidates, RepeatedLettersRepeatCandidatesButNewOnesAscend) {
  // Letters are chosen by position, not by value. The two a's stand at positions 1 and 2, so "ab"
  // comes once from positions 1 and 3 and again from 2 and 3: six candidates, four of them
  // distinct.
  EXPECT_EQ(Candidates("aabc", 2), (std::vector<std::string>{"aa", "ab", "ac", "ab", "ac", "bc"}));
  for (const std::string letters : {"aaabbbccc", "eeeeeeeee", "abbcddeffgg", "aeeilnnrstt"}) {
    for (int k = 4; k < static_cast<int>(std::string(letters).size()); ++k) {
      std::string largest;
      std::set<std::string> seen;
      // A candidate seen for the first time must sort above everything before it, and one that
      // does not must be a repeat. A lookup that moves only forward through a sorted file depends
      // on this: no new candidate may lie behind one already looked up.
      for (const std::string& candidate : Candidates(letters, k)) {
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
  // The map is ordered by length, so the targets come out from the shortest length to the longest.
  std::map<int, std::vector<std::string>> byLength;
  for (const ListedWord& w : Dictionary())
    if (w.word.size() >= 7) byLength[static_cast<int>(w.word.size())].push_back(w.word);
  std::vector<std::string> targets;
  for (auto& [length, words] : byLength) {
    // Each length needs at least perLength words, since a step of 0 would never advance the loop
    // below. The division rounds down, so a length can give a few more than asked: 100 words at 30
    // per length make a step of 3, and the indexes 1, 4, ... 97 give 33 targets.
    const size_t step = words.size() / static_cast<size_t>(perLength);
    for (size_t i = step / 2; i < words.size(); i += step) targets.push_back(words[i]);
  }
  return targets;
}

// Looks up the same section twice, once with the driver's full list and once with its distinct
// candidates, and expects equal words, record reads and polls. A repeat that was scanned for again
// would show in one of the three.
TEST(Search, RepeatedCandidatesCostNoReadAndAddNoWord) {
  TestProgram test(RealDataDir());
  SearchState& search = test.search;
  for (const std::string target : {"bookkeeper", "assessments", "committee", "referee", "mississippi"}) {
    test.SetTarget(target);
    std::string letters = target;
    std::sort(letters.begin(), letters.end());
    const int L = static_cast<int>(letters.size());
    for (int k = L - 1; k >= 4; --k) {
      std::vector<std::string> all = Candidates(letters, k);
      std::vector<std::string> distinct = all;
      std::sort(distinct.begin(), distinct.end());
      // std::unique drops only neighbours that are equal, so the list is sorted first. Ascending
      // order is also the order in which the driver yields new candidates, so the two runs differ
      // in nothing but the repeats.
      distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
      // Makes sure the section really has repeats, without which both runs would be the same.
      // "referee" with k = 6 gives 7 candidates but 3 distinct ones, for leaving out an e, an f or
      // an r.
      ASSERT_LT(distinct.size(), all.size()) << target;
      struct Run {
        std::vector<std::string> words;
        std::int64_t reads;
        int polls;
      };
      // Each run clears the words and opens the file again, so that the second does not start from
      // the words and scan position the first left behind. The result holds a copy of the words,
      // which the next run's clear does not touch.
      const auto run = [&](const std::vector<std::string>& candidates) {
        search.ComputerWords.clear();
        search.CandidateLength = k;
        search.LookupMethod = Lookup::RecordByRecord;
        OpenWordFileByRecords(test.machine, search, k);
        int polls = 0;
        for (const std::string& c : candidates) {
          search.Candidate = c;
          LookUpCandidate(search, [&] { ++polls; });
        }
        return Run{search.ComputerWords, search.wordFile.RecordReads(), polls};
      };
      const Run withRepeats = run(all);
      const Run without = run(distinct);
      EXPECT_EQ(withRepeats.words, without.words) << target << " " << k;
      EXPECT_EQ(withRepeats.reads, without.reads) << target << " " << k;
      EXPECT_EQ(withRepeats.polls, without.polls) << target << " " << k;
      // The two runs could agree and still both list a word twice, so the words are also checked
      // for duplicates among themselves.
      const std::set<std::string> unique(withRepeats.words.begin(), withRepeats.words.end());
      EXPECT_EQ(unique.size(), withRepeats.words.size()) << target << " " << k;
    }
  }
}

// Ending the game at any point of the search changes nothing of what it
// finds: the running section finishes record by record, the later ones use
// the whole-file lookup.
TEST(Search, EndingTheGameAtAnyPointGivesTheSameWords) {
  TestProgram test(RealDataDir());
  for (const std::string& target : SampleTargets(30)) {
    SCOPED_TRACE(target);
    int polls = 0;
    // The undisturbed search gives the words to compare with and the number of polls, from which
    // the points for ending the game are taken.
    const std::vector<std::string> baseline = test.Search(target, GamePhase::Playing, [&] { ++polls; });
    EXPECT_GT(polls, 0);
    EXPECT_EQ(test.search.LookupMethod, Lookup::RecordByRecord);
    EXPECT_EQ(test.Search(target, GamePhase::PlayerDone, {}), baseline);
    EXPECT_EQ(test.search.LookupMethod, Lookup::WholeFile);
    for (int at : {1, 2, 7, polls / 3, polls / 2, polls - 1}) {
      // For a target with few polls the derived points fall to 0 or below, where no poll can
      // match. A point beyond the last poll is still run: the game then never ends and endedIn
      // stays 0.
      if (at < 1) continue;
      int count = 0;
      int endedIn = 0;
      bool pollAfterSection = false;
      const std::vector<std::string> found = test.Search(target, GamePhase::Playing, [&] {
        ++count;
        // Checked before endedIn is set, so that the poll that ends the game does not count.
        // Further polls in the same section are allowed, but one with another CandidateLength
        // means that a later section still went record by record.
        if (endedIn != 0 && test.search.CandidateLength != endedIn) pollAfterSection = true;
        if (count == at) {
          test.phase = GamePhase::PlayerDone;
          endedIn = test.search.CandidateLength;
        }
      });
      EXPECT_EQ(found, baseline) << "ended at poll " << at;
      EXPECT_FALSE(pollAfterSection) << "ended at poll " << at;
      // The method changes only when a later section opens. A game ended in the four-letter
      // section has none left, and one that was never ended has endedIn 0, so both stay record by
      // record.
      EXPECT_EQ(test.search.LookupMethod, endedIn > 4 ? Lookup::WholeFile : Lookup::RecordByRecord);
    }
  }
}

TEST(Search, EndingDuringTheSixLetterSectionOfAnEightLetterTarget) {
  TestProgram test(RealDataDir());
  std::map<int, int> pollsPerSection;
  const std::vector<std::string> found = test.Search("shortage", GamePhase::Playing, [&] {
    ++pollsPerSection[test.search.CandidateLength];
    // Set again at every six-letter poll, but only the first one changes the phase. The
    // seven-letter section is finished by then.
    if (test.search.CandidateLength == 6) test.phase = GamePhase::PlayerDone;
  });
  EXPECT_EQ(test.search.LookupMethod, Lookup::WholeFile);
  EXPECT_GT(pollsPerSection[7], 0);
  EXPECT_GT(pollsPerSection[6], 1);  // the section goes on record by record
  // Uses count() because operator[] would insert the missing lengths and so make them present.
  EXPECT_EQ(pollsPerSection.count(5) + pollsPerSection.count(4), 0u);
  const std::vector<std::string> baseline = test.Search("shortage", GamePhase::Playing, {});
  EXPECT_EQ(found, baseline);
  // Guards against two empty or nearly empty results passing as equal.
  EXPECT_GT(baseline.size(), 50u);
}

// Holds &4 up to &last of the test's folder as a game's check does.
void HoldAll(TestProgram& test, int last = kLongestWord) {
  for (int k = kShortestWord; k <= last; ++k) {
    auto read = ReadWordFileBytes(test.machine.dataFiles, test.machine.failures, k);
    // A failed ASSERT leaves only this helper, not the test that called it, which goes on with
    // fewer files held.
    ASSERT_TRUE(read.has_value());
    // Hold returns an empty optional on success, so a value here is a failure. The bytes are moved
    // in and must not be used from `read` afterwards.
    ASSERT_FALSE(test.search.heldFiles.Hold(k, std::move(read->bytes)).has_value()) << k;
  }
}

// Looks up every candidate of the targets with both lookups in `held`,
// whose files are held, and in `read`, whose files are read at the open,
// and expects the search in the same state after every candidate: the same
// words, LastKey, position, records read, poll steps and chunks loaded.
void ExpectHeldFilesScannedAsRead(TestProgram& held, TestProgram& read,
                                  const std::vector<std::string>& targets) {
  for (const std::string& target : targets) {
    for (Lookup lookup : {Lookup::RecordByRecord, Lookup::WholeFile}) {
      SCOPED_TRACE(target + (lookup == Lookup::WholeFile ? " whole-file" : " record-by-record"));
      int heldPolls = 0;
      int readPolls = 0;
      // Both programs start every lookup of a target with no words. The words then build up over
      // all the sections, so a difference in one section would carry on into the next.
      for (TestProgram* test : {&held, &read}) {
        test->SetTarget(target);
        test->search.ComputerWords.clear();
        test->search.LookupMethod = Lookup::RecordByRecord;
      }
      const int L = held.search.TargetLength;
      for (int k = L - 1; k >= kShortestWord; --k) {
        for (TestProgram* test : {&held, &read}) {
          test->search.CandidateLength = k;
          OpenWith(*test, lookup, k);
        }
        // Proves that the two programs take different paths; if both files were held, or neither,
        // the comparison below would show nothing.
        ASSERT_TRUE(held.search.wordFile.IsSound());
        ASSERT_FALSE(read.search.wordFile.IsSound());
        // An ASSERT that fails in this lambda ends the call for that candidate only, and the loop
        // over the candidates goes on. The first failure reported is thus the place where the
        // states part; later ones may only follow from it.
        ForEachCandidate(held.search.TargetLetters, L, k, [&](const std::string& candidate) {
          held.search.Candidate = candidate;
          read.search.Candidate = candidate;
          LookUpCandidate(held.search, [&] { ++heldPolls; });
          LookUpCandidate(read.search, [&] { ++readPolls; });
          const SearchState& a = held.search;
          const SearchState& b = read.search;
          ASSERT_EQ(a.ComputerWords, b.ComputerWords) << candidate;
          ASSERT_EQ(a.LastKey, b.LastKey) << candidate;
          ASSERT_EQ(a.ScanPosition, b.ScanPosition) << candidate;
          ASSERT_EQ(a.ScanLimit, b.ScanLimit) << candidate;
          ASSERT_EQ(a.LoadedChunk, b.LoadedChunk) << candidate;
          ASSERT_EQ(a.wordFile.RecordReads(), b.wordFile.RecordReads()) << candidate;
          ASSERT_EQ(heldPolls, readPolls) << candidate;
          // Chunks are numbered from 1, so the count itself is a valid chunk number.
          for (int c = 1; c <= b.wordFile.ChunkCount(); ++c) {
            ASSERT_EQ(a.wordFile.ChunkLoads(c), b.wordFile.ChunkLoads(c)) << candidate << " chunk " << c;
          }
        });
      }
      // Equal counts of zero would also pass the comparison above, so the record-by-record lookup
      // must have polled at least once.
      if (lookup == Lookup::RecordByRecord) {
        EXPECT_GT(heldPolls, 0);
      }
    }
  }
}

// The files a game holds after its check are scanned from their held keys,
// compared one after the other; the same files read at the open are
// scanned record by record. Both leave the search in the same state.
TEST(Search, HeldSoundFilesAreScannedAsFilesReadAtTheOpen) {
  TestProgram held(RealDataDir());
  HoldAll(held);
  // Keys must be there, or the held files would be scanned record by record too and the test would
  // not reach the scan it is about.
  for (int k = kShortestWord; k < kLongestWord; ++k) EXPECT_NE(held.search.heldFiles.KeysOf(k), nullptr) << k;
  TestProgram read(RealDataDir());
  std::vector<std::string> targets = SampleTargets(12);
  // Adds targets that the sample may miss: first letters at both ends of the alphabet, many
  // repeated letters, and with "syzygy" a six-letter target, which has only the five- and
  // four-letter sections.
  targets.insert(targets.end(), {"aardvarks", "zygotes", "mississippi", "bookkeeper", "syzygy"});
  ExpectHeldFilesScannedAsRead(held, read, targets);
}

// An end record whose first byte sorts below the letters ("[", which the
// format allows) is passed over by a scan as a smaller key would be, so a
// held file that ends in one is scanned record by record, without keys.
TEST(Search, AHeldFileWhoseEndRecordSortsBelowTheLettersIsScannedRecordByRecord) {
  TempDir dir;
  BuildWithTool(dir.path(), {"beat", "beta", "belt", "bleat", "table", "tablet", "zeta", "zest", "bestial"});
  for (int k = kShortestWord; k <= 7; ++k) {
    std::string bytes = ReadBytes(dir.path() / WordFileName(k));
    // Overwrites the last k bytes, the end record, and keeps the file's size. "[" comes after "Z"
    // and before "a" in ASCII, so it sorts below the lower-case keys.
    bytes.replace(bytes.size() - static_cast<size_t>(k), static_cast<size_t>(k), static_cast<size_t>(k), '[');
    WriteBytes(dir.path() / WordFileName(k), bytes);
  }
  TestProgram held(dir.path());
  HoldAll(held, 7);
  // No keys does not mean not held: the comparison below still requires each of these files to be
  // sound when opened.
  for (int k = kShortestWord; k <= 7; ++k) EXPECT_EQ(held.search.heldFiles.KeysOf(k), nullptr) << k;
  TestProgram read(dir.path());
  ExpectHeldFilesScannedAsRead(held, read, {"tablets", "bestial", "zestier", "abcdefg"});
  // The search begins one letter below the target, so "bestial" itself is not found. TABLET needs
  // a second t and ZETA and ZEST a z. Within a length the order is that of the keys: "abet" gives
  // BEAT and BETA before "belt" gives BELT.
  EXPECT_EQ(held.Search("bestial", GamePhase::Playing, {}),
            (std::vector<std::string>{"BLEAT", "TABLE", "BEAT", "BETA", "BELT"}));
}

TEST(Search, TargetWithoutShorterWordsFindsNothing) {
  TempDir dir;
  BuildWithTool(dir.path(), {"beat", "beta", "belt", "bleat", "tablet"});
  TestProgram test(dir.path());
  // The files hold words here, so an empty result comes from the letters and not from empty files.
  EXPECT_TRUE(test.Search("xyzzyqq", GamePhase::Playing, {}).empty());
  EXPECT_EQ(test.Search("tablets", GamePhase::Playing, {}),
            (std::vector<std::string>{"TABLET", "BLEAT", "BEAT", "BETA", "BELT"}));
  // Starting with the game already ended takes the whole-file lookup from the first section on,
  // and must give the same words in the same order.
  EXPECT_EQ(test.Search("tablets", GamePhase::PlayerDone, {}),
            (std::vector<std::string>{"TABLET", "BLEAT", "BEAT", "BETA", "BELT"}));
}

TEST(Search, MissingWordFileIsNamed) {
  TempDir dir;
  BuildWithTool(dir.path(), {"beat", "beta", "belt", "bleat", "tablet"});
  // "tablets" has its six-letter section first, so the search is already under way when it comes
  // to open the missing file.
  fs::remove(dir.path() / "&5");
  TestProgram test(dir.path());
  // The two phases open the file by different lookups, and each must end with the same message.
  for (GamePhase state : {GamePhase::Playing, GamePhase::PlayerDone}) {
    try {
      test.Search("tablets", state, {});
      // Reached only if the search returns; without it a search that ignored the missing file
      // would pass.
      ADD_FAILURE() << "no failure";
    } catch (const ProgramEnded& ended) {
      EXPECT_STREQ(ended.what(), "File not found: &5");
    }
  }
}

// Damaged copies of the word files: the search ends, never reads outside
// the file and never loops.
TEST(Search, DamagedWordFilesEndCleanly) {
  TempDir dir;
  // Every target has more than six letters, so each search opens the damaged six-letter file and
  // has whole sections besides it.
  const std::vector<std::string> targets = {"abalone", "partisans", "clarinets", "zoologist"};
  struct Damage {
    std::string name;
    std::function<std::string(const std::string& bytes, int k)> apply;
    bool sameWords;  // the damage takes no group away
  };
  // Returns the number of the first record from fromRecord on that is not a word, which is a key
  // if any group is left, not the key's text. Records count from 1, so record r starts at byte (r
  // - 1) * k.
  const auto key = [](const std::string& bytes, int k, int fromRecord) {
    int r = fromRecord;
    while (IsWordRecord(
        std::string_view(bytes).substr(static_cast<size_t>((r - 1) * k), static_cast<size_t>(k))))
      ++r;
    return r;
  };
  // The first three entries cut the end by different amounts. With k = 6 they drop 6 bytes, the
  // whole end record; 5 bytes, leaving one byte of it; and 7 bytes, leaving the last word with
  // five letters.
  const std::vector<Damage> damages = {
      {"no end record",
       [](const std::string& b, int k) { return b.substr(0, b.size() - static_cast<size_t>(k)); }, true},
      {"short end record",
       [](const std::string& b, int k) { return b.substr(0, b.size() - static_cast<size_t>(k) + 1); }, true},
      {"short last word",
       [](const std::string& b, int k) { return b.substr(0, b.size() - static_cast<size_t>(k) - 1); }, false},
      {"zero bytes for the end record",
       [](const std::string& b, int k) {
         // Three records of zero bytes take the place of one, so the file grows by two records.
         return b.substr(0, b.size() - static_cast<size_t>(k)) +
                std::string(static_cast<size_t>(3 * k), '\0');
       },
       false},
      {"key without words at the end",
       [](const std::string& b, int k) {
         // The last record is now a key that no word follows, and no end record stops the scan
         // after it.
         return b.substr(0, b.size() - static_cast<size_t>(k)) + std::string(static_cast<size_t>(k), 'z');
       },
       false},
      {"key without words in the middle",
       [&](const std::string& b, int k) {
         std::string d = b;
         const int r = key(b, k, static_cast<int>(b.size()) / k / 2);
         // Byte r * k is where record r + 1 starts, so the key is copied over the first word of
         // its group. The same key then stands twice in a row, the first time without words, and
         // the file keeps its size.
         d.replace(static_cast<size_t>(r * k), static_cast<size_t>(k),
                   b.substr(static_cast<size_t>((r - 1) * k), static_cast<size_t>(k)));
         return d;
       },
       false},
      {"index entries zero",
       [](const std::string& b, int k) {
         // The index takes up the first two records, 12 bytes for k = 6. Only these are replaced,
         // so every key and word stays in its place.
         return std::string(static_cast<size_t>(2 * k), '\0') + b.substr(static_cast<size_t>(2 * k));
       },
       false},
      {"index entries negative",
       [](const std::string& b, int k) {
         // Every byte has its top bit set, so the entries are negative as signed numbers in either
         // byte order.
         return std::string(static_cast<size_t>(2 * k), '\xF0') + b.substr(static_cast<size_t>(2 * k));
       },
       false},
      {"index entries beyond the file",
       [](const std::string& b, int k) {
         // The top bit is clear and all others are set, which gives large positive entries in
         // either byte order.
         return std::string(static_cast<size_t>(2 * k), '\x7F') + b.substr(static_cast<size_t>(2 * k));
       },
       false},
      {"empty", [](const std::string&, int) { return std::string(); }, false},
      {"one byte", [](const std::string&, int) { return std::string("a"); }, false},
  };
  TestProgram good(RealDataDir());
  // Made once, before any file exists in the folder; the files are written anew for each damage,
  // before the searches that open them.
  TestProgram test(dir.path());
  for (const Damage& damage : damages) {
    for (int k = 4; k <= 11; ++k) {
      const std::string bytes = ReadBytes(RealDataDir() / WordFileName(k));
      // All lengths are written but only &6 is damaged, so a wrong word of another length must
      // come from the search carrying on badly after the damaged section.
      WriteBytes(dir.path() / WordFileName(k), k == 6 ? damage.apply(bytes, k) : bytes);
    }
    for (const std::string& target : targets) {
      for (GamePhase state : {GamePhase::Playing, GamePhase::PlayerDone}) {
        SCOPED_TRACE(damage.name + ", " + target);
        // The undamaged search runs in the same phase, so both results come from the same kind of
        // lookup.
        const std::vector<std::string> expected = good.Search(target, state, {});
        const std::vector<std::string> found = test.Search(target, state, {});
        if (damage.sameWords) {
          EXPECT_EQ(found, expected);
        } else {
          // The other lengths are whole.
          std::vector<std::string> others, expectedOthers;
          // Six-letter words are left out on both sides: what a damaged file still yields is not
          // fixed here, only that the search returns and the other lengths are unaffected.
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
