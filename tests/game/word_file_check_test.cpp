// Word files that cannot serve a game: a clear message that names the file
// and back to the title, before any target is shown.
#include <gtest/gtest.h>

#include "game/word_file_check.h"
#include "game_fixture.h"

namespace lexipond {
namespace {

using testing::GameFixture;
namespace fs = std::filesystem;

// A copy of the small word files with one of them changed.
struct DamagedFiles {
  DamagedFiles() {
    for (const auto& entry : fs::directory_iterator(testing::SmallWordFiles()))
      if (entry.path().filename().string().front() == '&')
        fs::copy_file(entry.path(), dir.path() / entry.path().filename());
  }
  fs::path File(int k) const { return dir.path() / ("&" + std::to_string(k)); }
  testing::TempDir dir;
};

TEST(WordFileCheck, AFileThatCannotServeTheGameIsNamedAndPlayEnds) {
  struct Case {
    int length;  // chosen at the prompt
    int file;
    std::string bytes;  // the file's new content; none: removed
    bool removed;
    const char* message;
  };
  const Case cases[] = {
      {7, 5, "", true, "The word file &5 cannot be found."},
      {7, 6, "", false, "The word file &6 is empty."},
      {11, 11, "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~", false, "The word file &11 holds no word to play."},
      {7, 4, std::string(8, '\0') + "abcdABCDa{cdABCD~~~~", false,
       "The word file &4 is damaged: record 5 is neither a word nor a key."},
      {7, 4, std::string(8, '\0') + "abcdABCDabcdABCD~~~~", false,
       "The word file &4 is damaged: record 5 is a key out of order."},
      {7, 4, std::string(8, '\0') + "ABCDabcdABCD~~~~", false, "The word file &4 holds no word to play."},
      {9, 8, std::string(16, '\0') + "abcdefgh" + "ABCDEFGH", false,
       "The word file &8 lacks its end record."},
      {7, 7, std::string(14, '\0') + "abcdefg" + "ABCDEFG" + "zzzzzzz" + "~~~~~~~", false,
       "The word file &7 is damaged: record 5 is a key without words."},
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
    f.p.platform.Advance(1).Key(" ");  // a key pressed after the message is up
    try {
      EXPECT_FALSE(f.Play().has_value()) << c.message;  // play ends
    } catch (const ScriptExhausted&) {
      ADD_FAILURE() << "a game started despite: " << c.message;
      continue;
    }
    EXPECT_EQ(screen, "\n\n                          What word length do you want? " +
                          std::to_string(c.length) + "\n\n" + c.message + "\n\nStrike any key to continue")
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
    f.p.platform.Advance(1).Key(" ");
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
  f.p.platform.Keys("8\r").Key(" ").Key("\x1b");
  EXPECT_TRUE(f.Play().has_value());
  EXPECT_EQ(f.p.program.game.TargetWord, "ABSOLUTE");
}

TEST(WordFileCheck, TheBuiltWordFilesAreSound) {
  for (int k = 4; k <= 11; ++k) {
    const std::string bytes = testing::ReadBytes(testing::RealDataDir() / ("&" + std::to_string(k)));
    EXPECT_EQ(WordFileFault(k, bytes), std::nullopt) << k;
  }
}

}  // namespace
}  // namespace lexipond
