// The identification dialog on the headless machine, in a folder of its own.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "players/history_file.h"
#include "players/history_format.h"
#include "players/names_file.h"
#include "players/player_registry.h"
#include "players/player_state.h"
#include "players_fixture.h"
#include "support/screen_text.h"

namespace lexipond {
namespace {

using testing::EmptyHistory;

// Plays scripted keys into IdentifyPlayer and checks three results: the screen, the PlayerState it
// fills and the bytes of the player files. A test first writes its files, then queues keys, clock
// steps and callbacks, and last calls the dialog, which works through that script while it waits
// for input. What the screen shows midway is therefore checked inside Then callbacks, and the
// files are checked after the call. A dialog still waiting when the script runs out throws
// ScriptExhausted, while one that finishes returns true for a player ready to play and false
// otherwise.
constexpr const char* kEsc = "\x1b";

class IdentifyPlayerTest : public testing::InOwnFolder {
 protected:
  // Only the fixture's own machine gets this 40-column screen. A test that makes a second
  // HeadlessProgram and compares its rows has to call SetWidth(40) on it first.
  IdentifyPlayerTest() {
    // As the title sequence leaves the screen.
    p.machine.console.SetWidth(40);
    p.machine.console.SetColours(9, 7, 7);
  }
  bool Identify() { return IdentifyPlayer(p.machine, players); }
  // Runs the dialog until the script is used up while it waits.
  void IdentifyUntilScriptEnds() { EXPECT_THROW(Identify(), ScriptExhausted); }
  // A history file whose best 7-letter game is `word`.
  static std::string HistoryWith(const std::string& word) {
    // The braces leave the other places blank, so a file made here differs from an empty history
    // in one result: 50 percent and 9 points in the first place of the first table.
    BestGamesTable table{};
    table[0][0] = GameResult{"3/03/88", word, 50, 9};
    return HistoryText(table);
  }

