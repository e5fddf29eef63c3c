#include "machine/printer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "machine/print_writer.h"

namespace lexipond {

namespace {

// A line of a report is a dozen short runs: words and the spaces between
// them. Runs of up to 16 bytes are moved in two overlapping 8-byte (or
// 4-byte) words, without a call; a longer run goes to the library.
constexpr std::size_t kShortRun = 16;

template <class Word>
Word Load(const char* from) {
  Word word;
  std::memcpy(&word, from, sizeof word);
  return word;
}

template <class Word>
void Store(char* to, Word word) {
  std::memcpy(to, &word, sizeof word);
}

// Whether a byte of `word` is a form feed.
template <class Word>
bool HoldsFormFeed(Word word) {
  constexpr auto kOnes = static_cast<Word>(~Word{0} / 0xFF);
  const Word x = word ^ static_cast<Word>(kOnes * '\f');
  return ((x - kOnes) & ~x & static_cast<Word>(kOnes << 7)) != 0;
}

template <class Word>
bool CopyInWords(char* to, const char* from, std::size_t count) {
  const Word head = Load<Word>(from);
  const Word tail = Load<Word>(from + count - sizeof(Word));
  Store(to, head);
  Store(to + count - sizeof(Word), tail);
  return HoldsFormFeed(head) || HoldsFormFeed(tail);
}

// Copies `count` bytes; true when one of them is a form feed.
bool CopyRun(char* to, const char* from, std::size_t count) {
  if (count >= 8 && count <= kShortRun) return CopyInWords<std::uint64_t>(to, from, count);
  if (count >= 4 && count < 8) return CopyInWords<std::uint32_t>(to, from, count);
  if (count > kShortRun) {
    std::memcpy(to, from, count);
    return std::memchr(from, '\f', count) != nullptr;
  }
  bool formFeed = false;
  for (std::size_t i = 0; i < count; ++i) {
    to[i] = from[i];
    formFeed = formFeed || from[i] == '\f';
  }
  return formFeed;
}

void FillSpaces(char* to, std::size_t count) {
  constexpr std::uint64_t kSpaces = 0x2020202020202020;
  if (count >= 8 && count <= kShortRun) {
    Store(to, kSpaces);
    Store(to + count - 8, kSpaces);
  } else if (count >= 4 && count < 8) {
    Store(to, static_cast<std::uint32_t>(kSpaces));
    Store(to + count - 4, static_cast<std::uint32_t>(kSpaces));
  } else if (count > kShortRun) {
    std::memset(to, ' ', count);
  } else {
    for (std::size_t i = 0; i < count; ++i) to[i] = ' ';
  }
}

// Collects a statement's bytes in `storage`, which keeps its room from one
// statement to the next. A full line wraps at once, as on the screen: the
// character in the last column is followed by a line break.
class PrinterSink {
 public:
  PrinterSink(std::string& storage, int width, int column)
      : width_(width),
        column_(column),
        storage_(storage),
        room_(storage.data()),
        end_(room_ + storage.size()) {}
  int Column() const { return column_; }
  int Width() const { return width_; }
  void Put(std::uint8_t ch) {
    *Room(1) = static_cast<char>(ch);
    if (ch == '\f') {
      column_ = 1;
    } else if (++column_ > width_) {
      LineBreak();
    }
  }
  // A run that ends short of the last column and holds no form feed goes
  // in at once; any other, character by character.
  void PutRun(std::string_view text) {
    const auto length = static_cast<int>(text.size());
    if (column_ + length <= width_) {
      if (!CopyRun(Room(text.size()), text.data(), text.size())) {
        column_ += length;
        return;
      }
      room_ -= text.size();  // taken back: a form feed goes character by character
    }
    for (char ch : text) Put(static_cast<std::uint8_t>(ch));
  }
  void PutSpaces(int count) {
    while (count > 0) {
      // Up to the last column, which wraps.
      const int run = std::min(count, width_ - column_ + 1);
      FillSpaces(Room(static_cast<std::size_t>(run)), static_cast<std::size_t>(run));
      column_ += run;
      count -= run;
      if (column_ > width_) LineBreak();
    }
  }
  void LineBreak() {
    *Room(1) = '\n';
    column_ = 1;
  }
  std::string_view Bytes() const {
    return {storage_.data(), static_cast<std::size_t>(room_ - storage_.data())};
  }

 private:
  char* Room(std::size_t count) {
    if (count > static_cast<std::size_t>(end_ - room_)) Grow(count);
    char* at = room_;
    room_ += count;
    return at;
  }
  void Grow(std::size_t count) {
    const auto used = static_cast<std::size_t>(room_ - storage_.data());
    storage_.resize(std::max(2 * storage_.size(), used + count + 1024));
    room_ = storage_.data() + used;
    end_ = storage_.data() + storage_.size();
  }

  int width_;
  int column_;
  std::string& storage_;
  char* room_;  // where the next byte goes
  char* end_;
};

}  // namespace

void Printer::Print(std::initializer_list<PrintItem> items, Ending ending) {
  Print(std::span<const PrintItem>(items.begin(), items.size()), ending);
}

void Printer::Print(const std::vector<PrintItem>& items, Ending ending) {
  Print(std::span<const PrintItem>(items), ending);
}

void Printer::Print(std::span<const PrintItem> items, Ending ending) {
  PrinterSink sink(statement_, width_, column_);
  WriteStatementTo(sink, items, ending);
  Send(sink.Bytes(), sink.Column());
}

void Printer::FormFeed() { Send("\f", 1); }

void Printer::Flush() { Answer(platform_.FlushPrinter()); }

void Printer::Send(std::string_view bytes, int columnAfter) {
  if (Answer(platform_.SendToPrinter(bytes))) column_ = columnAfter;
}

bool Printer::Answer(PrinterStatus status) {
  switch (status) {
    case PrinterStatus::Ready:
      return true;
    case PrinterStatus::Timeout:
      failures_.Report(Failure::DeviceTimeout);
      return false;
    case PrinterStatus::OutOfPaper:
      failures_.Report(Failure::OutOfPaper);
      return false;
    case PrinterStatus::Fault:
      failures_.Report(Failure::DeviceFault);
      return false;
  }
  return false;
}

}  // namespace lexipond
