// Word files that cannot serve a game: a clear message that names the file
// (and the record) and back to the title, before any target is shown; the
// same files through lexipond-words check, which names the record too.
#include <gtest/gtest.h>

#include "game/word_file_check.h"
#include "game_fixture.h"

namespace lexipond {
namespace {

using testing::GameFixture;
namespace fs = std::filesystem;

// A copy of word files (the small ones or the real ones) with one of them
// changed.
struct DamagedFiles {
  explicit DamagedFiles(const fs::path& from = testing::SmallWordFiles()) {
    for (const auto& entry : fs::directory_iterator(from))
      if (entry.path().filename().string().front() == '&')
        fs::copy_file(entry.path(), dir.path() / entry.path().filename());
  }
  fs::path File(int k) const { return dir.path() / ("&" + std::to_string(k)); }
  testing::TempDir dir;
};

// The bytes of a real word file and its records, for damaging a copy.
struct RealFile {
  explicit RealFile(int length) : k(length), bytes(testing::ReadBytes(testing::RealDataDir() / Name())) {}
  std::string Name() const { return "&" + std::to_string(k); }
  int Records() const { return static_cast<int>(bytes.size()) / k; }
  std::string Record(int r) const {
    return bytes.substr(static_cast<size_t>((r - 1) * k), static_cast<size_t>(k));
  }
  void Replace(int r, const std::string& text) {
    bytes.replace(static_cast<size_t>((r - 1) * k), static_cast<size_t>(k), text);
  }
  // The record of a key, or of the first key from record `from` on whose
  // group has at least `words` words.
  int KeyRecord(const std::string& key) const {
    for (int r = 3; r <= Records(); ++r)
      if (Record(r) == key) return r;
    throw std::runtime_error("no key " + key + " in " + Name());
  }
  int GroupOf(int words, int from) const {
    for (int r = from; r + words <= Records(); ++r) {
      if (IsWordRecord(Record(r))) continue;
      int n = 0;
      while (IsWordRecord(Record(r + 1 + n))) ++n;
      if (n >= words) return r;
    }
    throw std::runtime_error("no group of " + std::to_string(words) + " words in " + Name());
  }
  static bool IsWordRecord(const std::string& record) {
    return !record.empty() && static_cast<unsigned char>(record.front()) < 91;
  }
  int k;
  std::string bytes;
};

// Every index entry of records 1 and 2 set to the same record number.
std::string IndexPointingAt(int k, int record) {
  std::string index(static_cast<size_t>(k), '\0');
  for (int e = 0; e < k / 2; ++e) {
    index[static_cast<size_t>(2 * e)] = static_cast<char>(record & 0xFF);
    index[static_cast<size_t>(2 * e + 1)] = static_cast<char>(record >> 8);
  }
  return index;
}

// The game's verdict on a folder of word files for a game of `length`
// letters: nothing, or its message.
std::optional<std::string> GameVerdict(const fs::path& dir, int length) {
  HeadlessPlatform platform;
  Machine machine(platform, DataFiles({dir}));
  HeldWordFiles files;
  return CheckWordFilesForGame(machine, files, length);
}

// The first broken rule of each real file damaged once: the game names the
// file and the record, lexipond-words check the record and what is there.
TEST(WordFileCheck, EachRuleBrokenInARealFileIsRefusedByTheGameAndTheTool) {
  struct Case {
    std::string name;
    int k;
    std::string bytes;  // the damaged file
    std::string game;   // the game's message
    std::string tool;   // the tool's verdict after "FILE: "
  };
  std::vector<Case> cases;
  {
    // Index entries of &4 pointing at its end record; AMPLITUDES would then
    // miss its seven 4-letter words.
    RealFile f(4);
    const int end = f.Records();
    const int firstKey =
        static_cast<unsigned char>(f.Record(1)[0]) | static_cast<unsigned char>(f.Record(1)[1]) << 8;
    f.Replace(1, IndexPointingAt(4, end));
    f.Replace(2, IndexPointingAt(4, end));
    cases.push_back(
        {"index entries at the end record", 4, f.bytes,
         "The word file &4 is damaged: record 1 has a wrong index entry.",
         "record 1: entry 1 (keys from ab) is " + std::to_string(end) + ", not " + std::to_string(firstKey)});
  }
  {
    // The first word after the key AELP replaced by ZZZZ.
    RealFile f(4);
    const int key = f.KeyRecord("aelp");
    f.Replace(key + 1, "ZZZZ");
    cases.push_back(
        {"a word under the wrong key", 4, f.bytes,
         "The word file &4 is damaged: record " + std::to_string(key + 1) + " is a word under another key.",
         "record " + std::to_string(key + 1) + ": word 'ZZZZ' does not belong to the key 'aelp'"});
  }
  {
    RealFile f(4);
    const int end = f.Records();
    std::string index = f.Record(2);
    index[2] = static_cast<char>((end + 1) & 0xFF);
    index[3] = static_cast<char>((end + 1) >> 8);
    f.Replace(2, index);
    cases.push_back({"an index entry past the end", 4, f.bytes,
                     "The word file &4 is damaged: record 2 has a wrong index entry.",
                     "record 2: entry 2 (keys from c) is " + std::to_string(end + 1) +
                         ", past the last record " + std::to_string(end) + ": the file is cut short"});
  }
  {
    RealFile f(6);
    cases.push_back({"a short last record", 6, f.bytes + "ab",
                     "The word file &6 does not hold whole records of 6 letters.",
                     "record " + std::to_string(f.Records() + 1) + ": short: the file's length " +
                         std::to_string(f.bytes.size() + 2) + " is not a multiple of 6"});
  }
  {
    RealFile f(4);
    std::string large = f.bytes;
    large.resize(size_t{32768} * 4, '~');
    cases.push_back({"more records than a word file may have", 4, large,
                     "The word file &4 has more records than a word file may have.",
                     "131072 bytes, larger than a word file can be (32767 records of 4 bytes)"});
  }
  cases.push_back(
      {"empty", 5, "", "The word file &5 is empty.", "the file has 0 records; a word file has at least 3"});
  {
    RealFile f(5);
    f.Replace(3, f.Record(4));
    cases.push_back({"a word before any key", 5, f.bytes,
                     "The word file &5 is damaged: record 3 is a word before any key.",
                     "record 3: '" + f.Record(3) + "' stands before the first key record"});
  }
  {
    RealFile f(5);
    const int key = f.GroupOf(1, 100);
    std::string word = f.Record(key + 1);
    word[1] = '3';
    f.Replace(key + 1, word);
    cases.push_back(
        {"a word that is not letters", 5, f.bytes,
         "The word file &5 is damaged: record " + std::to_string(key + 1) + " is not a word.",
         "record " + std::to_string(key + 1) + ": '" + word + "' is not a word of upper-case letters"});
  }
  {
    RealFile f(6);
    const int key = f.GroupOf(1, 200);
    std::string unsorted = f.Record(key);
    std::reverse(unsorted.begin(), unsorted.end());
    f.Replace(key, unsorted);
    cases.push_back(
        {"a key out of letter order", 6, f.bytes,
         "The word file &6 is damaged: record " + std::to_string(key) + " is neither a word nor a key.",
         "record " + std::to_string(key) + ": '" + unsorted +
             "' is neither a word record nor a key record (lower-case letters in ascending order)"});
  }
  {
    RealFile f(6);
    const int first = f.GroupOf(1, 300);
    const int second = f.GroupOf(1, first + 1);
    const std::string before = f.Record(first);
    f.Replace(second, before);
    cases.push_back(
        {"a key not above the one before", 6, f.bytes,
         "The word file &6 is damaged: record " + std::to_string(second) + " is a key out of order.",
         "record " + std::to_string(second) + ": key '" + before + "' is not above the key before it, '" +
             before + "'"});
  }
  {
    RealFile f(7);
    const int key = f.GroupOf(2, 300);
    f.Replace(key + 2, f.Record(key + 1));
    cases.push_back(
        {"a word twice in its group", 7, f.bytes,
         "The word file &7 is damaged: record " + std::to_string(key + 2) + " is a word listed twice.",
         "record " + std::to_string(key + 2) + ": word '" + f.Record(key + 1) +
             "' stands twice in its group"});
  }
  {
    RealFile f(8);
    int key = f.GroupOf(1, 400);
    while (RealFile::IsWordRecord(f.Record(key + 2))) key = f.GroupOf(1, key + 1);  // a group of one word
    const std::string next = f.Record(key + 2);
    f.Replace(key + 1, next);
    cases.push_back(
        {"a key without words", 8, f.bytes,
         "The word file &8 is damaged: record " + std::to_string(key) + " is a key without words.",
         "record " + std::to_string(key) + ": key '" + f.Record(key) + "' has no words"});
  }
  {
    RealFile f(9);
    const int end = f.Records();
    f.Replace(end, f.Record(end - 1));
    cases.push_back({"no end record", 9, f.bytes, "The word file &9 lacks its end record.",
                     "record " + std::to_string(end) + ": '" + f.Record(end) +
                         "' is a word, but the last record must be the end record"});
  }
  {
    RealFile f(10);
    const int end = f.Records();
    f.Replace(end, "zzzzzzzzzz");
    cases.push_back(
        {"a key for an end record", 10, f.bytes, "The word file &10 lacks its end record.",
         "record " + std::to_string(end) +
             ": 'zzzzzzzzzz' is a key, but the last record must be the end record: the file is cut short"});
  }
  {
    RealFile f(11);
    cases.push_back(
        {"no word in the pool", 11, f.bytes.substr(0, 33), "The word file &11 holds no word to play.",
         "record 4: missing: the file holds no word, and a game of 11 letters draws its target from "
         "record 4 on"});
  }
  {
    RealFile f(11);
    f.Replace(f.Records(), f.Record(4));
    cases.push_back(
        {"a word twice in the pool", 11, f.bytes,
         "The word file &11 is damaged: record " + std::to_string(f.Records()) + " is a word listed twice.",
         "record " + std::to_string(f.Records()) + ": word '" + f.Record(4) + "' stands twice in the file"});
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DamagedFiles files(testing::RealDataDir());
    testing::WriteBytes(files.File(c.k), c.bytes);
    EXPECT_EQ(GameVerdict(files.dir.path(), 11), c.game);
    std::string output;
    const fs::path file = files.File(c.k);
    EXPECT_EQ(testing::RunWordsTool("check " + testing::Quoted(file), &output, files.dir.path() / "out"), 1);
    EXPECT_EQ(output, "lexipond-words: " + file.string() + ": " + c.tool + "\n");
  }
}

TEST(WordFileCheck, SoundFilesPassTheGameAndTheTool) {
  // The real files, and a list without words of 5 letters (built with
  // --any-lengths): no game draws from &5, so it may hold none.
  DamagedFiles files(testing::RealDataDir());
  testing::TempDir built;
  testing::BuildWithTool(built.path(), {"beat 10", "tablets 10", "absolute 10", "abundance 10",
                                        "absolutely 10", "abbreviated 10"});
  fs::copy_file(built.path() / "&5", files.File(5), fs::copy_options::overwrite_existing);
  for (const fs::path& dir : {testing::RealDataDir(), files.dir.path()}) {
    SCOPED_TRACE(dir.string());
    EXPECT_EQ(GameVerdict(dir, 11), std::nullopt);
    std::string arguments = "check";
    for (int k = 4; k <= 11; ++k) arguments += " " + testing::Quoted(dir / ("&" + std::to_string(k)));
    std::string output;
    EXPECT_EQ(testing::RunWordsTool(arguments, &output, built.path() / "out"), 0) << output;
  }
}

TEST(WordFileCheck, TheDamagedFilesAreRefusedBeforeTheTargetIsShown) {
  // The two damaged copies of &4 that a check of the layout alone passed:
  // the game names the file and the record and goes back to the title.
  RealFile index(4);
  index.Replace(1, IndexPointingAt(4, index.Records()));
  index.Replace(2, IndexPointingAt(4, index.Records()));
  RealFile misfiled(4);
  const int key = misfiled.KeyRecord("aelp");
  misfiled.Replace(key + 1, "ZZZZ");
  const struct {
    std::string bytes;
    std::string message;
  } cases[] = {
      {index.bytes, "The word file &4 is damaged: record 1 has a wrong index entry."},
      {misfiled.bytes,
       "The word file &4 is damaged: record " + std::to_string(key + 1) + " is a word under another key."},
  };
  for (const auto& c : cases) {
    DamagedFiles files(testing::RealDataDir());
    testing::WriteBytes(files.File(4), c.bytes);
    GameFixture f(files.dir.path());
    std::string screen;
    f.p.platform.Keys("10\r").Then([&] { screen = testing::ScreenAsText(f.p.Screen()); });
    f.p.platform.Advance(1).Keys(" ");
    try {
      EXPECT_FALSE(f.Play().has_value()) << c.message;  // play ends
    } catch (const ScriptExhausted&) {
      ADD_FAILURE() << "a game started despite: " << c.message;
      continue;
    }
    EXPECT_EQ(screen, "\n\n                          What word length do you want? 10\n\n" + c.message +
                          "\n\nStrike any key to continue");
  }
}

TEST(WordFileCheck, AFileThatCannotServeTheGameIsNamedAndPlayEnds) {
  struct Case {
    int length;  // chosen at the prompt
    int file;
    std::string bytes;  // the file's new content; none: removed
    bool removed;
    const char* message;
  };
  const Case cases[] = {
      {7, 5, "", true,
       "The word file &5 cannot be found.\n"
       "It was looked for in these folders, in this order:\n"
       "  DIR"},
      {7, 6, "", false, "The word file &6 is empty."},
      {11, 11, "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~", false, "The word file &11 holds no word to play."},
      {7, 4, std::string("\x03\x00\x07\x00\x07\x00\x07\x00", 8) + "abcdABCDa{cdABCD~~~~", false,
       "The word file &4 is damaged: record 5 is neither a word nor a key."},
      {7, 7, "short", false, "The word file &7 does not hold whole records of 7 letters."},
  };
  for (const Case& c : cases) {
    DamagedFiles files;
    if (c.removed)
      fs::remove(files.File(c.file));
    else
      testing::WriteBytes(files.File(c.file), c.bytes);
    GameFixture f(files.dir.path());
    std::string screen;
    f.p.platform.Keys(std::to_string(c.length) + "\r").Then([&] {
      screen = testing::ScreenAsText(f.p.Screen());
    });
    f.p.platform.Advance(1).Keys(" ");  // a key pressed after the message is up
    try {
      EXPECT_FALSE(f.Play().has_value()) << c.message;  // play ends
    } catch (const ScriptExhausted&) {
      ADD_FAILURE() << "a game started despite: " << c.message;
      continue;
    }
    std::string message = c.message;
    if (const size_t at = message.find("DIR"); at != std::string::npos)
      message.replace(at, 3, files.dir.path().string());
    EXPECT_EQ(screen, "\n\n                          What word length do you want? " +
                          std::to_string(c.length) + "\n\n" + message + "\n\nStrike any key to continue")
        << c.message;
    EXPECT_TRUE(f.p.platform.ScriptDone()) << c.message;
  }
}

TEST(WordFileCheck, AFileThatCannotBeOpenedIsNamedAndPlayEnds) {
  struct Seen {
    std::string screen;
    bool gamePlayed;
  };
  const auto play = [](const fs::path& dir, bool noFileOpens) {
    GameFixture f(dir);
    std::string screen;
    f.p.platform.Keys("7\r").Then([&] { screen = testing::ScreenAsText(f.p.Screen()); });
    f.p.platform.Advance(1).Keys(" ");
    bool gamePlayed = true;
    if (noFileOpens) {
      const testing::NoFileOpens limit;
      EXPECT_NO_THROW(gamePlayed = f.Play().has_value());
    } else {
      gamePlayed = f.Play().has_value();
    }
    return Seen{screen, gamePlayed};
  };
  // The same way out with a missing file first, so that the sanitizers'
  // run-time has seen every type of it before no file can be opened.
  DamagedFiles files;
  fs::remove(files.File(4));
  EXPECT_FALSE(play(files.dir.path(), false).gamePlayed);
  const Seen seen = play(testing::SmallWordFiles(), true);
  EXPECT_EQ(seen.screen, R"(

                          What word length do you want? 7

The word file &4 cannot be read.

Strike any key to continue)");
  EXPECT_FALSE(seen.gamePlayed);
}

TEST(WordFileCheck, OnlyTheFilesUpToTheChosenLengthCount) {
  DamagedFiles files;
  fs::remove(files.File(9));
  GameFixture f(files.dir.path());
  f.p.platform.Keys("8\r").Keys(" ").Keys("\x1b");
  EXPECT_TRUE(f.Play().has_value());
  EXPECT_EQ(f.p.program.game.TargetWord, "ABSOLUTE");
}

TEST(WordFileCheck, AGameReadsTheFilesItCheckedAndNoOther) {
  // The files are read by the check before the target and held for the
  // game: a file removed once the game has started does not change it.
  const auto play = [](bool removeMidGame) {
    DamagedFiles files;
    GameFixture f(files.dir.path());
    f.p.platform.Keys("7\r")
        .Then([&] {
          if (removeMidGame) fs::remove(files.File(4));
        })
        .Keys(" ")
        .Keys("\x1b");
    const std::optional<FinishedGame> finished = f.Play();
    EXPECT_TRUE(finished.has_value());
    return std::make_pair(finished ? finished->TargetWord : "",
                          finished ? finished->ComputerWords : std::vector<std::string>{});
  };
  const auto intact = play(false);
  EXPECT_FALSE(intact.second.empty());
  EXPECT_EQ(play(true), intact);
}

TEST(WordFileCheck, AFileChangedBetweenGamesIsSearchedAsTheNextCheckReadIt) {
  // The second game's check holds the new bytes of &4 in place of the old
  // ones, and its search reads those.
  DamagedFiles files;
  GameFixture f(files.dir.path());
  const auto game = [&f] {
    f.p.machine.random.Seed(testing::SeedDrawing(4, 9));  // ABSTAIN
    f.p.platform.Keys("7\r").Keys(" ");
    for (int i = 0; i < 200; ++i) f.p.platform.Advance(0.001);  // the search ends meanwhile
    f.p.platform.Keys(testing::kEsc);
    const std::optional<FinishedGame> finished = f.Play();
    return finished ? finished->ComputerWords : std::vector<std::string>{};
  };
  EXPECT_EQ(game(), (std::vector<std::string>{"BASIN", "STAIN", "SATIN", "BAIT", "ANTI"}));
  testing::TempDir rebuilt;
  testing::BuildWithTool(rebuilt.path(), {"bait", "bats", "anti", "tide", "sand"});
  fs::copy_file(rebuilt.path() / "&4", files.File(4), fs::copy_options::overwrite_existing);
  EXPECT_EQ(game(), (std::vector<std::string>{"BASIN", "STAIN", "SATIN", "BAIT", "BATS", "ANTI"}));
}

}  // namespace
}  // namespace lexipond
