/*
 * Builds an ordered list of folders and looks file names up in it, the earliest folder winning.
 * The disk is looked at anew on each lookup, and the same list, turned into screen text, tells the
 * player where a missing file was sought.
 */
#include "machine/files/data_files.h"

#include "machine/utf8.h"

namespace lexipond {

DataFiles DataFiles::ForExecutable(const std::filesystem::path& executable,
                                   std::vector<std::filesystem::path> alsoSearched) {
  std::vector<std::filesystem::path> folders{"."};
  std::error_code error;
  // Links are resolved first, so a game started through a link is searched beside its real file;
  // on an error both folders derived from it are left out.
  auto exe = std::filesystem::weakly_canonical(executable, error);
  if (!error && exe.has_parent_path()) folders.push_back(exe.parent_path() / "data");
  for (auto& folder : alsoSearched) folders.push_back(std::move(folder));
  const std::filesystem::path installed(LEXIPOND_INSTALLED_DATA_DIR);
  if (!error && exe.has_parent_path()) {
    // An installed tree that was moved or unpacked elsewhere: the data
    // folder where the installation put it from the game's folder
    // (bin/../share/lexipond, or games/../share/games/lexipond).
    auto beside = (exe.parent_path() / LEXIPOND_DATA_FROM_GAME_DIR).lexically_normal();
    // Left out when it is the installed folder itself, which would otherwise be searched and
    // listed twice.
    if (beside.lexically_normal() != installed.lexically_normal()) folders.push_back(std::move(beside));
  }
  folders.push_back(installed);
  return DataFiles(std::move(folders));
}

std::optional<std::filesystem::path> DataFiles::Find(const std::string& name) const {
  for (const auto& folder : folders_) {
    std::error_code error;
    auto candidate = folder / name;
    // With the error code passed, a folder that cannot be looked at counts as lacking the file,
    // and the search goes on.
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

std::filesystem::path DataFiles::Where(const std::string& name) const {
  return folders_.empty() ? std::filesystem::path(name) : folders_.front() / name;
}

std::string ShownPath(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) absolute = path;
  // In /games/pond, "." becomes /games/pond/. and then /games/pond/, so the loop strips the slash;
  // a lone / stays.
  std::string text = absolute.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return ShownInCp437(text);
}

std::vector<std::string> FoldersLookedIn(const DataFiles& dataFiles) {
  std::vector<std::string> lines{"It was looked for in these folders, in this order:"};
  bool first = true;
  for (const auto& folder : dataFiles.Folders()) {
    std::string line = "  " + ShownPath(folder);
    if (first && folder == ".") line += "  (where the game was started)";
    first = false;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace lexipond
