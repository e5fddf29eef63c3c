/*
 * Builds an ordered list of candidate folders from the executable's path and two build-time
 * macros, then answers lookups by trying a name in each folder in turn. Earlier folders win, so
 * the order of the pushes in ForExecutable is the search priority.
 */
#include "machine/files/data_files.h"

namespace lexipond {

DataFiles DataFiles::ForExecutable(const std::filesystem::path& executable,
                                   std::vector<std::filesystem::path> alsoSearched) {
  std::vector<std::filesystem::path> folders{"."};
  std::error_code error;
  auto exe = std::filesystem::weakly_canonical(executable, error);
  // Links in the executable's path are resolved first, so a game started through a link looks
  // beside the real binary.
  if (!error && exe.has_parent_path()) folders.push_back(exe.parent_path() / "data");
  for (auto& folder : alsoSearched) folders.push_back(std::move(folder));
  const std::filesystem::path installed(LEXIPOND_INSTALLED_DATA_DIR);
  if (!error && exe.has_parent_path()) {
    // An installed tree that was moved or unpacked elsewhere: the data
    // folder where the installation put it from the game's folder
    // (bin/../share/lexipond, or games/../share/games/lexipond).
    auto beside = (exe.parent_path() / LEXIPOND_DATA_FROM_GAME_DIR).lexically_normal();
    // From /usr/bin, a relative piece of ../share/lexipond gives /usr/share/lexipond; when that
    // equals the installed folder it is not listed twice.
    if (beside.lexically_normal() != installed.lexically_normal()) folders.push_back(std::move(beside));
  }
  folders.push_back(installed);
  return DataFiles(std::move(folders));
}

std::optional<std::filesystem::path> DataFiles::Find(const std::string& name) const {
  for (const auto& folder : folders_) {
    std::error_code error;
    auto candidate = folder / name;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

std::filesystem::path DataFiles::Where(const std::string& name) const {
  return folders_.empty() ? std::filesystem::path(name) : folders_.front() / name;
}

}  // namespace lexipond
