// The player's nine best results for each word length from 7 to 11, kept in
// ranking order, and the date text a result carries.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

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

// Where the result stands among a length's nine (the first rank holding
// one equal to it), or nothing when it is not there.
std::optional<int> RankOf(const LengthResults& results, const GameResult& result);

// One result entered into the table of one length.
struct EnteredResult {
  int lengthIndex = 0;
  GameResult result;
  bool operator==(const EnteredResult&) const = default;
};

// The results `now` holds beyond what `before` held, length by length (as
// many copies of a result as `now` holds more of it): what was entered
// since `before`. Each length's are listed from its lowest rank up, so that
// entering them in this order leaves them in the order they had.
std::vector<EnteredResult> ResultsSince(const BestGamesTable& before, const BestGamesTable& now);

// Enters each result that qualifies, in turn; later ones count as the more
// recently entered.
void MergeResults(BestGamesTable& table, const std::vector<EnteredResult>& results);

// The date text of a date "mm-dd-yyyy": 12/25/87, 7/05/87.
std::string DateText(const std::string& date);

}  // namespace lexipond
