// The manual builder: the source's notation into the documentation file's
// exact bytes, the faults it refuses, the check of a built file, and the
// man page.
#include "manual_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "docs_fixtures.h"
#include "players/history_file.h"
#include "players/names_file.h"

namespace lexipond {
namespace {

std::vector<ManualLine> Parsed(const std::string& source) {
  auto parsed = ParseManualSource(source);
  if (const auto* fault = std::get_if<SourceFault>(&parsed)) {
    ADD_FAILURE() << "line " << fault->line << ": " << fault->message;
    return {};
  }
  return std::get<std::vector<ManualLine>>(parsed);
}

const std::string kDigits80 =
    "12345678901234567890123456789012345678901234567890123456789012345678901234567890";
const std::string kDigits79 = kDigits80.substr(0, 79);

TEST(ManualBuilder, WritesEveryKindOfRecord) {
  const std::string source =
      "%% a comment, in neither output\n"
      "%page First page\n"
      "An ordinary line   \n"  // trailing spaces go
      "\n"
      "%soft Soft heading\n" +
      kDigits80 + "\n" + kDigits79 + "\r\n" +
      "Caf\xC3\xA9 \xE2\x96\x80\n"  // é and the upper half block
      "%%%percent\n";
  const std::string bytes = DocumentationFileBytes(Parsed(source));
  const std::string expected = "9\x04" + std::string(77, ' ') + " " +                 // the count record
                               "First page\x04" + std::string(68, ' ') + "\xFF" +     // page start mark
                               "An ordinary line\x04" + std::string(62, ' ') + " " +  // no mark: a space
                               std::string(79, ' ') + "\x04" +                        // the blank record
                               "Soft heading\x04" + std::string(66, ' ') + '\0' +     // soft page mark
                               kDigits80 +           // full: no line end, no mark
                               kDigits79 + "\x04" +  // the line end is the flag byte
                               "Caf\x82 \xDF\x04" + std::string(72, ' ') + " " +  // code page 437
                               "%percent\x04" + std::string(70, ' ') + " ";
  ASSERT_EQ(bytes.size(), expected.size());
  for (size_t record = 0; record < expected.size() / 80; ++record) {
    EXPECT_EQ(bytes.substr(record * 80, 80), expected.substr(record * 80, 80)) << "record " << record + 1;
  }
  // Nine records are too few for the game's pager.
  const auto fault = DocumentationFileFault(bytes);
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(fault->message, "the last text record is 9, a manual's is 25 or more");
}

TEST(ManualBuilder, RefusesWhatTheFileCannotHold) {
  struct Case {
    std::string source;
    int line;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"fine\n\ta tab\n", 2, "a tab: use spaces"},
      {"\xE2\x82\xAC uro\n", 1, "the character U+20AC has no code page 437 form"},
      {"bell \xE2\x80\xA2\n", 1, "a control character (U+2022)"},  // the bullet is code 7
      {"caf\xC3 x\n", 1, "not UTF-8 at byte 4"},
      {kDigits80 + "1\n", 1, "81 characters, more than 80"},
      {"%page " + kDigits79 + "\n", 1, "a marked line holds at most 78 characters"},
      {kDigits79 + "\xC2\xA0\n", 1, "the 80th character would read as a page mark"},
      {"%pagebreak\n", 1, "a mark needs its line: \"%page TEXT\" or \"%soft TEXT\""},
      {"%soft \n", 1, "a mark needs its line: \"%page TEXT\" or \"%soft TEXT\""},
      {"%page[FILES Files\n", 1, "a page mark's [name] is not closed"},
      {"%new page\n", 1,
       "unknown mark (%page, %soft, %game, %man, %both, %% for a comment, %%% for a line that begins with "
       "%)"},
  };
  for (const Case& c : cases) {
    auto parsed = ParseManualSource(c.source);
    const auto* fault = std::get_if<SourceFault>(&parsed);
    ASSERT_NE(fault, nullptr) << c.source;
    EXPECT_EQ(fault->line, c.line) << c.source;
    EXPECT_EQ(fault->message, c.message) << c.source;
  }
  // A marked line of 78 characters fits.
  EXPECT_EQ(Parsed("%page " + kDigits80.substr(0, 78) + "\n").size(), 1u);
}

TEST(ManualBuilder, CheckNamesTheFirstBadRecord) {
  const std::string good = DocumentationFileBytes(testing::NumberedLines(30));
  ASSERT_EQ(DocumentationFileFault(good), std::nullopt);
  EXPECT_EQ(DocumentationFileFault(DocumentationFileBytes(testing::NumberedLines(25))), std::nullopt);
  struct Case {
    std::string bytes;
    long long record;
    std::string message;
  };
  std::string control = good;
  control[4 * 80 + 3] = '\x0C';  // a form feed in record 5
  std::string fullWithNul = good;
  fullWithNul.replace(9 * 80, 80, kDigits79 + '\0');  // record 10: a full line ending in 0
  std::string counted = good;
  counted.replace(0, 2, "31");
  std::string notANumber = good;
  notANumber.replace(0, 2, "x1");
  std::string zero = good;
  zero.replace(0, 2, " 0");
  std::string short24 = DocumentationFileBytes(testing::NumberedLines(24));
  const std::vector<Case> cases = {
      {control, 5, "a control code 12 at byte 4"},
      {fullWithNul, 10, "a control code 0 at byte 80 (a full line has no line end byte 4)"},
      {counted, 1, "it counts 31 records, the file holds 30"},
      {notANumber, 1, "it does not begin with the number of the last text record"},
      {zero, 1, "the number of the last text record is 0"},
      {short24, 1, "the last text record is 24, a manual's is 25 or more"},
      {DocumentationFileBytes({}), 1, "the last text record is 1, a manual's is 25 or more"},
      {good.substr(0, good.size() - 1), 30, "a short record of 79 bytes"},
      {"", 1, "the file is empty"},
  };
  for (const Case& c : cases) {
    const auto fault = DocumentationFileFault(c.bytes);
    ASSERT_TRUE(fault.has_value()) << c.message;
    EXPECT_EQ(fault->record, c.record) << c.message;
    EXPECT_EQ(fault->message, c.message);
  }
}

// The man page's head: its title line with the date and version, the
// name and the synopsis.
const std::string kManHead =
    ".\\\" lexipond(6), made by lexipond-manual from the manual's source.\n"
    ".TH LEXIPOND 6 \"2026-01-02\" \"Lexipond 1.2.3\" \"Games\"\n"
    ".\\\" Ragged right and no hyphenation: the manual's words stay whole.\n"
    ".ad l\n"
    ".nh\n"
    ".SH NAME\n"
    "lexipond \\- a word game: find the words hidden in a word, against the clock\n"
    ".SH SYNOPSIS\n"
    ".B lexipond\n"
    ".RB [ \\-\\-no\\-resize ]\n"
    ".br\n"
    ".B lexipond\n"
    ".BR \\-\\-help \" | \" \\-\\-version\n";

const ManPageFacts kFacts{"1.2.3", "2026-01-02", "/usr/share/games/lexipond"};

TEST(ManualBuilder, ManPageEscapesWhatRoffWouldRead) {
  const std::string page = ManPage(Parsed("%page[FILES] Where the files live\n"
                                          "\n"
                                          ".SH not a request\n"
                                          "'br not one either\n"
                                          "C:\\GAMES and --help, 'quoted' `x` ~ ^\n"
                                          "%soft A \"sub\" heading\n"
                                          "Caf\xC3\xA9\n"
                                          "\n"),
                                   kFacts);
  EXPECT_EQ(page, kManHead +
                      ".SH \"FILES\"\n"
                      "\\&.SH not a request\n"
                      "\\(aqbr not one either\n"
                      "C:\\eGAMES and \\-\\-help, \\(aqquoted\\(aq \\(gax\\(ga \\(ti \\(ha\n"
                      ".SS \"A \\(dqsub\\(dq heading\"\n"
                      "Caf\\[u00E9]\n");
}

// Prose is filled, paragraphs parted; an indented block is a list when
// every line is a term with its text or a further line of that text, and
// is set as it stands when it is not; lines for one output only stay out
// of the other; @DATADIR@ names the data folder, and a line it makes too
// long is parted.
TEST(ManualBuilder, ManPageFillsProseAndSetsListsAndBlocks) {
  const auto lines = Parsed(
      "%page[KEYS] The keys\n"
      "First paragraph,\n"
      "its second line.\n"
      "\n"
      "   Enter      store the word\n"
      "   Tab        delete an entry: type its\n"
      "              number\n"
      "After the list.\n"
      "\n"
      "   a word in the list       +1 point\n"
      "   a word not in the list,\n"
      "   all letters in it        -1 point\n"
      "%game\n"
      "Only in the game, page 3.\n"
      "%man\n"
      "%page[FILES] Files\n"
      "The data lie in @DATADIR@, as the installation made the folder that\n"
      "%both\n"
      "Both again.\n");
  EXPECT_EQ(ManPage(lines, kFacts),
            kManHead +
                ".SH \"KEYS\"\n"
                "First paragraph,\n"
                "its second line.\n"
                ".TP 11\n"
                "\\fBEnter\\fR\n"
                "store the word\n"
                ".TP 11\n"
                "\\fBTab\\fR\n"
                "delete an entry: type its\n"
                "number\n"
                ".PP\n"
                "After the list.\n"
                ".PP\n"
                ".nf\n"
                "   a word in the list       +1 point\n"
                "   a word not in the list,\n"
                "   all letters in it        \\-1 point\n"
                ".fi\n"
                ".SH \"FILES\"\n"
                "The data lie in /usr/share/games/lexipond, as the installation made the\n"
                "folder that\n"
                "Both again.\n");
  // The documentation file has the game's lines and not the man page's.
  std::string manual;
  const std::string bytes = DocumentationFileBytes(lines);
  for (size_t at = 80; at < bytes.size(); at += 80)
    manual += bytes.substr(at, bytes.find('\x04', at) - at) + "|";
  EXPECT_EQ(bytes.substr(0, 3), "15\x04");
  EXPECT_NE(manual.find("|Only in the game, page 3.|Both again.|"), std::string::npos) << manual;
  EXPECT_EQ(manual.find("DATADIR"), std::string::npos) << manual;
}

// The real manual: each page fits on the screen, and the first fills it,
// so that PgDn from the first page (drawn without alignment) reaches the
// second page's first line; lines of at most 72 characters keep the man
// page inside 80 columns.
TEST(RealManual, PagesFitTheScreen) {
  const auto lines = Parsed(testing::ReadBytes(std::string(LEXIPOND_SOURCE_DIR) + "/data/manual.txt"));
  ASSERT_FALSE(lines.empty());
  ASSERT_EQ(lines.front().mark, LineMark::PageStart);
  std::vector<int> pageLines;
  for (const ManualLine& line : lines) {
    EXPECT_LE(line.text.size(), 72u) << "source line " << line.sourceLine;
    if (line.audience == Audience::Man) continue;
    if (line.mark == LineMark::PageStart) pageLines.push_back(0);
    ++pageLines.back();
  }
  EXPECT_GE(pageLines.size(), 5u);
  EXPECT_EQ(pageLines.front(), 24);
  for (size_t page = 0; page < pageLines.size(); ++page)
    EXPECT_LE(pageLines[page], 24) << "page " << page + 1;
  // After the first, each page shows whole on 23 rows too (22 rows of
  // text): no line of it is left over for a screen of its own.
  for (size_t page = 1; page < pageLines.size(); ++page)
    EXPECT_LE(pageLines[page], 22) << "page " << page + 1;
  EXPECT_EQ(testing::ReadBytes(std::string(LEXIPOND_TEST_DATA_DIR) + "/Lexipond.URN"),
            DocumentationFileBytes(lines));
}

// Each page of the game's manual heads its first line with its number in
// the same place (columns 67-72), counted from 1, as the table of contents
// on the first page counts them.
TEST(RealManual, PagesAreNumberedInOrder) {
  const auto lines = Parsed(testing::ReadBytes(std::string(LEXIPOND_SOURCE_DIR) + "/data/manual.txt"));
  int page = 0;
  for (const ManualLine& line : lines) {
    if (line.audience == Audience::Man || line.mark != LineMark::PageStart) continue;
    ++page;
    const std::string number = "page " + std::to_string(page);
    ASSERT_EQ(line.text.size(), 72u) << line.text;
    EXPECT_EQ(line.text.substr(72 - number.size()), number) << line.text;
  }
  EXPECT_EQ(page, 9);
}

// What the manual tells a new player about names is what the game does:
// the signs it lists are the ones a name may hold, and the history file's
// name is the player's in capitals.
TEST(RealManual, NameRulesAsTheGameHasThem) {
  std::string text;
  for (const ManualLine& line :
       Parsed(testing::ReadBytes(std::string(LEXIPOND_SOURCE_DIR) + "/data/manual.txt")))
    text += line.text + " ";
  const std::string before = "and the signs ";
  const auto from = text.find(before);
  ASSERT_NE(from, std::string::npos);
  const auto to = text.find(" only", from);
  ASSERT_NE(to, std::string::npos);
  std::string listed;
  for (const char ch : text.substr(from + before.size(), to - from - before.size()))
    if (ch != ' ') listed += ch;
  std::string allowed;
  for (int code = 33; code < 127; ++code) {
    const auto ch = static_cast<unsigned char>(code);
    if (std::isalnum(ch) == 0 && NameCharacterAllowed(ch)) allowed += static_cast<char>(ch);
  }
  EXPECT_EQ(listed, allowed);
  EXPECT_EQ(HistoryFileName("bob"), "BOB.GAM");
  EXPECT_NE(text.find("(BOB.GAM for bob)"), std::string::npos);
}

// A "(see HEADING)" sends the reader to a section of that heading, and
// the option that marks entries sends them to the section with the marks.
TEST(RealManual, ReferencesNameTheSectionMeant) {
  const auto lines = Parsed(testing::ReadBytes(std::string(LEXIPOND_SOURCE_DIR) + "/data/manual.txt"));
  std::vector<std::string> headings;
  std::vector<std::string> sections;
  std::string text;
  for (const ManualLine& line : lines) {
    if (line.mark == LineMark::PageStart) {
      headings.push_back(line.manHeading);
      sections.emplace_back();
    }
    // Lines joined as one text, each without its indent.
    const std::string words = line.text.substr(std::min(line.text.find_first_not_of(' '), line.text.size()));
    if (!sections.empty()) sections.back() += words + " ";
    text += words + " ";
  }
  ASSERT_FALSE(headings.empty());
  int references = 0;
  for (auto at = text.find("(see "); at != std::string::npos; at = text.find("(see ", at + 1)) {
    const std::string heading = text.substr(at + 5, text.find(')', at) - at - 5);
    EXPECT_NE(std::find(headings.begin(), headings.end(), heading), headings.end()) << heading;
    ++references;
  }
  EXPECT_GE(references, 2);
  const auto marks = std::find_if(sections.begin(), sections.end(), [](const std::string& section) {
    return section.find("a word you entered before") != std::string::npos;
  });
  ASSERT_NE(marks, sections.end());
  const auto option = std::find_if(sections.begin(), sections.end(), [](const std::string& section) {
    return section.find("--check-words     Check each entry") != std::string::npos;
  });
  ASSERT_NE(option, sections.end());
  EXPECT_NE(option->find("(see " + headings[static_cast<size_t>(marks - sections.begin())] + ")"),
            std::string::npos);
}

// The manual the game pages through names every option the game takes,
// not the man page alone.
TEST(RealManual, GameManualNamesEveryOption) {
  std::string text;
  for (const ManualLine& line :
       Parsed(testing::ReadBytes(std::string(LEXIPOND_SOURCE_DIR) + "/data/manual.txt")))
    if (line.audience != Audience::Man) text += line.text + " ";
  for (const char* option : {"--minutes=N", "--check-words", "--daily", "--printer=off", "--no-resize"})
    EXPECT_NE(text.find(option), std::string::npos) << option;
}

// groff reads the built man page without a warning, and its FILES section
// says where the player's files live.
TEST(RealManual, ManPagePassesGroff) {
  const std::string manPage = std::string(LEXIPOND_TEST_DATA_DIR) + "/../man/lexipond.6";
  std::FILE* groff = popen(("groff -man -ww -z '" + manPage + "' 2>&1").c_str(), "r");
  ASSERT_NE(groff, nullptr);
  std::string said;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, groff) != nullptr) said += buffer;
  const int status = pclose(groff);
  EXPECT_EQ(status, 0) << "groff (package groff-base) is needed: " << said;
  EXPECT_EQ(said, "");
  const std::string text = testing::ReadBytes(manPage);
  const auto files = text.find(".SH \"FILES\"");
  ASSERT_NE(files, std::string::npos);
  const std::string section = text.substr(files, text.find(".SH", files + 1) - files);
  for (const char* name : {"Names", "NAME.GAM", "LPT1.PRN", "lp LPT1.PRN", "Lexipond.URN",
                           "the folder the game is started from"})
    EXPECT_NE(section.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace lexipond
