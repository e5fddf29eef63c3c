/*
 * Turns a finished game into a score, a count of found words and a percentage. ScoreGame judges
 * each entry with JudgeEntry, adds its EntryPoints to the time bonus and hands the count to
 * GamePercent.
 */
#include "players/game_scoring.h"

#include <algorithm>
#include <cmath>

namespace lexipond {

EntryVerdict JudgeEntry(const std::string& entry, const std::vector<std::string>& computerWords,
                        const std::string& targetWord) {
  if (std::find(computerWords.begin(), computerWords.end(), entry) != computerWords.end())
    return EntryVerdict::Found;
  // Only a letter's presence counts, not how often it occurs, so an entry may repeat a letter the
  // target has once. An empty entry passes too.
  const bool targetLetters = std::all_of(entry.begin(), entry.end(),
                                         [&](char ch) { return targetWord.find(ch) != std::string::npos; });
  return targetLetters ? EntryVerdict::TargetLetters : EntryVerdict::OtherLetter;
}

int EntryPoints(EntryVerdict verdict) {
  switch (verdict) {
    case EntryVerdict::Found:
      return 1;
    case EntryVerdict::TargetLetters:
      return -1;
    case EntryVerdict::OtherLetter:
      return -2;
  }
  return 0;
}

GameScoring ScoreGame(const FinishedGame& game) {
  GameScoring scoring;
  scoring.GameScore = game.TimeBonus;
  for (const std::string& entry : game.PlayerWords) {
    const EntryVerdict verdict = JudgeEntry(entry, game.ComputerWords, game.TargetWord);
    scoring.GameScore += EntryPoints(verdict);
    if (verdict == EntryVerdict::Found) ++scoring.FoundCount;
  }
  scoring.GamePercent = GamePercent(scoring.FoundCount, static_cast<int>(game.ComputerWords.size()));
  return scoring;
}

int GamePercent(int foundCount, int computerCount) {
  if (computerCount == 0) return 0;
  // Without the casts, integer division would give 0 for any count below the full list. 1 of 8
  // gives 12.5, which rounds to 13.
  const float ratio = static_cast<float>(foundCount) / static_cast<float>(computerCount);
  const float percent = ratio * 100.0F;
  return static_cast<int>(std::lround(percent));
}

}  // namespace lexipond
