/*
 * Sorts the lines of the names file into names to offer and names refused with a reason, and
 * settles what a typed answer gives and when two names match. Typed and stored names go through
 * the same character rule, and a stored name must also come out of NameFromAnswer unchanged.
 */
#include "players/names_file.h"

#include "machine/text_utils.h"
#include "players/item_lines.h"

namespace lexipond {

bool NameCharacterAllowed(unsigned char ch) {
  if (ch >= 'a' && ch <= 'z') return true;
  // Small letters have already passed, so this refuses 91 to 96, the backslash (92) among them,
  // and everything from 123 up.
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
  // The cut comes after the character check, so a refused character past the eighth still refuses
  // the answer. It can leave a space at the end: "ABCDEFG HI" becomes "ABCDEFG". The first
  // character is no space, so the loop below never empties the name.
  name = name.substr(0, kNameLimit);
  while (name.back() == ' ') name.remove_suffix(1);
  return std::string(name);
}

namespace {

// Why a stored name cannot be offered; nothing when it can.
std::optional<std::string> WhyRefused(const std::string& name) {
  if (name.size() > kNameLimit) return "it is longer than " + std::to_string(kNameLimit) + " characters";
  for (const char ch : name) {
    const auto code = static_cast<unsigned char>(ch);
    if (NameCharacterAllowed(code)) continue;
    if (code < 32 || code > 126) return std::string("it holds a character that is not plain text");
    return std::string("it holds ") + ch + ", which a name may not hold";
  }
  // Length and characters have passed by now, so only outer spaces can make a difference; a name
  // of spaces alone gives nothing and is refused here too.
  if (NameFromAnswer(name) != name) return std::string("it starts or ends with a space");
  return std::nullopt;
}

}  // namespace

StoredNames ParseNames(std::string_view bytes, bool cutShort) {
  StoredNames stored;
  stored.cutShort = cutShort;
  stored.length = bytes.size();
  int number = 0;
  for (std::string_view line : SplitLines(cutShort ? WholeLines(bytes) : bytes)) {
    // Empty and refused lines count too, so the number told is the line's place in the file.
    ++number;
    std::string name = FirstItem(line);
    if (name.empty()) continue;
    if (auto why = WhyRefused(name)) {
      stored.refused.push_back(RefusedName{number, std::move(name), std::move(*why)});
      continue;
    }
    stored.names.push_back(std::move(name));
  }
  return stored;
}

std::string ShownName(std::string_view name) {
  constexpr size_t kShownLimit = 16;
  std::string shown;
  for (const char ch : name.substr(0, kShownLimit)) {
    const auto code = static_cast<unsigned char>(ch);
    shown += code < 32 || code > 126 ? '?' : ch;
  }
  if (name.size() > kShownLimit) shown += "...";
  return shown;
}

bool SamePlayer(const std::string& a, const std::string& b) {
  // Equal lengths also keep b.substr within range in the loop.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ToUpperChar(a.substr(i, 1)) != ToUpperChar(b.substr(i, 1))) return false;
  }
  return true;
}

}  // namespace lexipond
