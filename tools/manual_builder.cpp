/*
 * Turns the manual's source text into two outputs, a file of fixed-length records and a roff man
 * page. ParseManualSource makes the ManualLines that both builders take; it stops at the first bad
 * line, and the builders rely on its length limits without testing them again.
 * DocumentationFileBytes writes one record for each line not kept for the man page, behind a count
 * record. ManPage writes headings itself and hands body lines to a ManSection that appends to the
 * same string, so the section must be flushed before a heading and at the end.
 * DocumentationFileFault checks finished bytes and puts a fault into words.
 */
#include "manual_builder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "docs/documentation_check.h"
#include "docs/documentation_file.h"
#include "machine/cp437.h"
#include "machine/utf8.h"

namespace lexipond {

namespace {

constexpr size_t kRecord = kDocRecordLength;
constexpr size_t kMarkedLineLimit = kRecord - 2;  // the line end byte and the flag byte follow

std::string CodePoint(char32_t ch) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(ch));
  return text;
}

std::string TrimTrailingSpaces(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

// One source line's text in code page 437, or what is wrong with it.
struct Converted {
  std::string text;
  // Empty when the conversion worked. Callers test this field and not text, which is empty for a
  // blank line too.
  std::string fault;
};

Converted ToCp437(std::string_view utf8) {
  size_t badAt = 0;
  const auto decoded = DecodeUtf8(utf8, &badAt);
  // DecodeUtf8 reports an offset from 0; the message counts bytes from 1.
  if (!decoded) return {{}, "not UTF-8 at byte " + std::to_string(badAt + 1)};
  Converted out;
  for (const char32_t ch : *decoded) {
    if (ch == '\t') return {{}, "a tab: use spaces"};
    const auto code = UnicodeToCp437(ch);
    if (!code) return {{}, "the character " + CodePoint(ch) + " has no code page 437 form"};
    // Codes below 32 have printable shapes in code page 437, but the line end byte is itself such
    // a code, so one inside the text could not be told from the end of the line.
    if (*code < 32) return {{}, "a control character (" + CodePoint(ch) + ")"};
    out.text.push_back(static_cast<char>(*code));
  }
  return out;
}

// Lays out text, line end byte, spaces, and the flag as the last byte. The text may hold at most
// kMarkedLineLimit characters: at 78 the line end is byte 79 and the flag byte 80, while with a
// longer text the resize would cut off the line end.
std::string Record(std::string_view text, char flag) {
  std::string record(text);
  record.push_back(kLineEndByte);
  record.resize(kRecord - 1, ' ');
  record.push_back(flag);
  return record;
}

// Marked lines come first because their last byte must be the flag. For the others the length
// decides: 80 characters fill the record and leave no room for a line end, 79 leave room for the
// line end alone, and up to 78 go through Record with a space as the flag.
std::string TextRecord(const ManualLine& line) {
  if (line.mark == LineMark::PageStart) return Record(line.text, static_cast<char>(kPageStartMark));
  if (line.mark == LineMark::Soft) return Record(line.text, static_cast<char>(kSoftPageMark));
  if (line.text.empty()) return std::string(kRecord - 1, ' ') + kLineEndByte;  // the blank record
  if (line.text.size() == kRecord) return line.text;
  if (line.text.size() == kRecord - 1) return line.text + kLineEndByte;
  return Record(line.text, ' ');
}

// Text for a roff line: what roff would read as an escape, a request or a
// typographer's quote is written so that it prints as it stands.
std::string RoffText(std::string_view cp437, bool quoted) {
  std::string out;
  for (const char byte : cp437) {
    const char32_t ch = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    switch (ch) {
      case '\\':
        out += "\\e";
        break;
      case '-':
        out += "\\-";
        break;
      case '\'':
        out += "\\(aq";
        break;
      case '`':
        out += "\\(ga";
        break;
      case '~':
        out += "\\(ti";
        break;
      case '^':
        out += "\\(ha";
        break;
      case '"':
        // Inside a quoted macro argument a plain quote would end the argument; in running text it
        // prints as it is.
        out += quoted ? "\\(dq" : "\"";
        break;
      default:
        if (ch < 0x80) {
          out.push_back(static_cast<char>(ch));
        } else {
          char escape[16];
          // Roff's form for a character by its code point: é, for instance, becomes \[u00E9].
          std::snprintf(escape, sizeof escape, "\\[u%04X]", static_cast<unsigned>(ch));
          out += escape;
        }
    }
  }
  // A dot in the first column would make roff take the line for a request. The zero-width \& in
  // front keeps it text.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

std::string Heading(std::string_view cp437) {
  // Headings in capitals, as sections of man pages have them.
  std::string upper(cp437);
  // Only a to z change; accented letters of code page 437 keep their case.
  for (char& ch : upper) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return upper;
}

// The body of a man page's section (or subsection), set as the manual's
// text stands: prose filled, a blank line between paragraphs, a block of
// indented lines as a list of terms or, when it is no list, as it stands.
class ManSection {
 public:
  // Keeps a reference, so the string must outlive the section. The caller writes to it as well,
  // between Flush and Begin.
  explicit ManSection(std::string& out) : out_(out) {}

  // After a heading: the first paragraph needs no paragraph macro.
  void Begin() { started_ = false; }

  void Add(const std::string& cp437) {
    if (cp437.empty()) {
      FlushPart();
      return;
    }
    const bool indented = cp437.front() == ' ';
    // A part is all indented or all unindented, so a change of indentation ends it even without a
    // blank line between. FlushPart relies on this when it picks a form for the whole part.
    if (!part_.empty() && indented != indented_) FlushPart();
    indented_ = indented;
    part_.push_back(cp437);
  }

  void Flush() { FlushPart(); }

 private:
  // A list entry's term and where its text begins, when the line has both.
  struct Entry {
    size_t indent = 0;
    std::string term;
    size_t textColumn = 0;
  };

  // Splits a line at its first run of two or more spaces after the indent. For "  F1  Help" the
  // indent is 2, the gap is at 4 and the text begins at column 6, with the term "F1". Single
  // spaces stay inside the term.
  static std::optional<Entry> AsEntry(const std::string& line) {
    const size_t indent = line.find_first_not_of(' ');
    const size_t gap = line.find("  ", indent);
    if (gap == std::string::npos) return std::nullopt;
    const size_t text = line.find_first_not_of(' ', gap);
    if (text == std::string::npos) return std::nullopt;
    return Entry{indent, line.substr(indent, gap - indent), text};
  }

  // The block as a list: the entries' terms and their texts' lines, or
  // nothing when the block is not one.
  std::optional<std::vector<std::pair<std::string, std::vector<std::string>>>> AsList(size_t& width) const {
    const auto first = AsEntry(part_.front());
    if (!first) return std::nullopt;
    std::vector<std::pair<std::string, std::vector<std::string>>> entries;
    for (const std::string& line : part_) {
      const size_t indent = line.find_first_not_of(' ');
      // Tested before AsEntry, since a further line of text may hold a double space of its own and
      // would then pass for an entry.
      if (indent == first->textColumn && !entries.empty()) {
        entries.back().second.push_back(line.substr(indent));
        continue;
      }
      const auto entry = AsEntry(line);
      // One line that fits neither column makes the whole block no list, and FlushPart then sets
      // it unfilled. This keeps tables and drawings from being torn apart.
      if (!entry || entry->indent != first->indent || entry->textColumn != first->textColumn)
        return std::nullopt;
      entries.push_back({entry->term, {line.substr(entry->textColumn)}});
    }
    // From the term's start to the text's start, as .TP measures it: columns 2 and 6 give 4. Set
    // only when the block is a list.
    width = first->textColumn - first->indent;
    return entries;
  }

  void FlushPart() {
    if (part_.empty()) return;
    size_t width = 0;
    if (!indented_) {
      if (started_) out_ += ".PP\n";
      for (const std::string& line : part_) AddFilled(line);
    } else if (const auto entries = AsList(width)) {
      for (const auto& [term, text] : *entries) {
        out_ += ".TP " + std::to_string(std::min<size_t>(width, kWidestTerm)) + "\n";
        // .TP takes the next input line as the term, so the term must stay on one line and is not
        // split as the text is.
        out_ += "\\fB" + RoffText(term, false) + "\\fR\n";
        for (const std::string& line : text) AddFilled(line);
      }
      // What follows the list starts a paragraph of its own.
    } else {
      if (started_) out_ += ".PP\n";
      out_ += ".nf\n";
      for (const std::string& line : part_) out_ += RoffText(line, false) + "\n";
      out_ += ".fi\n";
    }
    // From here on a paragraph gets .PP, which after a list also brings the margin back to the
    // left.
    started_ = true;
    part_.clear();
  }

  // A line of filled text, parted at spaces into input lines of at most
  // 80 bytes (a folder's name may have made it longer).
  void AddFilled(const std::string& cp437) {
    std::string_view rest = cp437;
    while (rest.size() > kLongestInputLine) {
      // The space may stand at index 72 at the latest, so a piece has at most 72 bytes, counted
      // before escaping. With spaces at 70 and 75 in a line of 100 bytes, the first 70 go out, the
      // space is dropped and 29 remain. Each piece passes through RoffText by itself, so one that
      // begins with a dot is escaped too.
      const size_t space = rest.rfind(' ', kLongestInputLine);
      // With no space to part at, the rest goes out whole. A space at 0 would give an empty piece,
      // which roff would show as a blank line.
      if (space == std::string_view::npos || space == 0) break;
      out_ += RoffText(rest.substr(0, space), false) + "\n";
      rest.remove_prefix(space + 1);
    }
    out_ += RoffText(rest, false) + "\n";
  }

  static constexpr size_t kWidestTerm = 24;
  static constexpr size_t kLongestInputLine = 72;

  std::string& out_;
  std::vector<std::string> part_;  // the lines of the paragraph or block being gathered
  bool indented_ = false;
  bool started_ = false;  // something stands in the section already
};

}  // namespace

std::variant<std::vector<ManualLine>, SourceFault> ParseManualSource(std::string_view source) {
  std::vector<ManualLine> lines;
  int number = 0;
  size_t start = 0;
  Audience audience = Audience::Both;
  // A newline at the very end adds no blank line, and a last line without one is still read.
  while (start < source.size()) {
    size_t end = source.find('\n', start);
    if (end == std::string_view::npos) end = source.size();
    std::string_view raw = source.substr(start, end - start);
    start = end + 1;
    // Counts every source line, comments and audience marks included, so that faults name the line
    // an editor shows.
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const auto fault = [number](std::string message) { return SourceFault{number, std::move(message)}; };

    const std::string bare = TrimTrailingSpaces(raw);
    // Compared as a whole line: "%game" followed by text is an unknown mark. The audience holds
    // until the next such line.
    if (bare == "%game" || bare == "%man" || bare == "%both") {
      audience = bare == "%game" ? Audience::Game : bare == "%man" ? Audience::Man : Audience::Both;
      continue;
    }

    ManualLine line;
    line.sourceLine = number;
    line.audience = audience;
    std::string_view text = raw;
    // Must come before the "%%" test, which would match too and drop the line as a comment. Two
    // signs are removed: "%%%page" gives the text "%page".
    if (raw.starts_with("%%%")) {
      text = raw.substr(2);
    } else if (raw.starts_with("%%")) {
      continue;
    } else if (raw.starts_with("%page") || raw.starts_with("%soft")) {
      line.mark = raw.starts_with("%page") ? LineMark::PageStart : LineMark::Soft;
      // Both marks are five characters long. "%page[Keys] THE KEYS" leaves "[Keys] THE KEYS", from
      // which the name is then cut.
      std::string_view rest = raw.substr(5);
      std::string name;
      if (line.mark == LineMark::PageStart && rest.starts_with("[")) {
        const size_t close = rest.find(']');
        if (close == std::string_view::npos) return fault("a page mark's [name] is not closed");
        name = std::string(rest.substr(1, close - 1));
        rest = rest.substr(close + 1);
      }
      // Refuses "%pages" and "%soft[X] Y" as well as a mark without text, so a marked line is
      // never blank. Just one space is removed below; further ones stay as indentation.
      if (!rest.starts_with(" ") || TrimTrailingSpaces(rest.substr(1)).empty())
        return fault("a mark needs its line: \"%page TEXT\" or \"%soft TEXT\"");
      text = rest.substr(1);
      if (!name.empty()) {
        Converted heading = ToCp437(name);
        if (!heading.fault.empty()) return fault(heading.fault);
        line.manHeading = std::move(heading.text);
      }
    } else if (raw.starts_with("%")) {
      return fault(
          "unknown mark (%page, %soft, %game, %man, %both, %% for a comment, %%% for a line that begins with "
          "%)");
    }

    Converted converted = ToCp437(TrimTrailingSpaces(text));
    if (!converted.fault.empty()) return fault(converted.fault);
    line.text = std::move(converted.text);
    // No name, or an empty one as in "%page[]", leaves the line's own text as the heading.
    if (line.mark != LineMark::None && line.manHeading.empty()) line.manHeading = line.text;
    // Measured after conversion, when a character is one byte, so é counts once though it takes
    // two bytes in UTF-8.
    if (line.text.size() > kRecord) {
      return fault(std::to_string(line.text.size()) + " characters, more than " + std::to_string(kRecord));
    }
    if (line.mark != LineMark::None && line.text.size() > kMarkedLineLimit) {
      return fault("a marked line holds at most " + std::to_string(kMarkedLineLimit) + " characters");
    }
    // A full line's last character lies where other records have their flag byte.
    if (line.text.size() == kRecord) {
      const auto last = static_cast<std::uint8_t>(line.text.back());
      if (last == kPageStartMark || last == kSoftPageMark)
        return fault("the 80th character would read as a page mark");
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string DocumentationFileBytes(const std::vector<ManualLine>& lines) {
  std::string text;
  size_t count = 0;
  for (const ManualLine& line : lines) {
    if (line.audience == Audience::Man) continue;
    text += TextRecord(line);
    ++count;
  }
  // The count record holds the number of the last text record.
  return Record(std::to_string(count + 1), ' ') + text;
}

std::optional<RecordFault> DocumentationFileFault(std::string_view bytes) {
  const auto fault = CheckDocumentationFile(bytes);
  if (!fault) return std::nullopt;
  // The switch has no default: a DocFault without a case here ends in an empty message.
  const auto words = [&f = *fault]() -> std::string {
    switch (f.fault) {
      case DocFault::Empty:
        return "the file is empty";
      case DocFault::ShortRecord:
        return "a short record of " + std::to_string(f.shortBytes) + " bytes";
      case DocFault::NoCount:
        return "it does not begin with the number of the last text record";
      case DocFault::CountBelowOne:
        return "the number of the last text record is " + std::to_string(f.count);
      case DocFault::CountTooLarge:
        return "it counts " + std::to_string(f.count) + " records, the file holds " +
               std::to_string(f.recordsHeld);
      case DocFault::TooShort:
        return "the last text record is " + std::to_string(f.count) + ", a manual's is " +
               std::to_string(kLeastLastTextRecord) + " or more";
      case DocFault::ControlCode:
        return "a control code " + std::to_string(f.code) + " at byte " + std::to_string(f.byte) +
               (f.fullLine ? " (a full line has no line end byte 4)" : "");
    }
    return {};
  };
  return RecordFault{fault->record, words()};
}

std::string ManPage(const std::vector<ManualLine>& lines, const ManPageFacts& facts) {
  std::string out;
  out += ".\\\" lexipond(6), made by lexipond-manual from the manual's source.\n";
  // The date and the version as they stand (a date's hyphens are no minus
  // signs), when they hold nothing roff would read otherwise.
  const auto plain = [](const std::string& text) {
    const bool safe = std::all_of(text.begin(), text.end(), [](char ch) {
      return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '-' ||
             ch == '.' || ch == '+' || ch == '~';
    });
    return safe ? text : RoffText(text, true);
  };
  out += ".TH LEXIPOND 6 \"" + plain(facts.date) + "\" \"Lexipond " + plain(facts.version) + "\" \"Games\"\n";
  out += ".\\\" Ragged right and no hyphenation: the manual's words stay whole.\n";
  out += ".ad l\n";
  out += ".nh\n";
  out += ".SH NAME\n";
  out += "lexipond \\- a word game: find the words hidden in a word, against the clock\n";
  out += ".SH SYNOPSIS\n";
  out += ".B lexipond\n";
  out += ".RB [ \\-\\-no\\-resize ]\n";
  out += ".br\n";
  out += ".B lexipond\n";
  out += ".BR \\-\\-help \" | \" \\-\\-version\n";

  const std::string dataDir = facts.dataDir.empty() ? std::string("share/lexipond") : facts.dataDir;
  const auto withDataDir = [&dataDir](std::string text) {
    const std::string word = "@DATADIR@";
    // The search goes on behind the inserted folder, so a folder name that holds the word itself
    // cannot make the loop endless.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + dataDir.size()))
      text.replace(at, word.size(), dataDir);
    return text;
  };

  // One section's body at a time: its paragraphs and blocks.
  ManSection section(out);
  bool inSection = false;
  for (const ManualLine& line : lines) {
    if (line.audience == Audience::Game) continue;
    if (line.mark == LineMark::PageStart) {
      // Writes out the gathered lines first; otherwise they would land under the new heading.
      section.Flush();
      out += ".SH \"" + RoffText(Heading(line.manHeading), true) + "\"\n";
      section.Begin();
      inSection = true;
      continue;
    }
    // Lines before the first page mark, a blank one or a soft mark included, open this section,
    // because roff text needs a heading above it.
    if (!inSection) {
      out += ".SH DESCRIPTION\n";
      section.Begin();
      inSection = true;
    }
    if (line.mark == LineMark::Soft) {
      section.Flush();
      // Subsection headings keep the case of the source, unlike section headings.
      out += ".SS \"" + RoffText(line.text, true) + "\"\n";
      section.Begin();
      continue;
    }
    section.Add(withDataDir(line.text));
  }
  // The last part has no blank line or heading after it to push it out.
  section.Flush();
  return out;
}

}  // namespace lexipond
