// lexipond-words on bad input: paths that are not files, builds that fail
// half way, files cut short or too large, lists with bad lines or without
// a length a game needs. Every case gives a clear message and status 1, and
// no word file is lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <sstream>

#include "analysis/word_file_format.h"
#include "analysis_fixtures.h"

namespace lexipond::testing {
namespace {

// A small list with a word of every length 4 to 11.
const std::vector<std::string> kSmallList = {
    "beat 10",      "beta 20",      "bleat 10",      "tablet 20",      "tablets 20",     "stampede 10",
    "stampedes 20", "discounts 35", "discounter 35", "abbreviated 20", "abbreviates 35",
};

// Binary mode writes the line ends exactly as given, and every line gets one, the last included.
void WriteList(const fs::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& line : lines) out << line << "\n";
}

// Every entry of a folder with its bytes ("<dir>" for a folder).
std::map<std::string, std::string> Contents(const fs::path& dir) {
  // The map sorts by name, so two snapshots compare equal whatever order the directory iterator
  // yields.
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    contents[name] = entry.is_directory() ? "<dir>" : ReadBytes(entry.path());
  }
  return contents;
}

// Each path has a space in front, so the result can be appended directly to the word "check".
std::string AllWordFiles(const fs::path& dir) {
  std::string files;
  for (int k = 4; k <= 11; ++k) files += " " + Quoted(dir / WordFileName(k));
  return files;
}

// The tool's output goes to scratch_ and never to dir_, so a snapshot of dir_ shows only what a
// build left there. Says searches output_, which Run passes to the tool's runner; a test that
// starts the tool through the shell must fill output_ itself before calling Says. GoogleTest makes
// a new fixture object for each test, so no folder is shared between tests.
class WordsToolTest : public ::testing::Test {
 protected:
  int Run(const std::string& arguments) { return RunWordsTool(arguments, &output_, scratch_.path() / "out"); }
  bool Says(const std::string& text) const { return output_.find(text) != std::string::npos; }

  TempDir scratch_;  // the tool's output and lists
  TempDir dir_;      // the word files
  std::string output_;
};

TEST_F(WordsToolTest, CheckNamesEveryPathThatIsNotARegularFileAndGoesOn) {
  ASSERT_EQ(Run("build " + Quoted(WordList()) + " " + Quoted(dir_.path())), 0) << output_;
  const fs::path odd = scratch_.path() / "odd";
  fs::create_directories(odd / "&7");
  // Opening a FIFO for reading normally waits for a writer, and none comes here. The tool has to
  // find out the kind of file before it opens it, or this test would hang.
  ASSERT_EQ(mkfifo((odd / "&5").c_str(), 0644), 0);
  // Reading this device never reaches an end, so a check that followed the link and read would not
  // finish.
  fs::create_symlink("/dev/zero", odd / "&6");
  fs::create_symlink("gone", odd / "&9");
  // A relative link target is resolved in the link's own folder, so this link leads to itself.
  fs::create_symlink("&10", odd / "&10");
  const struct {
    fs::path path;
    std::string message;
  } cases[] = {
      {odd / "&7", "&7: cannot read it: not a regular file (a directory)"},
      {odd / "&5", "&5: cannot read it: not a regular file (a FIFO)"},
      {odd / "&6", "&6: cannot read it: not a regular file (a device)"},
      {odd / "&8", "&8: cannot read it: no such file"},
      {odd / "&9", "&9: cannot read it: not a regular file (a link to nothing)"},
      {odd / "&10", "&10: cannot read it: not a regular file (a loop of links)"},
  };
  std::string arguments = "check";
  for (const auto& c : cases) arguments += " " + Quoted(c.path);
  // The one sound file comes last: its ok line shows that the six bad paths did not stop the run,
  // while the status is still 1.
  arguments += " " + Quoted(dir_.path() / "&4");
  EXPECT_EQ(Run(arguments), 1);
  // Appending an empty path adds the trailing separator, so the whole path in front of the message
  // is compared, not just the file name.
  for (const auto& c : cases) EXPECT_TRUE(Says((c.path.parent_path() / "").string() + c.message)) << output_;
  EXPECT_TRUE(Says("&4: ok,")) << "the checks stopped before the last file: " << output_;
  // The C++ runtime prints this word when an exception goes uncaught, which would also end the run
  // with a failure.
  EXPECT_FALSE(Says("terminate")) << output_;
}

