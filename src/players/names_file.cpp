#include "players/names_file.h"

#include "machine/text_utils.h"
#include "players/item_lines.h"

namespace lexipond {

bool NameCharacterAllowed(unsigned char ch) {
  if (ch >= 'a' && ch <= 'z') return true;
  if (ch < 32 || ch > 90) return false;
  return ch != '"' && ch != ',' && ch != '/' && ch != ':';
}

std::optional<std::string> NameFromAnswer(std::string_view answer) {
  const size_t first = answer.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  const size_t last = answer.find_last_not_of(' ');
  std::string_view name = answer.substr(first, last - first + 1);
  for (char ch : name) {
    if (!NameCharacterAllowed(static_cast<unsigned char>(ch))) return std::nullopt;
  }
  name = name.substr(0, kNameLimit);
  while (name.back() == ' ') name.remove_suffix(1);
  return std::string(name);
}

std::vector<std::string> ParseNames(std::string_view bytes) {
  std::vector<std::string> names;
  for (std::string_view line : SplitLines(bytes)) {
    std::string name = FirstItem(line);
    if (name.size() > kNameLimit) continue;
    if (NameFromAnswer(name) != name) continue;
    names.push_back(std::move(name));
  }
  return names;
}

bool SamePlayer(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ToUpperChar(a.substr(i, 1)) != ToUpperChar(b.substr(i, 1))) return false;
  }
  return true;
}

}  // namespace lexipond
