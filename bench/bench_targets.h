// The targets the search benchmarks search for: real words of one length,
// taken from the list the word files are built from
// (LEXIPOND_BENCH_WORD_LIST).
#pragma once

#include <cstddef>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "word_file_writer.h"

namespace lexipond {

// 64 targets of `length` letters, every n-th of the list's words of that
// length, so that they spread over the whole list.
inline std::vector<std::string> SearchTargets(int length) {
  std::ifstream in(LEXIPOND_BENCH_WORD_LIST);
  std::vector<ListedWord> list;
  // A list that cannot be read leaves no target to measure.
  if (auto error = ReadWordList(in, list)) throw std::runtime_error("the word list: " + *error);
  std::vector<std::string> words;
  for (const ListedWord& w : list)
    if (static_cast<int>(w.word.size()) == length) words.push_back(w.word);
  std::vector<std::string> targets;
  const std::size_t step = words.size() / 64;
  for (std::size_t i = step / 2; targets.size() < 64 && i < words.size(); i += step)
    targets.push_back(words[i]);
  return targets;
}

}  // namespace lexipond