TEST_F(WordsToolTest, CheckAcceptsOnlyTheNamesTheGameOpens) {
  ASSERT_EQ(Run("build " + Quoted(WordList()) + " " + Quoted(dir_.path())), 0) << output_;
  // The copies hold the bytes of a sound &4, so only the name can be at fault: a leading zero, a
  // length outside 4 to 11, no number at all, or extra characters after it.
  for (const std::string name : {"&04", "&3", "&12", "&", "&4.bak", "&7x", "words"}) {
    fs::copy_file(dir_.path() / "&4", scratch_.path() / name);
    EXPECT_EQ(Run("check " + Quoted(scratch_.path() / name)), 1) << name;
    EXPECT_TRUE(Says(name + ": not a word file name (&4 to &11)")) << output_;
  }
}

TEST_F(WordsToolTest, BuildRefusesWhatIsNotAListOrAFolder) {
  const fs::path list = scratch_.path() / "list.txt";
  WriteList(list, kSmallList);
  ASSERT_EQ(Run("build " + Quoted(list) + " " + Quoted(dir_.path())), 0) << output_;
  // The snapshot is taken after one good build, so a refused build that touched, added or removed
  // a file would show as a difference.
  const auto before = Contents(dir_.path());
  const fs::path fifo = scratch_.path() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const fs::path plainFile = scratch_.path() / "plain";
  WriteBytes(plainFile, "x");
  const struct {
    std::string what, arguments, message;
  } cases[] = {
      {"a directory as the list", Quoted(scratch_.path()) + " " + Quoted(dir_.path()),
       scratch_.path().string() + ": cannot read the list: not a regular file (a directory)"},
      {"a FIFO as the list", Quoted(fifo) + " " + Quoted(dir_.path()),
       fifo.string() + ": cannot read the list: not a regular file (a FIFO)"},
      {"a missing list", Quoted(scratch_.path() / "none") + " " + Quoted(dir_.path()),
       (scratch_.path() / "none").string() + ": cannot read the list: no such file"},
      {"a file as the folder", Quoted(list) + " " + Quoted(plainFile),
       plainFile.string() + ": not a directory (a file)"},
      {"a missing folder", Quoted(list) + " " + Quoted(scratch_.path() / "new"),
       (scratch_.path() / "new").string() + ": not a directory (no such directory)"},
      {"a missing folder in a missing folder", Quoted(list) + " " + Quoted(scratch_.path() / "no" / "such"),
       (scratch_.path() / "no" / "such").string() + ": not a directory (no such directory)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run("build " + c.arguments), 1) << c.what;
    EXPECT_TRUE(Says(c.message)) << c.what << ": " << output_;
    EXPECT_EQ(Contents(dir_.path()), before) << c.what;
  }
  // A missing folder is not made, nor any folder on the way to it.
  EXPECT_FALSE(fs::exists(scratch_.path() / "new"));
  // Checking the outer folder matters because a recursive create would have made it first.
  EXPECT_FALSE(fs::exists(scratch_.path() / "no"));
}

// A build that fails for any reason leaves every word file as it was and no
// file of its own behind.
TEST_F(WordsToolTest, AFailedBuildReplacesNoWordFile) {
  const fs::path list = scratch_.path() / "list.txt";
  WriteList(list, kSmallList);
  ASSERT_EQ(Run("build " + Quoted(list) + " " + Quoted(dir_.path())), 0) << output_;
  const auto before = Contents(dir_.path());
  ASSERT_EQ(before.size(), 8u);

  const fs::path bad = scratch_.path() / "bad.txt";
  std::vector<std::string> badLines = kSmallList;
  badLines.push_back("Upper 10");
  WriteList(bad, badLines);
  const fs::path noNines = scratch_.path() / "no-nines.txt";
  // The position of the first space equals the length of the word before it, so dropping lines
  // with 9 leaves out stampedes and discounts.
  std::vector<std::string> lines;
  for (const std::string& line : kSmallList)
    if (line.find(' ') != 9) lines.push_back(line);
  WriteList(noNines, lines);

  const struct {
    std::string what, command, message;
    bool directoryInTheWay;
  } cases[] = {
      {"a bad line", "build " + Quoted(bad) + " " + Quoted(dir_.path()), "line 12: bad line 'Upper 10'",
       false},
      {"a list without 9-letter words", "build " + Quoted(noNines) + " " + Quoted(dir_.path()),
       "the list has no word of 9 letters", false},
      {"a directory in the way", "build " + Quoted(WordList()) + " " + Quoted(dir_.path()),
       "&9: a directory in the way of the word file; no word file replaced", true},
      // A disk that fills up, as a limit on the size of the files written.
      {"a full disk", "", "File too large", false},
  };
  for (const auto& c : cases) {
    // The folder takes the place of &9, after the names &4 to &8. A build that replaced files one
    // by one without looking ahead would already have changed those when it met the obstacle.
    if (c.directoryInTheWay) {
      fs::remove(dir_.path() / "&9");
      fs::create_directory(dir_.path() / "&9");
    }
    int status = 0;
    if (c.command.empty()) {
      // The parentheses run ulimit in a subshell, so the limit ends with this command. A write
      // past the limit raises SIGXFSZ, which by default kills the process; status 1 with a message
      // therefore requires the tool to outlive the signal and report the failed write.
      const std::string command = "(ulimit -f 128; '" + WordsTool().string() + "' build " +
                                  Quoted(WordList()) + " " + Quoted(dir_.path()) + ") > " +
                                  Quoted(scratch_.path() / "out") + " 2>&1";
      const int raw = std::system(command.c_str());
      // system returns a wait status, not an exit code. A tool killed by a signal gives -1 here,
      // which cannot pass for the expected 1.
      status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
      output_ = ReadBytes(scratch_.path() / "out");
    } else {
      status = Run(c.command);
    }
    EXPECT_EQ(status, 1) << c.what << ": " << output_;
    EXPECT_TRUE(Says(c.message)) << c.what << ": " << output_;
    // The expectation starts from the first good build each time, and only the planted folder may
    // differ from it.
    auto expected = before;
    if (c.directoryInTheWay) expected["&9"] = "<dir>";
    EXPECT_EQ(Contents(dir_.path()), expected) << c.what;
    // The folder is swapped back for the saved bytes so that the next case starts from the same
    // eight files.
    if (c.directoryInTheWay) {
      fs::remove(dir_.path() / "&9");
      WriteBytes(dir_.path() / "&9", before.at("&9"));
    }
  }
  // And a build that succeeds replaces all eight, leaving nothing else.
  ASSERT_EQ(Run("build " + Quoted(WordList()) + " " + Quoted(dir_.path())), 0) << output_;
  const auto after = Contents(dir_.path());
  EXPECT_EQ(after.size(), 8u);
  // The small list and the full list give different bytes for every length, so an unchanged file
  // means that the build skipped it.
  for (const auto& [name, bytes] : after) EXPECT_NE(bytes, before.at(name)) << name;
}

TEST_F(WordsToolTest, CheckFindsAFileCutShort) {
  ASSERT_EQ(Run("build " + Quoted(WordList()) + " " + Quoted(dir_.path())), 0) << output_;
  const std::string whole = ReadBytes(dir_.path() / "&5");
  const auto records = static_cast<int>(whole.size() / 5);
  // Records count from 1. The view points into whole, which must stay alive and unchanged while
  // the views are in use.
  const auto record = [&](int r) {
    return std::string_view(whole).substr(static_cast<size_t>((r - 1) * 5), 5);
  };
  // A key record and a word record in the middle, past every index entry.
  int key = records / 2;
  while (IsWordRecord(record(key))) ++key;
  // In a built file a key is followed at once by its first word, so this record is a word.
  const int word = key + 1;
  // Both index records of &5 hold two entries. All four must point before the cut; otherwise the
  // check would report an entry past the end instead of the bad last record.
  for (int r = 1; r <= 2; ++r)
    for (int e = 1; e <= 2; ++e) ASSERT_LT(IndexEntryValue(record(r), e), key);
  // Cutting after key leaves a key with no word, and cutting after word leaves a file with no end
  // record. With 20 records, even the first key from ab lies past the end, so the very first index
  // entry is named.
  const struct {
    std::string what;
    int records;
    std::string fault;
  } cases[] = {
      {"cut after a key", key,
       "record " + std::to_string(key) + ": '" + std::string(record(key)) + "' is a key"},
      {"cut after a word", word,
       "record " + std::to_string(word) + ": '" + std::string(record(word)) +
           "' is a word, but the last record"},
      {"cut before the index targets", 20, "record 1: entry 1 (keys from ab) is"},
  };
  for (const auto& c : cases) {
    // Each case is cut from the full bytes in memory, not from the file the previous case
    // shortened.
    WriteBytes(dir_.path() / "&5", whole.substr(0, static_cast<size_t>(c.records) * 5));
    EXPECT_EQ(Run("check " + Quoted(dir_.path() / "&5")), 1) << c.what;
    EXPECT_TRUE(Says("&5: " + c.fault)) << c.what << ": " << output_;
  }
}

TEST_F(WordsToolTest, CheckAndSolveRefuseAFileLargerThanAWordFileCanBe) {
  ASSERT_EQ(Run("build " + Quoted(WordList()) + " " + Quoted(dir_.path())), 0) << output_;
  // Sparse: 32,768 records of 4 bytes, one more than a word file may have.
  fs::resize_file(dir_.path() / "&4", 32768 * 4);
  // The added space reads as zero bytes, but the message speaks of the size alone: 32768 * 4 =
  // 131072.
  EXPECT_EQ(Run("check " + Quoted(dir_.path() / "&4")), 1);
  EXPECT_TRUE(Says("&4: 131072 bytes, larger than a word file can be (32767 records of 4 bytes)")) << output_;
  EXPECT_EQ(Run("solve stampede " + Quoted(dir_.path())), 1);
  EXPECT_TRUE(Says("&4: 131072 bytes, larger than a word file can be")) << output_;
  fs::resize_file(dir_.path() / "&4", 32767 * 4);  // as large as it may be: checked, and faulty
  // Status 1 is still expected at exactly 32767 records, so the last line is what shows that the
  // size limit itself includes this value.
  EXPECT_EQ(Run("check " + Quoted(dir_.path() / "&4")), 1);
  EXPECT_FALSE(Says("larger than")) << output_;
}

TEST_F(WordsToolTest, SolveReadsOnlyFromTheFolderItIsGiven) {
  ASSERT_EQ(Run("build " + Quoted(WordList()) + " " + Quoted(dir_.path())), 0) << output_;
  fs::remove(dir_.path() / "&6");
  // The working directory holds every word file; the folder given lacks &6.
  const std::string command = "cd " + Quoted(RealDataDir()) + " && '" + WordsTool().string() +
                              "' solve stampede " + Quoted(dir_.path()) + " > " +
                              Quoted(scratch_.path() / "out") + " 2>&1";
  // The cd happens in the child shell, so the test's own working directory stays as it was. If the
  // tool fell back on the current folder it would find &6 there and the missing file would go
  // unnoticed.
  const int raw = std::system(command.c_str());
  output_ = ReadBytes(scratch_.path() / "out");
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << output_;
  EXPECT_TRUE(Says("File not found: " + (dir_.path() / "&6").string())) << output_;
  // A folder named &6 exists but cannot be read as a word file, so it needs a message other than
  // "File not found".
  fs::create_directory(dir_.path() / "&6");
  EXPECT_EQ(Run("solve stampede " + Quoted(dir_.path())), 1);
  EXPECT_TRUE(Says((dir_.path() / "&6").string() + ": not a regular file (a directory)")) << output_;
  EXPECT_EQ(Run("solve stampede " + Quoted(dir_.path() / "none")), 1);
  EXPECT_TRUE(Says("none: not a directory (no such directory)")) << output_;
}

TEST(WordListLines, ABadLineIsNamedWithAShortEscapedExcerpt) {
  // The expected text is a prefix, so several entries stop before the end of the message. Lines
  // may end in CR LF, and a size may be left out, but 0010 is refused although its value is 10.
  // Bytes that do not print appear as \x and two hex digits: a tab as \x09, and the escape byte of
  // a clear-screen sequence as \x1b, so a terminal shows it instead of obeying it. The three zero
  // bytes are added as a counted string because a literal would end at the first.
  const struct {
    std::string text;
    std::string error;  // empty: read
  } cases[] = {
      {"abet 10\nbeta\n", ""},
      {"abet 10\r\nbeta 100\r\n", ""},
      {"abet 10 20\n", "line 1: bad line 'abet 10 20': a line holds a word and its size, nothing more"},
      {"abet 0\n", "line 1: bad line 'abet 0': the size must be a whole number from 1 to 100"},
      {"abet 101\n", "line 1: bad line 'abet 101': the size must be a whole number from 1 to 100"},
      {"abet -5\n", "line 1: bad line 'abet -5': the size must be a whole number from 1 to 100"},
      {"abet 3x\n", "line 1: bad line 'abet 3x': the size must be a whole number from 1 to 100"},
      {"abet 0010\n", "line 1: bad line 'abet 0010': the size must be a whole number from 1 to 100"},
      {"abet\t10\n", "line 1: bad line 'abet\\x0910': the word and its size are separated by one space"},
      {"abet  10\n", "line 1: bad line 'abet  10': the word and its size are separated by one space"},
      {" abet 10\n", "line 1: bad line ' abet 10': the word and its size are separated by one space"},
      {"abet 10 \n", "line 1: bad line 'abet 10 ': the word and its size are separated by one space"},
      {"ok 10\n", "line 1: bad line 'ok 10': the word must be 4 to 11 lower-case letters a-z"},
      {"ab\x1b[2Jcd 10\n", "line 1: bad line 'ab\\x1b[2Jcd 10': the word must be"},
      {"abet 10\n\xff\xfe\x01\n", "line 2: bad line '\\xff\\xfe\\x01': the word must be"},
      {std::string(100, 'q') + " 10\n", "line 1: bad line 'qqqqqqqqqqqqqqqqqqqqqqqq...': the word must be"},
      {std::string(100000, 'x'), "line 1: bad line 'xxxxxxxxxxxxxxxxxxxxxxxx...': far too long"},
      {std::string("abet 10\n") + std::string(3, '\0') + "\n", "line 2: bad line '\\x00\\x00\\x00'"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    std::vector<ListedWord> words;
    const auto error = ReadWordList(in, words);
    if (c.error.empty()) {
      EXPECT_EQ(error, std::nullopt) << c.text;
      EXPECT_EQ(words.size(), 2u) << c.text;
    } else {
      // The failure note takes just the front of the text, since one case is 100,000 characters
      // long.
      ASSERT_NE(error, std::nullopt) << c.text.substr(0, 40);
      EXPECT_EQ(error->rfind(c.error, 0), 0u) << *error;
      // The bound holds for the longest lines too, so a message never grows with the line it
      // quotes.
      EXPECT_LT(error->size(), 120u) << *error;
    }
  }
}

TEST_F(WordsToolTest, AListWithoutAGameLengthIsRefusedNamingIt) {
  // Each round drops one length from the list and must be refused for exactly that length, since
  // the other ten or fewer lines still cover the rest.
  for (int missing = 7; missing <= 11; ++missing) {
    std::vector<std::string> lines;
    for (const std::string& line : kSmallList)
      if (static_cast<int>(line.find(' ')) != missing) lines.push_back(line);
    const fs::path list = scratch_.path() / "list.txt";
    WriteList(list, lines);
    EXPECT_EQ(Run("build " + Quoted(list) + " " + Quoted(dir_.path())), 1) << missing;
    EXPECT_TRUE(Says("list.txt: the list has no word of " + std::to_string(missing) + " letters: &" +
                     std::to_string(missing) + " would hold no target for a game of that length"))
        << output_;
    // The folder starts empty and must still be empty after each round, so not even the files for
    // lengths that do have words are written.
    EXPECT_TRUE(fs::is_empty(dir_.path())) << missing;
  }
  // Lengths below 7 may be missing: no game draws from them.
  std::vector<std::string> lines;
  // This keeps the words of 7 letters and more, leaving &4, &5 and &6 to be built without a single
  // word.
  for (const std::string& line : kSmallList)
    if (line.find(' ') >= 7) lines.push_back(line);
  WriteList(scratch_.path() / "long.txt", lines);
  EXPECT_EQ(Run("build " + Quoted(scratch_.path() / "long.txt") + " " + Quoted(dir_.path())), 0) << output_;
  // The check covers all eight files, so it also shows that an empty &4, &5 or &6 counts as sound.
  EXPECT_EQ(Run("check" + AllWordFiles(dir_.path())), 0) << output_;
}

TEST(WordFileCheck, AGameFileNeedsAWordAtRecordFour) {
  // Only lengths 4 and 7 have a word. For 7 the file is two index records, the key, then TABLETS
  // at record 4. For 8 and 10 the end record follows the index as record 3, and for 11 there are
  // just the three leading records, so record 4 does not exist. Length 6 is empty too but passes,
  // because no game draws from it.
  const std::vector<ListedWord> words = {{"beat", 1}, {"tablets", 1}};
  const struct {
    int k;
    std::string fault;  // empty: sound
  } cases[] = {
      {6, ""},
      {7, ""},
      {8,
       "record 4: missing: the file holds no word, and a game of 8 letters draws its target from record 4 "
       "on"},
      {10, "record 4: missing"},
      {11, "record 4: missing: the file holds no word, and a game of 11 letters"},
  };
  for (const auto& c : cases) {
    const BuiltWordFile built = BuildWordFile(c.k, words);
    // BuildWordFile accepts a length without words and reports no error; it is CheckWordFile that
    // applies the rule about record 4.
    ASSERT_EQ(built.error, "");
    const auto fault = CheckWordFile(c.k, built.bytes);
    if (c.fault.empty()) {
      EXPECT_EQ(fault, std::nullopt) << c.k;
    } else {
      ASSERT_NE(fault, std::nullopt) << c.k;
      EXPECT_EQ(WordFileFaultText(*fault).rfind(c.fault, 0), 0u) << WordFileFaultText(*fault);
    }
  }
}

}  // namespace
}  // namespace lexipond::testing
