// The player files on disk, in the working directory: whole reads, atomic
// replacement, appends that keep each line apart, and file names that letter
// case does not split. Each operation returns nothing when it worked and the
// reason (such as "Permission denied") when it did not.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lexipond {

using FileError = std::optional<std::string>;

// The name with a-z turned to A-Z and every other character kept.
std::string FoldLetters(std::string_view name);

// The file of the working directory whose name folds to the same as
// `name`: the exact name when it exists, else the first such entry in name
// order; nothing when there is none.
std::optional<std::string> FindFolded(const std::string& name);

// Reads the whole file. A missing file sets `missing` (and is an error).
FileError ReadWholeFile(const std::string& name, std::string& bytes, bool& missing);

// Replaces the file with `bytes`: a temporary file beside it is written and
// synced, renamed over it, and the folder synced. On any failure the old
// file stays as it was. A failure of the temporary file is told by its
// name ("its new copy NAME.new cannot be made: ...").
FileError ReplaceFile(const std::string& name, std::string_view bytes);

// Writes a file that must not exist yet, synced.
FileError WriteNewFile(const std::string& name, std::string_view bytes);

// Creates the file empty when it is missing.
FileError EnsureFileExists(const std::string& name);

// Appends `line` and CR LF on a line of its own (a line end first when the
// file's last line has none), synced.
FileError AppendLine(const std::string& name, std::string_view line);

// The temporary file ReplaceFile writes beside `name`.
std::string TemporaryFileFor(const std::string& name);

}  // namespace lexipond
