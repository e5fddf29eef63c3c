#include "game/target_draw.h"

#include <cmath>
#include <string>

#include "analysis/word_file.h"
#include "analysis/word_file_format.h"
#include "game/game_state.h"
#include "machine/machine.h"
#include "machine/text_utils.h"

namespace lexipond {

namespace {

constexpr int kFirstDrawnRecord = 4;

}  // namespace

void DrawTarget(Machine& machine, const WordFile& pool, GameData& game) {
  const auto last = static_cast<int>(pool.RecordCount());
  const float u = machine.random.Draw();
  const auto scaled = static_cast<int>(std::lround(u * static_cast<float>(last)));
  int r = MaxOf(kFirstDrawnRecord, static_cast<std::int16_t>(scaled));
  if (r > last) r = last;
  const auto read = [&pool](int record) { return pool.ReadRecord(record); };

  if (game.WordLength == kLongestWord) {
    game.TargetWord = read(r);
    return;
  }
  // Back to a word record, then back to the first word of its group.
  std::string record = read(r);
  while (!IsWordRecord(record) && r > kFirstDrawnRecord) record = read(--r);
  game.TargetWord = record;
  while (r > kFirstDataRecord) {
    record = read(--r);
    if (!IsWordRecord(record)) break;
    game.TargetWord = record;
  }
  // r is the group's key record: its other words follow the first.
  for (r += 2; r <= last; ++r) {
    record = read(r);
    if (!IsWordRecord(record)) break;
    game.ComputerWords.push_back(record);
  }
}

std::int16_t DailySeed(const std::string& isoDate, int wordLength) {
  // FNV-1a over the date's characters and the length, folded to 16 bits.
  std::uint32_t hash = 2166136261u;
  const auto mix = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 16777619u;
  };
  for (const char ch : isoDate) mix(static_cast<unsigned char>(ch));
  mix(static_cast<unsigned char>(wordLength));
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(hash ^ (hash >> 16)));
}

std::string IsoDate(const std::string& clockDate) {
  if (clockDate.size() != 10) return clockDate;
  return clockDate.substr(6, 4) + "-" + clockDate.substr(0, 2) + "-" + clockDate.substr(3, 2);
}

}  // namespace lexipond
