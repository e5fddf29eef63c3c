// Draws a game's target from arbitrary bytes as its word file, after the
// check the game makes first: a file the check passes gives the first word
// of a letter group (any word from record 4 on, for 11 letters) with the
// group's other words counted as found; a file it refuses is drawn from
// too, and the draw must then still end, reading nothing outside the file.
// The first byte chooses the length (7 to 11), the next two the random
// generator's seed; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/held_word_files.h"
#include "analysis/word_file_check.h"
#include "analysis/word_file_format.h"
#include "fuzz_scratch.h"
#include "game/game_state.h"
#include "game/target_draw.h"
#include "headless/headless_platform.h"
#include "machine/machine.h"

namespace {

using namespace lexipond;

// The group whose first word is the target, by a walk of the file's records:
// its other words, or nothing when no group starts with it.
std::optional<std::vector<std::string>> GroupAfter(std::string_view bytes, int k, const std::string& target) {
  const auto n = static_cast<std::int64_t>(bytes.size()) / k;
  const auto record = [&](std::int64_t r) {
    return std::string(bytes.substr(static_cast<size_t>((r - 1) * k), static_cast<size_t>(k)));
  };
  for (std::int64_t r = kFirstDataRecord; r < n; ++r) {
    if (IsWordRecord(record(r)) || record(r + 1) != target) continue;
    std::vector<std::string> others;
    for (std::int64_t w = r + 2; w <= n && IsWordRecord(record(w)); ++w) others.push_back(record(w));
    return others;
  }
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int k = 7 + data[0] % 5;
  const auto seed = static_cast<std::int16_t>(data[1] | data[2] << 8);
  const std::string_view bytes(reinterpret_cast<const char*>(data + 3), size - 3);
  const bool sound = !CheckWordFile(k, bytes);
  const fuzz::ScratchFile file(WordFileName(k), bytes);

  HeadlessPlatform platform;
  Machine machine(platform, DataFiles({fuzz::Scratch()}));
  machine.random.Seed(seed);
  // The file read and held, as the game's check holds it.
  HeldWordFiles files;
  ReadAndHoldWordFiles(files, machine.dataFiles, machine.failures, k, k);
  const WordFile pool = files.File(k);
  GameData game;
  game.WordLength = k;
  // The game draws only from a file of 4 records or more (the check
  // refuses the rest).
  if (pool.RecordCount() < kFirstDataRecord + 1) return 0;
  DrawTarget(machine, pool, game);
  if (!sound) return 0;
  if (static_cast<int>(game.TargetWord.size()) != k || !IsWordRecord(game.TargetWord)) __builtin_trap();
  if (k == kLongestWord) {
    if (!game.ComputerWords.empty() || bytes.find(game.TargetWord) == std::string_view::npos)
      __builtin_trap();
    return 0;
  }
  const auto group = GroupAfter(bytes, k, game.TargetWord);
  if (!group || *group != game.ComputerWords) __builtin_trap();
  return 0;
}