  testing::HeadlessProgram p{FolderData(), Folder()};
  // The same state goes into each Identify() of a test, so a second call sees what the first left:
  // the notices already told, the results not yet saved and the player before.
  PlayerState players;
};

TEST_F(IdentifyPlayerTest, WithNoNamesFileTheNamePromptComesFirst) {
  IdentifyUntilScriptEnds();
  // The line break right after the opening bracket is not a screen row: eleven blank lines follow
  // it, and the first text stands on row 12, as the Attr check below confirms.
  EXPECT_SCREEN(p.Screen(), R"(











    OK then in 8 letters or less

              Type your name:         ◄)");
  EXPECT_EQ(p.Attr(12, 5), (Attribute{0, false, 7}));
  // The answer starts at column 31 and a name has 8 letters, so the mark stands at 31 + 8 = 39,
  // the first column past the longest name.
  EXPECT_EQ(p.Attr(14, 39), (Attribute{0, false, 7}));
  EXPECT_TRUE(p.Screen().CursorShown());
  EXPECT_EQ(p.Screen().CursorRow(), 14);
  EXPECT_EQ(p.Screen().CursorColumn(), 31);
  // The names file is made, empty, before anyone has typed a name: the script holds no keys at all
  // here.
  EXPECT_TRUE(Exists("Names"));
  EXPECT_EQ(Read("Names"), "");
}

TEST_F(IdentifyPlayerTest, AnEmptyNamesFileAlsoAsksForTheNameFirst) {
  // A file holding just a line end has a line but no name. It must lead to the name prompt, with
  // row 7, where the question would stand, left blank.
  Write("Names", "\r\n");
  IdentifyUntilScriptEnds();
  EXPECT_EQ(p.Text(12, 5, 28), "OK then in 8 letters or less");
  EXPECT_EQ(p.Row(7), std::string(40, ' '));
}

// The typed name has 11 letters and is cut to its first 8 instead of being refused. The names file
// keeps the letters as typed, and the history file's name is the same 8 letters in capitals.
TEST_F(IdentifyPlayerTest, ANewNameIsRegisteredWithAnEmptyHistoryFile) {
  p.platform.Keys("Christopher\r");
  ASSERT_TRUE(Identify());
  EXPECT_EQ(players.PlayerName, "Christop");
  EXPECT_EQ(Read("Names"), "Christop\r\n");
  EXPECT_EQ(Read("CHRISTOP.GAM"), EmptyHistory());
  EXPECT_EQ(players.BestGames, BestGamesTable{});
  // The game screen is ready: 80 columns, bright white on black, border 13.
  EXPECT_EQ(p.Screen().Width(), 80);
  EXPECT_EQ(p.Screen().Foreground(), 15);
  EXPECT_EQ(p.Screen().Background(), 0);
  EXPECT_EQ(p.Screen().Border(), 13);
  EXPECT_FALSE(p.Screen().CursorShown());
  EXPECT_SCREEN(p.Screen(), "");
}

// From column 31 a 40-column row has room for 10 characters, so K, L and M of the 13 typed are
// dropped. A blank row 15 shows that nothing wrapped. Of the 10 on screen, the first 8 become the
// name.
TEST_F(IdentifyPlayerTest, TheNamePromptTakesNoMoreThanItsRowHasRoomFor) {
  p.platform.Keys("ABCDEFGHIJKLM").Then([&] {
    EXPECT_EQ(p.Text(14, 31, 10), "ABCDEFGHIJ");
    EXPECT_EQ(p.Row(15), std::string(40, ' '));
  });
  p.platform.Keys("\r");
  ASSERT_TRUE(Identify());
  EXPECT_EQ(players.PlayerName, "ABCDEFGH");
}

TEST_F(IdentifyPlayerTest, BackspaceOverTheMarkPutsTheMarkBack) {
  // The ninth letter, I, lands on column 39 and covers the mark. Deleting it has to draw the mark
  // there again, not a blank, and leave the cursor on it.
  p.platform.Keys("ABCDEFGHI\b");
  IdentifyUntilScriptEnds();
  EXPECT_EQ(p.Text(14, 31, 10), "ABCDEFGH\x11 ");
  EXPECT_EQ(p.Screen().CursorColumn(), 39);
}

TEST_F(IdentifyPlayerTest, RefusedNamesBringThePromptBackEmpty) {
  std::vector<std::string> shown;
  for (const char* refused : {"a/b", "c\\d", "e:f", "g,h", "\"i\"", "j_k", "   "}) {
    // The row is read after Return and compared once the dialog is over. Its 26 columns run from
    // 15 to the right edge at 40, so a letter left over from the refused name would show.
    p.platform.Keys(std::string(refused) + "\r").Then([&] { shown.push_back(p.Text(14, 15, 26)); });
  }
  // Blanks around a name are cut off, not refused, whereas the answer of three blanks above leaves
  // no name and brings the prompt back.
  p.platform.Keys(" Kim \r");
  ASSERT_TRUE(Identify());
  for (const auto& row : shown) EXPECT_EQ(row, "Type your name:         \x11 ");
  EXPECT_EQ(players.PlayerName, "Kim");
  EXPECT_EQ(Read("Names"), "Kim\r\n");
  EXPECT_EQ(EntryCount(), 2);  // Names and KIM.GAM
}

TEST_F(IdentifyPlayerTest, ARefusedNameSaysWhatANameMayHold) {
  std::vector<std::string> screens;
  std::vector<int> colours;
  // Runs after each of the four answers that register no one. Rows 12 to 16 take in the prompt and
  // the line that explains a refusal; the colour is taken from the start of that line.
  const auto capture = [&] {
    screens.push_back(testing::ScreenAsText(p.Screen(), 12, 16));
    colours.push_back(p.Attr(16, 5).foreground);
  };
  p.platform.Keys("\r").Then(capture);  // an empty answer: the prompt alone
  // bob_1, Zoë (ë is code 137) and a,b are refused with the same line.
  for (const std::string refused : {"bob_1", "Zo\x89", "a,b"}) p.platform.Keys(refused + "\r").Then(capture);
  p.platform.Keys("Zoe\r");
  ASSERT_TRUE(Identify());
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_EQ(screens[0], R"(    OK then in 8 letters or less

              Type your name:         ◄)");
  for (size_t i = 1; i < screens.size(); ++i) {
    EXPECT_EQ(screens[i], R"(    OK then in 8 letters or less

              Type your name:         ◄

    No ",/:[\]^_`{|}~ and no accents)")
        << i;
  }
  // The first entry is skipped because the empty answer shows no explanation, so row 16 has no
  // text whose colour could matter.
  EXPECT_EQ(std::vector<int>(colours.begin() + 1, colours.end()), (std::vector<int>{4, 4, 4}));  // red
  EXPECT_EQ(players.PlayerName, "Zoe");
}

TEST_F(IdentifyPlayerTest, TheQuestionAndTheOffersInTheirColours) {
  Write("Names", "Ann\r\nBob\r\nCy\r\nDee\r\nEd\r\nFlo\r\nGus\r\n");
  struct Offer {
    std::string text;
    Attribute attr;
  };
  std::vector<Offer> offers;
  // Takes 34 columns, more than any of these offers needs, so that the end of a longer offer
  // before it is caught. After "Bob", the shorter "Cy" would leave a second bracket at the end if
  // the row were not cleared.
  auto note = [&] { offers.push_back({p.Text(9, 5, 34), p.Attr(9, 5)}); };
  p.platform.Then([&] {
    EXPECT_EQ(p.Text(7, 5, 27), "Is your NAME on file? (Y/N)");
    EXPECT_EQ(p.Attr(7, 5), (Attribute{9, false, 7}));
  });
  // The keys x, q and Return are no answer to the question and must be passed over; y then brings
  // the first offer. In the loop below, z is passed over in the same way and n moves on to the
  // next name, so six rounds lead from Ann to Gus.
  p.platform.Keys("xq\ry").Then(note);
  for (int i = 0; i < 6; ++i) p.platform.Keys("zn").Then(note);
  IdentifyUntilScriptEnds();
  ASSERT_EQ(offers.size(), 7U);
  const char* names[] = {"Ann", "Bob", "Cy", "Dee", "Ed", "Flo", "Gus"};
  // The colour goes by the place in the list and starts again after six: the seventh name, at
  // index 6, has colour 0 like the first.
  const int colours[] = {0, 1, 2, 3, 4, 5, 0};
  for (size_t i = 0; i < 7; ++i) {
    std::string expected = std::string("Then are you ") + names[i] + "? (Y/N)";
    expected.resize(34, ' ');
    EXPECT_EQ(offers[i].text, expected) << i;
    EXPECT_EQ(offers[i].attr, (Attribute{static_cast<std::uint8_t>(colours[i]), false, 7})) << i;
  }
  EXPECT_EQ(p.Text(9, 5, 34), "Then are you Gus? (Y/N)           ");
}

TEST_F(IdentifyPlayerTest, AnOfferedNameTakenLoadsItsHistory) {
  Write("Names", "Ann\r\nBob\r\n");
  Write("BOB.GAM", HistoryWith("BASTION"));
  // Y says the name is on file, N declines Ann and the last Y takes Bob.
  p.platform.Keys("YNY");
  ASSERT_TRUE(Identify());
  EXPECT_EQ(players.PlayerName, "Bob");
  EXPECT_EQ(players.HistoryFile, "BOB.GAM");
  EXPECT_EQ(players.BestGames[0][0].word, "BASTION");
  EXPECT_EQ(Read("Names"), "Ann\r\nBob\r\n");
  EXPECT_EQ(Read("BOB.GAM"), HistoryWith("BASTION"));
}

TEST_F(IdentifyPlayerTest, ATypedNameIsFoundWhateverItsCaseOrRegisteredOnALineOfItsOwn) {
  struct Case {
    const char* what;
    const char* names;  // the names file before; Bob's best game is BASTION
    const char* keys;
    const char* playerName;
    const char* namesAfter;
    const char* bestWord;  // the best 7-letter game loaded
  };
  // The second and third cases mark the limits of a match: letter case does not count, but the
  // whole name must be equal, so Bobby is not Bob. In the last case the missing line end has to be
  // added before the new name, or the file would hold one line reading BobAnn.
  const Case cases[] = {
      {"every offer declined, then typed", "Ann\r\nBob\r\n", "YNNbob\r", "bob", "Ann\r\nBob\r\n", "BASTION"},
      {"no to the question, then typed", "Bob\r\n", "nBOB\r", "BOB", "Bob\r\n", "BASTION"},
      {"a longer name is another player", "Bob\r\n", "NBobby\r", "Bobby", "Bob\r\nBobby\r\n", ""},
      {"after a last line with no line end", "Bob", "NAnn\r", "Ann", "Bob\r\nAnn\r\n", ""},
  };
  for (const auto& c : cases) {
    Empty();
    Write("Names", c.names);
    Write("BOB.GAM", HistoryWith("BASTION"));
    testing::HeadlessProgram q{FolderData(), Folder()};
    q.platform.Keys(c.keys);
    PlayerState someone;
    ASSERT_TRUE(IdentifyPlayer(q.machine, someone)) << c.what;
    // The player is called what was typed, not what is stored: "bob" finds the line Bob and stays
    // "bob" for this play.
    EXPECT_EQ(someone.PlayerName, c.playerName) << c.what;
    EXPECT_EQ(someone.BestGames[0][0].word, c.bestWord) << c.what;
    EXPECT_EQ(Read("Names"), c.namesAfter) << c.what;
    EXPECT_EQ(Read("BOB.GAM"), HistoryWith("BASTION")) << c.what;
    // An empty bestWord marks the cases where someone new is registered. Those must leave a fresh
    // history file under the new name.
    if (*c.bestWord == '\0') {
      EXPECT_EQ(Read(HistoryFileName(c.playerName)), EmptyHistory()) << c.what;
    }
  }
}

TEST_F(IdentifyPlayerTest, ANameStoredTwiceIsOfferedTwice) {
  Write("Names", "Bob\r\nBob\r\n");
  Write("BOB.GAM", HistoryWith("BASTION"));
  // Declining the first Bob brings the second line's offer, with the same words but colour 1,
  // which is how the test tells the two apart.
  p.platform.Keys("YN").Then([&] {
    EXPECT_EQ(p.Text(9, 5, 23), "Then are you Bob? (Y/N)");
    EXPECT_EQ(p.Attr(9, 5).foreground, 1);
  });
  p.platform.Keys("Y");
  ASSERT_TRUE(Identify());
  EXPECT_EQ(players.PlayerName, "Bob");
}

TEST_F(IdentifyPlayerTest, StoredNamesThatCannotBeOfferedAreNamedOnceInARunAndNeverOffered) {
  Write("Names", "../x\r\nChristopher\r\na_b\r\n");
  p.platform.Then([&] {
    EXPECT_SCREEN(p.Screen(), R"(


  The names file Names holds 3 names
  that cannot be offered:

  ../x, on line 1: it holds /, which a
  name may not hold.

  Christopher, on line 2: it is longer
  than 8 characters.

  a_b, on line 3: it holds _, which a
  name may not hold.











       Strike any key to continue)");
  });
  p.platform.Advance(1).Keys(" ");
  p.platform.Then([&] {
    EXPECT_EQ(p.Row(7), std::string(40, ' '));  // no question: nothing to offer
    EXPECT_EQ(p.Text(14, 15, 15), "Type your name:");
    EXPECT_EQ(p.Attr(14, 15), (Attribute{0, false, 7}));
  });
  // Esc at the name prompt ends this dialog without a player. The calls that follow use the same
  // state, to show which notices are remembered.
  p.platform.Keys(kEsc);
  EXPECT_FALSE(Identify());
  // The next dialog of the run names only what it has not named yet.
  Write("Names", "../x\r\nChristopher\r\na_b\r\nBob\r\n" + std::string(12, 'L') + "\r\n");
  p.platform.Then([&] {
    EXPECT_SCREEN_ROWS(p.Screen(), 3, 7, R"(  The names file Names holds a name
  that cannot be offered:

  LLLLLLLLLLLL, on line 5: it is
  longer than 8 characters.)");
  });
  p.platform.Advance(1).Keys(" ");
  p.platform.Then([&] { EXPECT_EQ(p.Text(7, 5, 27), "Is your NAME on file? (Y/N)"); });
  p.platform.Keys(kEsc);
  EXPECT_FALSE(Identify());
  p.platform.Then([&] { EXPECT_EQ(p.Text(7, 5, 27), "Is your NAME on file? (Y/N)"); });
  p.platform.Keys(kEsc);
  EXPECT_FALSE(Identify());
  // Expectations inside a Then callback are checked only if the dialog gets that far. A script
  // used up proves that they ran and that no key was left over.
  EXPECT_TRUE(p.platform.ScriptDone());
}

TEST_F(IdentifyPlayerTest, EscAnywhereInTheDialogRegistersNoOne) {
  Write("Names", "Bob\r\n");
  Write("BOB.GAM", HistoryWith("BASTION"));
  // Esc is tried at the question, at an offer, in the middle of a name, and after a name partly
  // deleted, where "Al" and a backspace leave "A". What is typed so far must reach neither the
  // names file nor a history file.
  for (const std::string& keys : {std::string(kEsc), "Y" + std::string(kEsc), "N" + std::string("Ann") + kEsc,
                                  "YN" + std::string("Al\b") + kEsc}) {
    testing::HeadlessProgram q{FolderData(), Folder()};
    q.platform.Keys(keys);
    PlayerState someone;
    EXPECT_FALSE(IdentifyPlayer(q.machine, someone)) << keys;
    EXPECT_TRUE(q.platform.ScriptDone()) << keys;
  }
  EXPECT_EQ(Read("Names"), "Bob\r\n");
  EXPECT_FALSE(Exists("ANN.GAM"));
  EXPECT_FALSE(Exists("AL.GAM"));
}

// The history file is looked for without regard to letter case. If only ANN.GAM were looked for, a
// second, empty file would be started beside ann.gam, and Ann's results would seem lost.
TEST_F(IdentifyPlayerTest, RegisteringANameWhoseFileIsThereKeepsItsResults) {
  // The names file was lost; the history file, in another letter case, stayed.
  Write("ann.gam", HistoryWith("ABSTAIN"));
  p.platform.Keys("Ann\r");
  ASSERT_TRUE(Identify());
  EXPECT_EQ(players.HistoryFile, "ann.gam");
  EXPECT_EQ(players.BestGames[0][0].word, "ABSTAIN");
  EXPECT_EQ(Read("ann.gam"), HistoryWith("ABSTAIN"));
  EXPECT_EQ(Read("Names"), "Ann\r\n");
  EXPECT_FALSE(Exists("ANN.GAM"));
}

// A player already on file should have a history, so its absence is told before a new table is
// started. Someone registering for the first time gets the same empty file without a notice.
TEST_F(IdentifyPlayerTest, ARegisteredNameWithoutItsFileStartsAFreshTableWithANotice) {
  Write("Names", "Bob\r\n");
  p.platform.Keys("YY").Then([&] {
    EXPECT_SCREEN(p.Screen(), R"(


  The history file BOB.GAM is missing.

  A new table of best games is started
  for Bob.


















       Strike any key to continue)");
    EXPECT_EQ(p.Attr(3, 3), (Attribute{15, false, 4}));
  });
  p.platform.Advance(1).Keys(" ");
  ASSERT_TRUE(Identify());
  EXPECT_EQ(Read("BOB.GAM"), EmptyHistory());
  EXPECT_EQ(Read("Names"), "Bob\r\n");
}

TEST_F(IdentifyPlayerTest, ANamesFileThatCannotBeUsedIsToldAndPlayDoesNotStart) {
  // A folder in the file's place makes reading fail for a reason other than absence. That must not
  // be taken for a missing names file, which would lead to the name prompt.
  std::filesystem::create_directory(At("Names"));
  p.platform.Then([&] {
    EXPECT_EQ(p.Text(3, 3, 36), "The names file Names cannot be read:");
    EXPECT_EQ(p.Text(4, 3, 15), "Is a directory.");
  });
  p.platform.Advance(1).Keys(" ");
  EXPECT_FALSE(Identify());
  EXPECT_TRUE(p.platform.ScriptDone());
}

TEST_F(IdentifyPlayerTest, AHistoryFileThatCannotBeReadIsToldAndPlayDoesNotStart) {
  Write("Names", "Bob\r\n");
  std::filesystem::create_directory(At("BOB.GAM"));
  p.platform.Keys("YY").Then([&] {
    EXPECT_EQ(p.Text(3, 3, 34), "The history file BOB.GAM cannot be");
    EXPECT_EQ(p.Text(4, 3, 21), "read: Is a directory.");
    EXPECT_EQ(p.Text(6, 3, 29), "Play cannot start without it.");
  });
  p.platform.Advance(1).Keys(" ");
  EXPECT_FALSE(Identify());
  EXPECT_TRUE(p.platform.ScriptDone());
}

TEST_F(IdentifyPlayerTest, PlayerFilesThatAreNotFilesAreToldAndNeverWaitedOn) {
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* keys;
    const char* told;  // rows 3 and 4 of the notice
  };
  // Opening a FIFO for reading normally waits for a writer, so a dialog that did so would hang
  // here instead of failing. An ASSERT inside make leaves just that lambda, so the case still runs
  // after a failed setup.
  const Case cases[] = {
      {"a FIFO as the names file", [this] { ASSERT_EQ(::mkfifo(At("Names").c_str(), 0644), 0); }, "",
       "  The names file Names cannot be read:\n  it is a FIFO."},
      {"a link to nothing as the names file",
       [this] { std::filesystem::create_symlink("elsewhere/Names", At("Names")); }, "",
       "  The names file Names cannot be read:\n  it is a link to nothing."},
      {"a FIFO as the history file",
       [this] {
         Write("Names", "Bob\r\n");
         ASSERT_EQ(::mkfifo(At("BOB.GAM").c_str(), 0644), 0);
       },
       "YY", "  The history file BOB.GAM cannot be\n  read: it is a FIFO."},
  };
  for (const auto& c : cases) {
    Empty();
    c.make();
    testing::HeadlessProgram q{FolderData(), Folder()};
    q.machine.console.SetWidth(40);
    q.platform.Keys(c.keys).Then([&] { EXPECT_SCREEN_ROWS(q.Screen(), 3, 4, c.told) << c.what; });
    q.platform.Advance(1).Keys(" ");
    PlayerState someone;
    EXPECT_FALSE(IdentifyPlayer(q.machine, someone)) << c.what;
    EXPECT_TRUE(q.platform.ScriptDone()) << c.what;
  }
  // The link's target must not come into being: a link to nothing is told as such, not treated as
  // a names file still to be made.
  EXPECT_FALSE(Exists("elsewhere"));
}

TEST_F(IdentifyPlayerTest, ANameRegisteredMeanwhileByAnotherGameIsLookedUpNotRegisteredAgain) {
  // Another game in the folder registers Zed, and wins a game, while this
  // one's player is typing the same name.
  BestGamesTable won{};
  won[0][0] = GameResult{"1/02/26", "BASTION", 60, 12};
  // The callback stands between the last letter and Return, so both files appear after the dialog
  // has looked at the folder. The names must be read again on Return, or Zed would be added twice
  // and could start with an empty table.
  p.platform.Keys("Zed").Then([&] {
    Write("Names", "Zed\r\n");
    Write("ZED.GAM", HistoryText(won));
  });
  p.platform.Keys("\r");
  ASSERT_TRUE(Identify());
  EXPECT_EQ(Read("Names"), "Zed\r\n");
  EXPECT_EQ(Read("ZED.GAM"), HistoryText(won));
  EXPECT_EQ(players.BestGames, won);
}

TEST_F(IdentifyPlayerTest, ResultsNotSavedInAnEarlierPlayComeBackWithTheirPlayer) {
  Write("Names", "Ann\r\nBob\r\n");
  Write("BOB.GAM", HistoryWith("BASTION"));
  Write("ANN.GAM", EmptyHistory());
  p.platform.Keys("YNY");
  ASSERT_TRUE(Identify());
  // A result won and its save given up.
  const GameResult won{"1/02/26", "ABSTAIN", 90, 30};
  EnterResult(players.BestGames, 0, won);
  // These two fields are set by hand to leave the state as a given-up save would: one result that
  // is in the table but not in BOB.GAM.
  players.Unsaved = true;
  players.UnsavedResults = 1;
  // Ann plays next: Bob's result waits.
  p.platform.Keys("YY");
  ASSERT_TRUE(Identify());
  EXPECT_EQ(players.PlayerName, "Ann");
  EXPECT_EQ(players.BestGames, BestGamesTable{});
  EXPECT_FALSE(players.Unsaved);
  // Bob again, typed in another letter case: his result is back, unsaved.
  p.platform.Keys("NBOB\r");
  ASSERT_TRUE(Identify());
  // The result is entered into the table read from the file, not put in its place: 90 percent and
  // 30 points go first, and BASTION with 50 and 9 moves to second. It still counts as unsaved
  // until SaveHistory writes it.
  EXPECT_EQ(players.BestGames[0][0], won);
  EXPECT_EQ(players.BestGames[0][1].word, "BASTION");
  EXPECT_TRUE(players.Unsaved);
  EXPECT_EQ(players.UnsavedResults, 1);
  EXPECT_TRUE(players.HeldBack.empty());
  ASSERT_TRUE(SaveHistory(p.machine, players));
  EXPECT_EQ(ParseHistory(Read("BOB.GAM")).table, players.BestGames);
  EXPECT_EQ(players.BestGames[0][0], won);
}

TEST_F(IdentifyPlayerTest, AReadOnlyNamesFileLetsRegisteredPlayersPlayAndTellsANewOneWhy) {
  Write("Names", "Bob\r\n");
  Write("BOB.GAM", HistoryWith("BASTION"));
  // Read permission for all three groups and nothing else is mode 0444, the number the notice
  // below has to show.
  std::filesystem::permissions(At("Names"), std::filesystem::perms::owner_read |
                                                std::filesystem::perms::group_read |
                                                std::filesystem::perms::others_read);
  p.platform.Keys("YY");
  ASSERT_TRUE(Identify());
  EXPECT_EQ(players.BestGames[0][0].word, "BASTION");

  testing::HeadlessProgram q{FolderData(), Folder()};
  q.machine.console.SetWidth(40);
  q.platform.Keys("NZed\r").Then([&] {
    EXPECT_SCREEN_ROWS(q.Screen(), 3, 8, R"(  The names file Names cannot be
  written: it is read-only for its
  mode (0444).

  Zed is not registered. Back to the
  title.)");
  });
  q.platform.Advance(1).Keys(" ");
  PlayerState someone;
  EXPECT_FALSE(IdentifyPlayer(q.machine, someone));
  EXPECT_EQ(Read("Names"), "Bob\r\n");
  EXPECT_FALSE(Exists("ZED.GAM"));  // nothing left behind
  EXPECT_EQ(EntryCount(), 2);
  EXPECT_TRUE(q.platform.ScriptDone());
}

TEST_F(IdentifyPlayerTest, OnADiskThatTakesNoWriteARegisteredPlayerPlays) {
  Write("Names", "Bob\r\n");
  Write("BOB.GAM", HistoryWith("BASTION"));
  p.platform.FileFaults().FailCall(FileCall::Write, 1, EROFS, true);
  p.platform.Keys("YY");
  ASSERT_TRUE(Identify());
  EXPECT_EQ(players.BestGames[0][0].word, "BASTION");
  // The fault waits for the first write, so a count of 0 shows that none was even tried: a
  // registered player with a history file needs only reading.
  EXPECT_EQ(p.platform.FileFaults().Failed(), 0);
}

TEST_F(IdentifyPlayerTest, AFolderWithoutLocksIsToldOnceAndPlayGoesOn) {
  Write("Names", "Bob\r\n");
  Write("BOB.GAM", HistoryWith("BASTION"));
  // Failing to lock the folder is a warning, not an end: after the notice the question comes as
  // usual, and the player is loaded.
  p.platform.FileFaults().FailCall(FileCall::Lock, 1, ENOLCK, true);
  p.platform.Then([&] {
    EXPECT_SCREEN_ROWS(p.Screen(), 3, 9, R"(  The folder of the player files
  cannot be locked: No locks
  available.

  You can play, but two games in this
  folder at the same time could lose
  each other's results.)");
  });
  p.platform.Advance(1).Keys(" ").Keys("YY");
  ASSERT_TRUE(Identify());
  EXPECT_EQ(players.BestGames[0][0].word, "BASTION");
  // Not again in the same run.
  p.machine.console.SetWidth(40);
  p.platform.Then([&] { EXPECT_EQ(p.Text(7, 5, 27), "Is your NAME on file? (Y/N)"); }).Keys("YY");
  ASSERT_TRUE(Identify());
  EXPECT_TRUE(p.platform.ScriptDone());
}

TEST_F(IdentifyPlayerTest, AFolderThatCannotBeSearchedIsToldWithTheRealReason) {
  Write("Names", "Bob\r\n");
  // The file is there but cannot be looked at. Taking that failure for absence would ask a
  // registered player for a new name.
  p.platform.FileFaults().FailCall(FileCall::Stat, 1, EACCES, true);
  p.platform.Then([&] {
    EXPECT_SCREEN_ROWS(p.Screen(), 3, 4, R"(  The names file Names cannot be read:
  Permission denied.)");
  });
  p.platform.Advance(1).Keys(" ");
  EXPECT_FALSE(Identify());
  EXPECT_TRUE(p.platform.ScriptDone());
}

TEST_F(IdentifyPlayerTest, ANamesFileThatCannotBeMadeLeavesTheNamePromptAndTellsARegistrationWhy) {
  // No names file, and a folder where nothing can be made.
  p.platform.FileFaults().FailCall(FileCall::Open, 1, EROFS, true);
  p.platform.Then([&] { EXPECT_EQ(p.Text(14, 15, 15), "Type your name:"); });
  p.platform.Keys("Zed\r").Then([&] {
    std::string told;
    for (int row = 3; row <= 8; ++row) {
      const std::string text = p.Row(row);
      // Joins the rows without their margin of two, so that a sentence broken between rows can be
      // found whole. With the last letter at index 37, the count is 36, which takes indexes 2 to
      // 37.
      told += text.substr(2, text.find_last_not_of(' ') - 1) + ' ';
    }
    EXPECT_NE(told.find("The names file Names cannot be written:"), std::string::npos) << told;
    EXPECT_NE(told.find("Read-only file system."), std::string::npos) << told;
    EXPECT_NE(told.find("Zed is not registered."), std::string::npos) << told;
  });
  p.platform.Advance(1).Keys(" ");
  EXPECT_FALSE(Identify());
  EXPECT_FALSE(Exists("Names"));
  EXPECT_TRUE(p.platform.ScriptDone());
}

TEST_F(IdentifyPlayerTest, ANamesFileLongerThanItsBoundIsReadUpToItAndToldOnce) {
  // The loop stops at 14,000 lines of 5 bytes, so Zed lies well past the bound. The bound itself
  // falls inside a line: 13,107 lines make 65,535 bytes, and one byte more is read.
  std::string names;
  while (names.size() < 70000) names += "Bob\r\n";
  Write("Names", names + "Zed\r\n");
  p.platform.Then([&] {
    EXPECT_SCREEN_ROWS(p.Screen(), 3, 5, R"(  The names file Names is longer than
  65536 bytes: the names after those
  are not offered.)");
  });
  p.platform.Advance(1).Keys(" ");
  p.platform.Then([&] { EXPECT_EQ(p.Text(7, 5, 27), "Is your NAME on file? (Y/N)"); });
  p.platform.Keys(kEsc);
  EXPECT_FALSE(Identify());
  p.platform.Then([&] { EXPECT_EQ(p.Text(7, 5, 27), "Is your NAME on file? (Y/N)"); });  // told once
  p.platform.Keys(kEsc);
  EXPECT_FALSE(Identify());
  EXPECT_TRUE(p.platform.ScriptDone());
}

// Past the names that are offered a name typed is still found, and no new
// name is added where it could not be offered (else it would be added again
// at every play).
TEST_F(IdentifyPlayerTest, ANamesFileAtItsBoundFindsEveryNameAndRegistersNoNewOne) {
  std::string names;
  while (names.size() < 70000) names += "Bob\r\n";
  names += "Zed\r\n";
  Write("Names", names);
  Write("ZED.GAM", HistoryWith("BASTION"));
  p.platform.Advance(1).Keys(" ");  // the notice of the bound
  // Zed was not among the names offered, so this has to be found by a search that goes on past the
  // bound. The unchanged file below shows that he was not added a second time.
  p.platform.Keys("N").Keys("Zed\r");
  ASSERT_TRUE(Identify());
  EXPECT_EQ(players.BestGames[0][0].word, "BASTION");
  EXPECT_EQ(Read("Names"), names);

  // A new name where it would end past the bound: just below it, or over it.
  std::string nearlyFull;
  for (int i = 0; i < 13106; ++i) nearlyFull += "Bob\r\n";  // 65,530 bytes: "Kim\r\n" would end past
  for (const std::string& before : {names, nearlyFull}) {
    Write("Names", before);
    testing::HeadlessProgram q{FolderData(), Folder()};
    q.machine.console.SetWidth(40);
    // Just the file over the bound brings the notice first. For the other, this blank would have
    // no notice to answer and would go to the question.
    if (before.size() > kNamesReadLimit) q.platform.Advance(1).Keys(" ");
    q.platform.Keys("N").Keys("Kim\r").Then([&] {
      EXPECT_SCREEN_ROWS(q.Screen(), 3, 8, R"(  The names file Names has no room for
  another name: only its first 65536
  bytes are read.

  Kim is not registered. Back to the
  title.)");
    });
    q.platform.Advance(1).Keys(" ");
    PlayerState someone;
    EXPECT_FALSE(IdentifyPlayer(q.machine, someone));
    EXPECT_TRUE(q.platform.ScriptDone());
    EXPECT_EQ(Read("Names"), before);
    EXPECT_FALSE(Exists("KIM.GAM"));
  }
}

}  // namespace
}  // namespace lexipond
