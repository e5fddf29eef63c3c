// The player files' names in their folder: file names that letter case
// does not split. Reading and writing them is the machine's file service.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "machine/files/file_service.h"

namespace lexipond {

// The name with a-z turned to A-Z and every other character kept.
std::string FoldLetters(std::string_view name);

// The file of the folder whose name folds to the same as `name`: the exact
// name when something stands there, else the first such entry in name
// order; nothing when there is none.
std::optional<std::string> FindFolded(FileService& files, const std::string& name);

}  // namespace lexipond
