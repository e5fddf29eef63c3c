// The player's nine best results for each word length from 7 to 11, kept in
// ranking order, and the date text a result carries.
#pragma once

#include <array>
#include <string>

namespace lexipond {

struct GameResult {
  std::string date;  // date text such as 7/05/87; empty in an empty result
  std::string word;  // the game's target word; empty in an empty result
  int percent = 0;
  int score = 0;  // may be negative
  bool operator==(const GameResult&) const = default;
};

inline constexpr int kLengthCount = 5;  // word lengths 7 to 11, index LI = length - 7
inline constexpr int kRankCount = 9;    // ranks 0 (best) to 8

using LengthResults = std::array<GameResult, kRankCount>;
using BestGamesTable = std::array<LengthResults, kLengthCount>;

// The rank (0 to 8) that a result of score s and percent p takes among the
// nine results of one length, or kRankCount when it would rank tenth.
int RankFor(const LengthResults& results, int score, int percent);

// Whether a result of that score and percent enters length LI's nine.
bool ResultQualifies(const BestGamesTable& table, int lengthIndex, int score, int percent);

// Puts a qualifying result at its rank, moving the ones below it down and
// dropping rank 8; returns the rank.
int EnterResult(BestGamesTable& table, int lengthIndex, const GameResult& result);

// The date text of a date "mm-dd-yyyy": 12/25/87, 7/05/87.
std::string DateText(const std::string& date);

}  // namespace lexipond
