// The word files of the game being played, each read whole once before its
// target is drawn. The draw and every search section of the game read their
// files from here, so that a game opens each of its word files once.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "analysis/word_file.h"
#include "analysis/word_file_format.h"
#include "machine/failures.h"
#include "machine/files/data_files.h"

namespace lexipond {

class HeldWordFiles {
 public:
  // Holds `bytes` as word file &k (4 to 11), in place of what was held.
  void Hold(int k, std::string bytes);
  // Whether &k is held, and whether it is held with exactly these bytes.
  bool Holds(int k) const;
  bool Holds(int k, std::string_view bytes) const;
  // The bytes held for &k as a word file; an empty one when none are held.
  // The view lasts until &k is held anew or the files are cleared.
  WordFile File(int k) const;

  void Clear();

 private:
  struct Held {
    bool held = false;
    std::string bytes;
  };
  std::array<Held, kLongestWord + 1> files_{};
};

// Reads &from up to &to (ReadWordFileBytes) and holds each as it is. A file
// that cannot be read is reported to the failure taker in force; when that
// takes the failure, nothing is held for it.
void ReadAndHoldWordFiles(HeldWordFiles& files, const DataFiles& dataFiles, Failures& failures, int from,
                          int to);

}  // namespace lexipond
