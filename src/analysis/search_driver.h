// The search driver: for every shorter length from the target's length
// minus one down to 4, opens that length's word file and looks up every
// sorted selection of the target's letters, appending the words found to
// ComputerWords.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/record_lookup.h"
#include "analysis/search_state.h"
#include "analysis/whole_file_lookup.h"
#include "analysis/word_file_format.h"

namespace lexipond {

// The slot numbers (1 to L) of every strictly increasing choice of k of the
// slots 1..L, k for each choice, in lexicographic order (the last slot
// varies fastest), for L up to 11 and k from 1 to L; empty for any other.
// Made once, the first time they are asked for.
const std::vector<std::uint8_t>& CandidateSlots(int L, int k);

// For each choice of CandidateSlots(L, k) and each p from 0 to k - 1, k
// numbers for each choice: the first choice after it whose first p + 1
// slots are not the same as its own (the count of choices when none is).
const std::vector<std::uint16_t>& CandidateRunEnds(int L, int k);

// Calls visit() for every strictly increasing choice of k of the slots
// 1..L of letters, in lexicographic order of the slot numbers (the last slot
// varies fastest), with `candidate` holding the letters of the chosen slots.
// With sorted slots every candidate is itself a key, and the new candidates
// of a section arrive in strictly ascending order. The choices are read
// from CandidateSlots, and the k letters of each are written by a loop of
// the same length for every candidate of the section.
// The letter of each slot 1..L (a blank for an empty slot), by slot number.
inline std::array<char, 12> SlotLetters(const std::array<std::string, 12>& letters, int L) {
  std::array<char, 12> letter{};
  for (int i = 1; i <= L && i <= 11; ++i) {
    const std::string& text = letters[static_cast<size_t>(i)];
    letter[static_cast<size_t>(i)] = text.empty() ? ' ' : text.front();
  }
  return letter;
}

template <typename Visit>
void ForEachCandidateIn(std::string& candidate, const std::array<std::string, 12>& letters, int L, int k,
                        Visit&& visit) {
  if (k < 1 || k > L || L > 11) return;
  const std::array<char, 12> letter = SlotLetters(letters, L);
  const std::vector<std::uint8_t>& slots = CandidateSlots(L, k);
  const auto length = static_cast<size_t>(k);
  candidate.assign(length, ' ');
  for (size_t first = 0; first < slots.size(); first += length) {
    char* out = candidate.data();
    for (size_t j = 0; j < length; ++j) out[j] = letter[slots[first + j]];
    visit();
  }
}

// The same, calling visit(candidate) with the candidate in a string of its own.
template <typename Visit>
void ForEachCandidate(const std::array<std::string, 12>& letters, int L, int k, Visit&& visit) {
  std::string candidate;
  ForEachCandidateIn(candidate, letters, L, k, [&] { visit(std::as_const(candidate)); });
}

// The search's entry for its users (the game, the word tool, benchmarks,
// fuzz targets): set the target letters, open a word file record by record
// and read its records for the target draw (OpenWordFileByRecords and
// ReadWordRecord, from analysis/record_lookup.h), run the search.

// Sets TargetLength to the target's length and TargetLetters slots 1..L to
// its letters in lower case, sorted; the slots after L are emptied.
void SetTargetLetters(SearchState& search, std::string_view target);

// Closes the open word file.
void CloseWordFile(SearchState& search);

// Looks up Candidate with the lookup that serves the open file
// (LookupMethod): scans for it when it is larger than LastKey, gathers its
// words at once when it equals LastKey, and dismisses it when smaller. The
// words found are appended to ComputerWords. pollStep is what the
// record-by-record scan calls once per pass (none when it is left out).
template <typename Poll = NoPoll>
void LookUpCandidate(SearchState& search, Poll&& pollStep = {}, std::uint64_t letterBits = kNoLetterBits) {
  const int order = CompareRecords(search.Candidate, search.LastKey);
  const bool wholeFile = search.LookupMethod == Lookup::WholeFile;
  if (order > 0) {
    if (wholeFile)
      WholeFileScan(search, letterBits);
    else
      RecordScan(search, pollStep, letterBits);
  } else if (order == 0) {
    if (wholeFile)
      WholeFileGathering(search);
    else
      RecordGathering(search);
  }
}

// The candidates of one section looked up, for k from 4 to 11 and a LastKey
// of k bytes: each candidate is made from the letters as the two numbers by
// which CompareRecords compares it (its first n bytes and its last n), and
// compared so with LastKey; only a candidate that is not dismissed is
// written into Candidate and looked up. A dismissed candidate thus costs
// neither a write nor a read of its string. A candidate below LastKey in
// its first p + 1 letters is dismissed with every candidate after it that
// has the same first p + 1 slots, and so the same letters there: they are
// all below LastKey, which no dismissal changes.
template <size_t n, typename Poll>
void LookUpSectionCandidates(SearchState& search, const std::array<char, 12>& letter, int L, int k,
                             Poll& pollStep) {
  const std::vector<std::uint8_t>& slots = CandidateSlots(L, k);
  const std::uint16_t* runEnds = CandidateRunEnds(L, k).data();
  const auto length = static_cast<size_t>(k);
  const size_t count = slots.size() / length;
  const size_t lastFrom = length - n;
  std::array<int, n> shift{};
  for (size_t j = 0; j < n; ++j) shift[j] = static_cast<int>(8 * (n - 1 - j));
  search.Candidate.assign(length, ' ');
  // The letters as 0 to 25, for the scans of the held keys, when all are a
  // to z.
  std::array<std::uint64_t, 12> code{};
  bool keyLetters = true;
  for (int i = 1; i <= L; ++i) {
    const auto value =
        static_cast<unsigned>(static_cast<unsigned char>(letter[static_cast<size_t>(i)])) - 'a';
    keyLetters = keyLetters && value < 26;
    code[static_cast<size_t>(i)] = value;
  }
  // LastKey's first n bytes, which change only where a candidate is looked up.
  std::uint64_t keyHigh = LeadingBytes<n>(search.LastKey.data());
  for (size_t c = 0; c < count;) {
    const std::uint8_t* slot = slots.data() + c * length;
    std::uint64_t high = 0;
    for (size_t j = 0; j < n; ++j)
      high |= std::uint64_t{static_cast<unsigned char>(letter[slot[j]])} << shift[j];
    if (high < keyHigh) {
      // The first of the n bytes in which the candidate is below LastKey.
      const auto below = static_cast<size_t>(std::countl_zero(high ^ keyHigh) / 8) - (8 - n);
      c = runEnds[c * length + below];
      continue;
    }
    if (high == keyHigh) {
      // The last n letters decide.
      std::uint64_t low = 0;
      for (size_t j = 0; j < n; ++j)
        low |= std::uint64_t{static_cast<unsigned char>(letter[slot[lastFrom + j]])} << shift[j];
      if (low < LeadingBytes<n>(search.LastKey.data() + lastFrom)) {
        ++c;
        continue;
      }
    }
    char* out = search.Candidate.data();
    std::uint64_t bits = 0;
    for (size_t j = 0; j < length; ++j) {
      out[j] = letter[slot[j]];
      bits = bits << 5 | code[slot[j]];
    }
    LookUpCandidate(search, pollStep, keyLetters ? bits : kNoLetterBits);
    keyHigh = LeadingBytes<n>(search.LastKey.data());
    ++c;
  }
}

// Closes the open word file and empties the search: no words found, the
// record-by-record lookup, every letter slot "a" (the title sequence's
// reset between plays).
void ResetSearch(SearchState& search);

// Runs the search for TargetLength and TargetLetters. Each section opens its
// word file record by record while playerDone() is false, and for the
// whole-file lookup once it is true (the player has ended the game); the
// poll step is what the record-by-record lookup calls between the passes of
// its scans. The caller sets LookupMethod to record-by-record before each
// search. Every word found is appended to ComputerWords. Leaves the word
// file closed.
template <typename Poll = NoPoll>
void RunSearch(Machine& machine, SearchState& search, Poll&& pollStep,
               const std::function<bool()>& playerDone) {
  const int L = search.TargetLength;
  for (int k = L - 1; k >= kShortestWord; --k) {
    search.CandidateLength = k;
    if (playerDone && playerDone())
      OpenWholeWordFile(machine, search, k);
    else
      OpenWordFileByRecords(machine, search, k);
    const std::array<char, 12> letter = SlotLetters(search.TargetLetters, L);
    if (k >= 8 && k <= L && L <= 11 && static_cast<int>(search.LastKey.size()) == k)
      LookUpSectionCandidates<8>(search, letter, L, k, pollStep);
    else if (k >= 4 && k < 8 && k <= L && static_cast<int>(search.LastKey.size()) == k)
      LookUpSectionCandidates<4>(search, letter, L, k, pollStep);
    else
      ForEachCandidateIn(search.Candidate, search.TargetLetters, L, k,
                         [&] { LookUpCandidate(search, pollStep); });
  }
  CloseWordFile(search);
}

}  // namespace lexipond
