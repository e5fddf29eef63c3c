/*
 * Loads the keys and words of &4 to &10 into a trie once, then answers each search from memory.
 * The constructor grows a loose tree first and flattens it into nodes_, with the words run
 * together in one string and found by offset. Search sets the letter counts and the length limit
 * that Walk reads, then joins the per-length lists that Walk fills.
 */
#include "reference_search.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace lexipond {

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The trie while it is built: every node with a slot per letter.
struct BuildNode {
  std::array<int, 26> child;
  std::vector<std::string> words;
  BuildNode() { child.fill(-1); }
};

}  // namespace

ReferenceSearch::ReferenceSearch(const std::string& folder) {
  std::vector<BuildNode> built(1);
  for (int k = 4; k <= 10; ++k) {
    const std::string bytes = ReadFile(folder + "/&" + std::to_string(k));
    const auto records = bytes.size() / static_cast<std::size_t>(k);
    int node = -1;
    for (std::size_t r = 2; r < records; ++r) {
      const std::string_view record(bytes.data() + r * static_cast<std::size_t>(k),
                                    static_cast<std::size_t>(k));
      // A first byte up to Z (90) marks a word of the key last read; the cast keeps bytes over 127
      // from passing as negative numbers. Before the first key node is -1, so such a record is
      // dropped.
      if (static_cast<unsigned char>(record.front()) < 91) {
        if (node > 0) built[static_cast<std::size_t>(node)].words.emplace_back(record);
        continue;
      }
      if (record.front() < 'a' || record.front() > 'z') break;  // the end record
      node = 0;
      for (char letter : record) {
        const auto slot = static_cast<std::size_t>(letter - 'a');
        int next = built[static_cast<std::size_t>(node)].child[slot];
        if (next < 0) {
          next = static_cast<int>(built.size());
          // Stored by index before the vector grows, because emplace_back may move every node.
          built[static_cast<std::size_t>(node)].child[slot] = next;
          built.emplace_back();
        }
        node = next;
      }
    }
  }
  // Flattened breadth first, so that each node's children stand together.
  nodes_.resize(1);
  // order[i] is the place in built of the node that becomes nodes_[i], so the two lists must grow
  // together.
  std::vector<int> order{0};
  for (std::size_t i = 0; i < order.size(); ++i) {
    const BuildNode& from = built[static_cast<std::size_t>(order[i])];
    Node& to = nodes_[i];
    to.firstWord = static_cast<std::uint32_t>(wordAt_.size());
    to.wordCount = static_cast<std::uint32_t>(from.words.size());
    for (const std::string& word : from.words) {
      wordAt_.push_back(static_cast<std::uint32_t>(words_.size()));
      words_ += word;
    }
    to.firstChild = static_cast<std::uint32_t>(nodes_.size());
    // The push_back below may move nodes_ and leave the reference to invalid, so the child count
    // goes through nodes_[i].
    for (std::size_t letter = 0; letter < 26; ++letter) {
      if (from.child[letter] < 0) continue;
      order.push_back(from.child[letter]);
      Node child;
      child.letter = static_cast<std::uint8_t>(letter);
      child.depth = static_cast<std::uint8_t>(nodes_[i].depth + 1);
      nodes_.push_back(child);
      ++nodes_[i].childCount;
    }
  }
}

void ReferenceSearch::Walk(std::uint32_t at) {
  const Node& node = nodes_[at];
  for (std::uint32_t c = node.firstChild; c < node.firstChild + node.childCount; ++c) {
    const Node& child = nodes_[c];
    // Each step down spends one letter and gives it back on return, so counts_ ends as it began.
    // With a single a in the target, a key starting aa stops at its second a.
    int& count = counts_[child.letter];
    if (count == 0) continue;
    --count;
    if (child.depth >= 4) {
      std::vector<std::string_view>& list = byLength_[child.depth];
      for (std::uint32_t w = child.firstWord; w < child.firstWord + child.wordCount; ++w)
        list.emplace_back(words_.data() + wordAt_[w], child.depth);
    }
    if (child.depth < longest_) Walk(c);
    ++count;
  }
}

const std::vector<std::string_view>& ReferenceSearch::Search(std::string_view target) {
  counts_.fill(0);
  for (char letter : target) {
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    if (letter >= 'a' && letter <= 'z') ++counts_[static_cast<std::size_t>(letter - 'a')];
  }
  longest_ = static_cast<int>(target.size()) - 1;
  for (auto& list : byLength_) list.clear();
  // A target of 11 letters or more is held to 10, the longest file loaded; one of 7 gives 6, and
  // lists 6, 5 and 4 are joined.
  if (longest_ > 10) longest_ = 10;
  Walk(0);
  found_.clear();
  for (int k = longest_; k >= 4; --k)
    found_.insert(found_.end(), byLength_[static_cast<std::size_t>(k)].begin(),
                  byLength_[static_cast<std::size_t>(k)].end());
  // The next call refills this same vector, so the caller must be done with the list by then.
  return found_;
}

}  // namespace lexipond
