// The reference the search is measured against: the same keys and words as
// the word files &4 to &10, held in memory as a trie of sorted letters and
// walked with the target's letter counts. It finds what the game's search
// finds, in the same order (by length from the target's length minus one
// down to 4, by key within a length, in file order within a key), but it is
// no lookup of the game: it reads no records, calls no poll step and keeps
// no scan position. It is the floor the game's lookups are held to.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexipond {

class ReferenceSearch {
 public:
  // Takes the keys and words of the word files in `folder` (&4 to &10).
  explicit ReferenceSearch(const std::string& folder);

  // The words of 4 letters up to target.size() - 1 made of the target's
  // letters (a to z, either case), in the search's order. The views point
  // into this object and last as long as it does.
  const std::vector<std::string_view>& Search(std::string_view target);

  std::size_t NodeCount() const { return nodes_.size(); }

 private:
  struct Node {
    std::uint32_t firstChild = 0;  // children stand together, in letter order
    std::uint8_t childCount = 0;
    std::uint8_t letter = 0;  // 0 to 25
    std::uint8_t depth = 0;
    std::uint32_t firstWord = 0;  // the words of the key that ends here
    std::uint32_t wordCount = 0;
  };

  void Walk(std::uint32_t node);

  std::vector<Node> nodes_;
  std::string words_;  // every word, one after the other
  std::vector<std::uint32_t> wordAt_;
  std::array<int, 26> counts_{};
  int longest_ = 0;  // the longest word length the walk collects
  std::array<std::vector<std::string_view>, 12> byLength_;
  std::vector<std::string_view> found_;
};

}  // namespace lexipond
