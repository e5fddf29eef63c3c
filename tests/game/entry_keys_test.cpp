// The keys of a game: letters typed into the entry grid, Enter with the
// page turn, Backspace, the delete dialog, Esc and the full list.
#include <gtest/gtest.h>

#include "analysis/word_lookup.h"
#include "game/entry_check.h"
#include "game_in_play.h"

namespace lexipond {
namespace {

using testing::GameInPlay;
using testing::kEsc;

// Each case gets a game of its own, so the column can be worked out from the stored text alone:
// the first cell's text starts at column 5, and a key that is ignored must not move it. "a1 b,"
// stores AB and leaves the column at 7; the twelve letters store eleven and leave it at 16.
TEST(TypedKeys, LettersAreShownAndStoredInUpperCaseAndOtherKeysDoNothing) {
  struct Case {
    std::string keys;
    std::string stored;
  };
  // The literal with the accented letters is split before its last b because a hex escape takes in
  // every hex digit that follows: written together, \xC8b would be read as one escape and the b
  // would be lost.
  const Case cases[] = {
      {"e", "E"},
      {"eZ", "EZ"},
      {"a1 b,", "AB"},  // digits, the space and punctuation do nothing
      // Only a-z and A-Z are letters: [ ` { ~ and the code page's accented
      // letters (here é 130, É 144, ñ 164, code 200) are ignored too.
      {"a[`{~_b", "AB"},
      {"a\x82\x90\xA4\xC8"
       "b",
       "AB"},
      {"abcdefghijkl", "ABCDEFGHIJK"},  // the twelfth character is neither shown nor stored
  };
  for (const Case& c : cases) {
    GameInPlay g;
    g.Type(c.keys);
    EXPECT_EQ(g.Game().CurrentEntry, c.stored) << c.keys;
    // The stored text is padded with blanks and cut to 12 characters, one more than an entry can
    // hold. A twelfth letter that was drawn but not stored would therefore show up here, in column
    // 16.
    EXPECT_EQ(g.p.Text(5, 5, 12), (c.stored + "            ").substr(0, 12)) << c.keys;
    EXPECT_EQ(g.Game().EntryColumn, 5 + static_cast<int>(c.stored.size())) << c.keys;
  }
}

TEST(TypedKeys, ArrowAndFunctionKeysDoNothing) {
  GameInPlay g;
  g.Type("ab");
  // Read as plain characters, these scan codes would be H, K, M, P, ;, D and S. An extended key
  // taken for an ordinary one would thus add letters to AB.
  for (int scan : {72, 75, 77, 80, 59, 68, 83}) g.p.platform.Extended(scan);
  while (!g.p.platform.ScriptDone()) PollStep(g.play);
  EXPECT_EQ(g.Game().CurrentEntry, "AB");
  EXPECT_EQ(g.Game().NextEntry, 1);
  EXPECT_EQ(testing::RowAsText(g.p.Screen(), 5), " 1  AB");
}

TEST(EnterKey, OnAnEmptyEntryAddsNothingAndMovesNothing) {
  GameInPlay g;
  g.Type("\r");
  // The second Enter meets the empty entry 2, so this covers a refused Enter after an accepted one
  // as well as at the start of the game.
  g.Type("ab\r\r");
  EXPECT_EQ(g.Game().NextEntry, 2);
  // The live list is indexed by entry number, so the first entry is at 1, not 0.
  EXPECT_EQ(g.Game().PlayerWords[1], "AB");
  EXPECT_EQ(testing::RowAsText(g.p.Screen(), 5), " 1  AB           2");
  EXPECT_EQ(g.Game().EntryRow, 5);
  // Cells are 16 columns apart: entry 1 has its text at column 5, entry 2 at 21, and the others of
  // the row at 37, 53 and 69.
  EXPECT_EQ(g.Game().EntryColumn, 21);
}

TEST(EnterKey, NumberFormsOfEntriesNineTenAndOneHundred) {
  GameInPlay g;
  g.Enter(10, "ab");
  // The line break right after the opening parenthesis is not a screen row: the five lines that
  // follow it are rows 5 to 9. Entries stand on every second row, five to a row, so ten of them
  // fill rows 5 and 7 and entry 11 waits on row 9.
  EXPECT_SCREEN_ROWS(g.p.Screen(), 5, 9, R"(
 1  AB           2  AB           3  AB           4  AB           5  AB

 6  AB           7  AB           8  AB           9  AB           10 AB

 11)");
  EXPECT_EQ(g.Game().EntryColumn, 5);
  EXPECT_EQ(g.Game().EntryRow, 9);
  // Ten entries and 89 more make 99, which leaves entry 100 as the one being typed. It falls in
  // the last cell of the second page, entries 51 to 100.
  g.Enter(89, "ab");
  // A number of three digits pushes the text one column to the right, to 70 instead of 69, so
  // eleven letters end exactly at column 80. This is the one cell where a full entry touches the
  // screen's edge.
  g.Type("abcdefghijk");  // entry 100 in the last cell of row 23, up to column 80
  EXPECT_SCREEN_ROWS(g.p.Screen(), 21, 25, R"(
 91 AB           92 AB           93 AB           94 AB           95 AB

 96 AB           97 AB           98 AB           99 AB           100 ABCDEFGHIJK

              Press TAB key to DELETE an entry or ESC to END game)");
  EXPECT_EQ(testing::RowAsText(g.p.Screen(), 5).substr(0, 6), " 51 AB");  // nothing scrolled
}

// On 23 rows the grid ends at row 21: a page holds 45 entries, on screen
// and on paper, and the full list's last page is entries 271 to 300.
TEST(EnterKey, OnTwentyThreeRowsThePageTurnsAtFortyFive) {
  // Rows 5 to 21 in steps of two are nine rows of five cells, which gives the 45. The help line
  // moves up to row 23 with the shorter screen.
  GameInPlay g(23);
  g.p.program.shell.PrinterOn = true;
  g.Enter(44, "ab");
  // The last cell is filled but not yet entered. The screen and the empty printer output below
  // show that the page turns at Enter, not when its last cell is typed into.
  g.Type("sta");
  EXPECT_SCREEN_ROWS(g.p.Screen(), 17, 23, R"(
 31 AB           32 AB           33 AB           34 AB           35 AB

 36 AB           37 AB           38 AB           39 AB           40 AB

 41 AB           42 AB           43 AB           44 AB           45 STA

              Press TAB key to DELETE an entry or ESC to END game)");
  EXPECT_EQ(g.p.platform.PrinterOutput(), "");
  g.Type("\r");
  EXPECT_SCREEN_ROWS(g.p.Screen(), 4, 23, R"(

 46

















              Press TAB key to DELETE an entry or ESC to END game)");
  EXPECT_EQ(g.Game().EntryRow, 5);
  // On paper a single-digit number is followed by one blank where the screen has two, though both
  // keep 16 columns to an entry. The last line's own line end and two empty lines close the page.
  EXPECT_EQ(g.p.platform.PrinterOutput(),
            " 1 AB            2 AB            3 AB            4 AB            5 AB\n"
            " 6 AB            7 AB            8 AB            9 AB            10 AB\n"
            " 11 AB           12 AB           13 AB           14 AB           15 AB\n"
            " 16 AB           17 AB           18 AB           19 AB           20 AB\n"
            " 21 AB           22 AB           23 AB           24 AB           25 AB\n"
            " 26 AB           27 AB           28 AB           29 AB           30 AB\n"
            " 31 AB           32 AB           33 AB           34 AB           35 AB\n"
            " 36 AB           37 AB           38 AB           39 AB           40 AB\n"
            " 41 AB           42 AB           43 AB           44 AB           45 STA\n\n\n");

  // With the 45 entries of the first page this makes 299. Six full pages, 6 * 45 = 270 entries,
  // are printed by then, so the output measured next ends before entry 271.
  g.Enter(254, "cd");
  const std::size_t printed = g.p.platform.PrinterOutput().size();
  g.Type("ef\r");  // the 300th entry ends the game
  EXPECT_TRUE(g.Game().PlayerEnded);
  const std::string lastPage = g.p.platform.PrinterOutput().substr(printed);
  // The first 21 characters are one 16-column field and the number of the next. Entry 271 is CD
  // because entries 46 to 299 were all typed as "cd".
  EXPECT_EQ(lastPage.substr(0, 21), " 271 CD          272 ");
  EXPECT_NE(lastPage.find("300 EF\n\n\n"), std::string::npos) << lastPage;
}

TEST(EnterKey, ThePageTurnsAtFiftyAndThePageGoesToThePrinter) {
  GameInPlay g;
  g.p.program.shell.PrinterOn = true;
  // Stopping at 49 shows that the printer gets whole pages and not single entries; the fiftieth
  // then sends the page and clears the grid for 51.
  g.Enter(49, "ab");
  EXPECT_EQ(g.p.platform.PrinterOutput(), "");
  g.Enter(1, "ab");
  EXPECT_SCREEN_ROWS(g.p.Screen(), 4, 25, R"(

 51



















              Press TAB key to DELETE an entry or ESC to END game)");
  EXPECT_EQ(g.Game().EntryRow, 5);
  EXPECT_EQ(g.Game().EntryColumn, 5);
  EXPECT_EQ(g.p.platform.PrinterOutput(),
            " 1 AB            2 AB            3 AB            4 AB            5 AB\n"
            " 6 AB            7 AB            8 AB            9 AB            10 AB\n"
            " 11 AB           12 AB           13 AB           14 AB           15 AB\n"
            " 16 AB           17 AB           18 AB           19 AB           20 AB\n"
            " 21 AB           22 AB           23 AB           24 AB           25 AB\n"
            " 26 AB           27 AB           28 AB           29 AB           30 AB\n"
            " 31 AB           32 AB           33 AB           34 AB           35 AB\n"
            " 36 AB           37 AB           38 AB           39 AB           40 AB\n"
            " 41 AB           42 AB           43 AB           44 AB           45 AB\n"
            " 46 AB           47 AB           48 AB           49 AB           50 AB\n\n\n");
}

TEST(EnterKey, APrinterNotReadySwitchesTheEchoOffWithOneBeepAndTheGameGoesOn) {
  for (const PrinterStatus status :
       {PrinterStatus::Timeout, PrinterStatus::OutOfPaper, PrinterStatus::Fault}) {
    // A fresh game for each status, since the first failed page leaves the echo off and would hide
    // what the next status does.
    GameInPlay g;
    g.p.program.shell.PrinterOn = true;
    g.p.platform.SetPrinter(status);
    // The fiftieth entry turns the page, and that is when the printer is first needed. The failure
    // has to be dealt with inside the page turn: an exception leaving it would break off the game.
    EXPECT_NO_THROW(g.Enter(50, "ab")) << static_cast<int>(status);
    EXPECT_FALSE(g.p.program.shell.PrinterOn) << static_cast<int>(status);
    EXPECT_EQ(g.p.platform.Beeps(), 1) << static_cast<int>(status);
    // The printer works again from here, yet nothing may be printed by itself: the echo stays off
    // once it was switched off.
    g.p.platform.SetPrinter(PrinterStatus::Ready);
    g.Enter(1, "cd");
    // The page that could not be printed still counts: fifty entries and one more leave 52 as the
    // next.
    EXPECT_EQ(g.Game().NextEntry, 52) << static_cast<int>(status);
    EXPECT_EQ(g.p.platform.PrinterOutput(), "") << static_cast<int>(status);
  }
}

TEST(BackspaceKey, TakesBackTheLastLetterAndNothingOnAnEmptyEntry) {
  GameInPlay g;
  g.Type("abc\b");
  EXPECT_EQ(g.Game().CurrentEntry, "AB");
  EXPECT_EQ(testing::RowAsText(g.p.Screen(), 5), " 1  AB");
  // Four Backspaces for two letters: the last two find the entry empty and must not eat into the
  // entry's number or move left of column 5.
  g.Type("\b\b\b\b");
  EXPECT_EQ(g.Game().CurrentEntry, "");
  EXPECT_EQ(g.Game().EntryColumn, 5);
  EXPECT_EQ(testing::RowAsText(g.p.Screen(), 5), " 1");
}

// Text that reaches column 80 is where a console may move on to the next row. Row 24 must stay
// empty, which rules out a wrap, and row 5 must still begin with entry 51, which rules out a
// scroll.
TEST(BackspaceKey, AtColumnEightyOfRowTwentyThreeNeitherWrapsNorScrolls) {
  GameInPlay g;
  g.Enter(99, "ab");
  g.Type("abcdefghijk\b");
  EXPECT_EQ(testing::RowAsText(g.p.Screen(), 23).substr(64), " 100 ABCDEFGHIJ");
  EXPECT_EQ(testing::RowAsText(g.p.Screen(), 24), "");
  EXPECT_EQ(testing::RowAsText(g.p.Screen(), 5).substr(0, 6), " 51 AB");
  // The new letter has to land in column 80, where the K was, so the Backspace must have left the
  // entry's column right as well as the picture.
  g.Type("z");
  EXPECT_EQ(testing::RowAsText(g.p.Screen(), 23).substr(64), " 100 ABCDEFGHIJZ");
}

TEST(DeleteDialog, DeletingThreeOfSevenKeepsTheOrderAndThePartlyTypedText) {
  GameInPlay g;
  for (const char* word : {"one", "two", "three", "four", "five", "six", "seven"})
    g.Type(std::string(word) + "\r");
  // Entry 8 is still being typed when Tab opens the dialog. Deleting entry 3 moves entries 4 to 7
  // down by one, and the unfinished text goes with them from cell 8 to cell 7.
  g.Type("eig\t3\r");
  EXPECT_SCREEN_ROWS(g.p.Screen(), 5, 25, R"(
 1  ONE          2  TWO          3  FOUR         4  FIVE         5  SIX

 6  SEVEN        7  EIG

















              Press TAB key to DELETE an entry or ESC to END game)");
  EXPECT_EQ(g.Game().NextEntry, 7);
  EXPECT_EQ(g.Game().EntryRow, 7);
  // Cell 7 is the second of its row, with its text from column 21; the three letters of EIG put
  // the next one at 24. The "h" typed below proves that the entry goes on from there.
  EXPECT_EQ(g.Game().EntryColumn, 24);
  g.Type("h\r");
  EXPECT_EQ(g.Game().PlayerWords[7], "EIGH");
}

TEST(DeleteDialog, TheDeletePromptStandsOnRowTwentyFiveWithTheCursorAndTheWayOut) {
  GameInPlay g;
  std::string statusRow;
  bool cursorShown = false;
  int cursorColumn = 0;
  // The callback runs between two keys of the script, while the dialog waits with the 4 typed and
  // Enter still to come. After the dialog has closed, its prompt and its cursor are gone and could
  // not be checked.
  g.p.platform.Keys("\t").Keys("4").Then([&] {
    statusRow = testing::RowAsText(g.p.Screen(), 25);
    cursorShown = g.p.Screen().CursorShown();
    cursorColumn = g.p.Screen().CursorColumn();
  });
  g.p.platform.Keys("\r");
  while (!g.p.platform.ScriptDone()) PollStep(g.play);
  EXPECT_EQ(statusRow, "    Esc deletes nothing        Delete which entry? 4");
  EXPECT_TRUE(cursorShown);
  // The answer starts at column 52, after the way out and the question, so one digit puts the
  // cursor at 53.
  EXPECT_EQ(cursorColumn, 53);  // after the 4
  EXPECT_FALSE(g.p.Screen().CursorShown());
  EXPECT_EQ(testing::RowAsText(g.p.Screen(), 25),
            "              Press TAB key to DELETE an entry or ESC to END game");
}

TEST(DeleteDialog, AnAnswerThatIsNoNumberKeepsThePromptWithTheNotice) {
  GameInPlay g;
  g.Enter(3, "ab");
  std::string statusRow;
  // Caught after the refused answer and before the next one: the notice stands where the x was, on
  // the same row, and the prompt still waits.
  g.p.platform.Keys("\tx\r").Then([&] { statusRow = testing::RowAsText(g.p.Screen(), 25); });
  g.p.platform.Keys("2\r");
  while (!g.p.platform.ScriptDone()) PollStep(g.play);
  EXPECT_EQ(statusRow, "    Esc deletes nothing        Delete which entry? ?Redo from start");
  EXPECT_EQ(g.Game().NextEntry, 3);  // the second answer deleted entry 2
}

TEST(DeleteDialog, EscLeavesThePromptWithNothingDeletedAndTheGameGoesOn) {
  for (const std::string answer : {"", "2", "x\r"}) {  // at once, mid-answer, at "?Redo from start"
    GameInPlay g;
    g.Enter(3, "ab");
    g.Type("cd");
    // Row 25 is left out because the dialog writes there; it is compared with the help line
    // separately.
    const std::string before = testing::ScreenAsText(g.p.Screen(), 1, 24);
    g.Type("\t" + answer + kEsc);
    EXPECT_EQ(testing::ScreenAsText(g.p.Screen(), 1, 24), before) << answer;
    EXPECT_EQ(g.Game().NextEntry, 4) << answer;
    EXPECT_FALSE(g.Game().PlayerEnded) << answer;  // Esc did not end the game
    EXPECT_FALSE(g.p.Screen().CursorShown()) << answer;
    EXPECT_EQ(testing::RowAsText(g.p.Screen(), 25),
              "              Press TAB key to DELETE an entry or ESC to END game")
        << answer;
    // CDE in entry 4 shows that the letters typed before the dialog were kept and that keys go to
    // the grid again.
    g.Type("e\r");
    EXPECT_EQ(g.Game().PlayerWords[4], "CDE") << answer;
  }
}

TEST(DeleteDialog, ALongAnswerLeavesNothingBehindTheHelpLine) {
  GameInPlay g;
  g.Enter(2, "ab");
  // Only the first 28 zeros are taken, from column 52 to 79, so the answer is 0 and both entries
  // stay. Had the final 1 been taken too, entry 1 would be deleted and the next entry would be 2.
  g.Type("\t" + std::string(30, '0') + "1\r");  // 28 characters fit, up to column 79
  EXPECT_SCREEN_ROWS(g.p.Screen(), 5, 25, R"(
 1  AB           2  AB           3



















              Press TAB key to DELETE an entry or ESC to END game)");
  EXPECT_EQ(g.Game().NextEntry, 3);
}

TEST(DeleteDialog, DeletingSixtyOfSeventyRedrawsTheSecondPage) {
  GameInPlay g;
  // Neighbouring entries differ in their first letter, so a shift by one cell shows in the
  // picture. Entry 60 is IX (60 mod 26 is 8) and entry 61 is JX, which must stand in cell 60
  // afterwards.
  for (int k = 1; k <= 70; ++k) g.Type(std::string(1, static_cast<char>('a' + k % 26)) + "x\r");
  g.Type("q\t60\r");
  // Entry k was the letter k mod 26 (51 Z, 52 A, ...): 51 to 59 stay, 61 to
  // 70 move down one, and "Q", being typed, stands in cell 70.
  EXPECT_SCREEN_ROWS(g.p.Screen(), 5, 13, R"(
 51 ZX           52 AX           53 BX           54 CX           55 DX

 56 EX           57 FX           58 GX           59 HX           60 JX

 61 KX           62 LX           63 MX           64 NX           65 OX

 66 PX           67 QX           68 RX           69 SX           70 Q

)");
  EXPECT_EQ(g.Game().NextEntry, 70);
}

TEST(DeleteDialog, ZeroOrTheNumberOfTheNextEntryDeletesNothing) {
  // With three entries stored, 1 to 3 can be deleted. 4 is the number of the entry still being
  // typed, and it must be refused without losing that text.
  for (const char* answer : {"0\r", "4\r", "-2\r"}) {
    GameInPlay g;
    g.Enter(3, "ab");
    g.Type("cd");
    const std::string before = testing::ScreenAsText(g.p.Screen(), 1, 24);
    g.Type(std::string("\t") + answer);
    EXPECT_EQ(testing::ScreenAsText(g.p.Screen(), 1, 24), before) << answer;
    EXPECT_EQ(g.Game().NextEntry, 4) << answer;
    EXPECT_EQ(g.Game().CurrentEntry, "CD") << answer;
    EXPECT_EQ(testing::RowAsText(g.p.Screen(), 25),
              "              Press TAB key to DELETE an entry or ESC to END game");
  }
}

TEST(DeleteDialog, AfterAnEntryEndingAtColumnEightyBackspaceStillWorks) {
  GameInPlay g;
  g.Enter(99, "ab");
  g.Type("abcdefghijk\t3\r");
  // Entry 100's text moves to cell 99: columns 53 to 63.
  EXPECT_EQ(g.Game().EntryRow, 23);
  // The eleven letters came from a cell where they ended at column 80. In cell 99 they end at 63,
  // so the column has to be worked out anew from the new cell: 53 + 11 = 64.
  EXPECT_EQ(g.Game().EntryColumn, 64);
  EXPECT_EQ(testing::RowAsText(g.p.Screen(), 23).substr(48), " 99 ABCDEFGHIJK");
  g.Type("\b");
  EXPECT_EQ(testing::RowAsText(g.p.Screen(), 23).substr(48), " 99 ABCDEFGHIJ");
}

TEST(EscKey, TheMinuteMarkAndTheTimeBonus) {
  struct Case {
    double seconds;
    int minutes;
    int bonus;
    const char* row1;
  };
  // Minutes are whole minutes gone by, so 2:59 counts as 2. The bonus is 17 less the minutes and
  // stops at 0: 16 minutes still earn 1, 17 and 20 earn nothing.
  const Case cases[] = {
      {2 * 60 + 59, 2, 15, "                                              Terminated at 2 minute mark"},
      {20 * 60, 20, 0, "                                              Terminated at 20 minute mark"},
      {16 * 60 + 59, 16, 1, "                                              Terminated at 16 minute mark"},
      {40, 0, 17, "                                              Terminated at 0 minute mark"},
      {17 * 60, 17, 0, "                                              Terminated at 17 minute mark"},
  };
  for (const Case& c : cases) {
    GameInPlay g;
    // The clock is moved before any key is typed, so the whole time has passed when Esc is read.
    g.p.platform.Advance(c.seconds);
    g.Type(std::string("ab") + kEsc);
    EXPECT_TRUE(g.Game().PlayerEnded);
    EXPECT_EQ(g.Game().GameState, GamePhase::SearchDone);
    const FinishedGame game = g.Finished();
    EXPECT_EQ(game.ElapsedMinutes, c.minutes);
    EXPECT_EQ(game.TimeBonus, c.bonus);
    EXPECT_EQ(game.Ending, GameEnd::Escape);
    EXPECT_TRUE(game.PlayerWords.empty());  // "AB" was never entered
    EXPECT_EQ(testing::RowAsText(g.p.Screen(), 1), c.row1);
  }
}

TEST(EscKey, PrintsTheEntriesOfTheCurrentPage) {
  GameInPlay g;
  g.p.program.shell.PrinterOn = true;
  g.Enter(2, "ab");
  g.Type("cd");  // a partly typed entry is not printed
  g.Type(kEsc);
  EXPECT_EQ(g.p.platform.PrinterOutput(), " 1 AB            2 AB\n\n\n");
}

// The fiftieth entry has already printed its page and opened an empty one. Esc then has no entry
// to print and sends only the three line ends that close a page.
TEST(EscKey, WithExactlyFiftyEntriesPrintsThreeEmptyLines) {
  GameInPlay g;
  g.p.program.shell.PrinterOn = true;
  g.Enter(50, "ab");
  const std::string page = g.p.platform.PrinterOutput();
  g.Type(kEsc);
  EXPECT_EQ(g.p.platform.PrinterOutput().substr(page.size()), "\n\n\n");
}

TEST(FullList, TheThreeHundredthEntryEndsTheGameAndCounts) {
  GameInPlay g;
  g.p.program.shell.PrinterOn = true;
  g.p.platform.Advance(3 * 60 + 10);
  g.Enter(299, "ab");
  // Five pages, entries 1 to 250, are on paper by now. Cutting them off leaves the last page, 251
  // to 300, which is printed as the game ends and must not wait for a next page.
  const std::string printed = g.p.platform.PrinterOutput();
  g.Type("last\r");
  EXPECT_TRUE(g.Game().PlayerEnded);
  const FinishedGame game = g.Finished();
  // The finished game has one element for each entry, with no unused place at the front as in the
  // live list, so its size is the number of entries.
  EXPECT_EQ(game.PlayerWords.size(), 300u);
  EXPECT_EQ(game.PlayerWords.back(), "LAST");
  EXPECT_EQ(game.ElapsedMinutes, 3);
  // 17 less the 3 whole minutes; the 10 seconds do not count.
  EXPECT_EQ(game.TimeBonus, 14);
  EXPECT_EQ(game.Ending, GameEnd::FullList);
  EXPECT_EQ(testing::RowAsText(g.p.Screen(), 1),
            "                             Game terminated  Terminated at 3 minute mark");
  const std::string page = g.p.platform.PrinterOutput().substr(printed.size());
  EXPECT_EQ(page.substr(0, 23), " 251 AB          252 AB");
  EXPECT_NE(page.find(" 300 LAST\n\n\n"), std::string::npos);
}

// With the check of entries on, each entry is judged at Enter against the
// small word files and the entries before it; a wrong or repeated one is
// marked in its cell by a sign and a colour.
TEST(CheckedEntries, EachKindOfWrongEntryHasItsMarkAndColour) {
  GameInPlay g;
  g.play.options.CheckWords = true;
  // An assertion that ends the test, because none of the marks below would mean anything without
  // the word files.
  ASSERT_TRUE(WordFilesCanServe(g.p.machine, g.p.program.wordFiles, 7));
  struct Case {
    std::string entry;
    int colour;  // of the entry and its sign
  };
  // The cases are typed into one game in this order, and the later BAIT and BOAT need the earlier
  // ones to be repeats. The second BOAT keeps its ! in colour 12, so letters the target lacks
  // count before repetition.
  const Case cases[] = {
      {"BAIT", 15},     // a word of ABSTAIN: no sign
      {"BAT", 14},      // too short
      {"BOAT", 12},     // ABSTAIN has no O
      {"BASS", 12},     // nor a second S
      {"ABSTAIN", 14},  // the target itself
      {"SNAB", 14},     // its letters, but no word of the list
      {"BAIT", 13},     // entered before
      {"BOAT", 12},     // entered before, and still wrong
      {"STAIN", 15},    // a word of the list of another length: no sign
  };
  for (const Case& c : cases) g.Type(c.entry + "\r");
  // The signs are < for too short, ! for letters the target lacks, = for the target, ? for no word
  // of the list and a double quote for a repeat. The raw string lets that quote stand unescaped.
  EXPECT_EQ(testing::ScreenAsText(g.p.Screen(), 5, 7),
            R"( 1  BAIT         2  BAT<         3  BOAT!        4  BASS!        5  ABSTAIN=

 6  SNAB?        7  BAIT"        8  BOAT!        9  STAIN        10)");
  int k = 0;
  for (const Case& c : cases) {
    ++k;
    const int row = EntryCellRow(g.Game(), k);
    // The column right behind the word, where its sign stands: BAT in cell 2 starts at 21, so its
    // sign is at 24. For an entry without a sign this is a blank, which has the entry's colour
    // too.
    const int after = EntryTextColumn(k) + static_cast<int>(c.entry.size());
    EXPECT_EQ(g.p.Attr(row, EntryTextColumn(k)).foreground, c.colour) << c.entry;
    EXPECT_EQ(g.p.Attr(row, after).foreground, c.colour) << c.entry;
  }
  // The marks only tell: the entries score as any other.
  EXPECT_EQ(g.Game().NextEntry, 10);
}

TEST(CheckedEntries, TheWordFilesAreLookedUpByTheWordsLetterGroup) {
  GameInPlay g;
  ASSERT_TRUE(WordFilesCanServe(g.p.machine, g.p.program.wordFiles, 11));
  const HeldWordFiles& files = g.p.program.wordFiles;
  // The words that are not held cover the ways a lookup can miss: a group that lacks the word, a
  // place before the first key or past the last, and a word that differs from a held one only in
  // its last letter.
  for (const auto& [word, held] :
       std::vector<std::pair<std::string, bool>>{{"BAIT", true},         // the first group of &4
                                                 {"SAND", true},         // the last
                                                 {"DETAINS", true},      // the last word of its group
                                                 {"SAINT", false},       // a group of &5 without it
                                                 {"AAAA", false},        // before the first key
                                                 {"ZZZZ", false},        // past the last
                                                 {"ABANDONMENT", true},  // &11, which has no keys
                                                 {"ACCELERATED", true},
                                                 {"ABANDONMENX", false}}) {
    EXPECT_EQ(HoldsWord(files, word), held) << word;
  }
}

TEST(CheckedEntries, AfterADeletionTheMarksAreJudgedAgain) {
  GameInPlay g;
  g.play.options.CheckWords = true;
  ASSERT_TRUE(WordFilesCanServe(g.p.machine, g.p.program.wordFiles, 7));
  // The second BAIT is marked as a repeat at first. ZOOS has letters that ABSTAIN lacks, so its
  // mark does not depend on the other entries and must move with it from cell 3 to cell 2.
  g.Type("bait\rbait\rzoos\r");
  // Entry 1 deleted: the second BAIT repeats nothing any more.
  g.Type("\t1\r");
  EXPECT_EQ(testing::RowAsText(g.p.Screen(), 5), " 1  BAIT         2  ZOOS!        3");
  // Both the sign and the colour of a repeat must go: 15 is the colour of an entry with nothing
  // wrong.
  EXPECT_EQ(g.p.Attr(5, 5).foreground, 15);
  EXPECT_EQ(g.p.Attr(5, 21).foreground, 12);
}

TEST(CheckedEntries, WithoutTheOptionNothingIsMarked) {
  GameInPlay g;
  // The files are ready here too, so the option alone decides that BAT and BOAT, which would get <
  // and !, stay plain.
  ASSERT_TRUE(WordFilesCanServe(g.p.machine, g.p.program.wordFiles, 7));
  g.Type("bat\rboat\r");
  EXPECT_EQ(testing::RowAsText(g.p.Screen(), 5), " 1  BAT          2  BOAT         3");
  EXPECT_EQ(g.p.Attr(5, 21).foreground, 15);
}

}  // namespace
}  // namespace lexipond
