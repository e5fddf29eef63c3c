/*
 * Finds a file whatever the letter case of its name, folding a-z by code and leaving other bytes
 * alone.
 */
#include "players/player_files.h"

#include <vector>

namespace lexipond {

std::string FoldLetters(std::string_view name) {
  std::string folded(name);
  for (char& ch : folded) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return folded;
}

std::optional<std::string> FindFolded(FileService& files, const std::string& name) {
  if (files.KindOf(name) != FileKind::Missing) return name;
  const std::string wanted = FoldLetters(name);
  std::vector<std::string> names;
  // A folder that cannot be listed gives the same answer as no match.
  if (files.List(names)) return std::nullopt;
  std::optional<std::string> found;
  for (const std::string& entry : names) {
    // Taking the smallest name makes the choice independent of listing order: Ann.gam wins over
    // ann.GAM.
    if (FoldLetters(entry) == wanted && (!found || entry < *found)) found = entry;
  }
  return found;
}

}  // namespace lexipond
