// Reads arbitrary bytes as the names file and runs the whole
// identification dialog over it on the headless machine, in a scratch
// folder, with keys the first bytes choose. The dialog must neither crash,
// nor end the program, nor loop, whatever the file holds; every name it
// offers must be one the name prompt would take; the names file only
// grows, by at most one name, which the prompt would take and which was
// not on file. Byte 0 gives the number of keys (0 to 15), the next bytes
// the keys; the rest is the file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz_scratch.h"
#include "headless/headless_platform.h"
#include "machine/machine.h"
#include "players/names_file.h"
#include "players/player_registry.h"
#include "players/player_state.h"

namespace {

using namespace lexipond;

// What the dialog's keys may be: its answers, some letters, a refused
// character, Backspace, Enter and Esc.
constexpr std::array<const char*, 12> kKeys = {"Y", "n", "\r", "\x1b", "A", "b",
                                               "z", " ", "/",  "\b",   "Q", "7"};

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool NamesFileGrewRight(const std::string& before, const std::string& after) {
  if (after.compare(0, before.size(), before) != 0) return false;
  std::string_view added(after);
  added.remove_prefix(before.size());
  if (added.empty()) return true;
  // A line end first when the file's last line had none.
  if (!before.empty() && before.back() != '\n' && added.starts_with("\r\n")) added.remove_prefix(2);
  if (!added.ends_with("\r\n")) return false;
  added.remove_suffix(2);
  const std::string name(added);
  if (NameFromAnswer(name) != name) return false;
  for (const auto& stored : ParseNames(before).names) {
    if (SamePlayer(stored, name)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t keyCount = data[0] % 16;
  if (size < 1 + keyCount) return 0;
  const std::string before(reinterpret_cast<const char*>(data + 1 + keyCount), size - 1 - keyCount);

  const std::filesystem::path& folder = fuzz::Scratch();
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    std::filesystem::remove_all(entry.path());
  {
    std::ofstream out(folder / kNamesFile, std::ios::binary | std::ios::trunc);
    out.write(before.data(), static_cast<std::streamsize>(before.size()));
  }

  HeadlessPlatform platform;
  Machine machine(platform, DataFiles({folder}), folder);
  machine.console.SetWidth(40);
  machine.console.SetColours(9, 7, 7);
  for (std::size_t i = 0; i < keyCount; ++i) platform.Advance(0.1).Keys(kKeys[data[1 + i] % kKeys.size()]);
  // Whatever waits at the end of the keys gives up.
  platform.Advance(0.1).Keys("\x1b");
  PlayerState players;
  try {
    if (IdentifyPlayer(machine, players)) {
      if (players.PlayerName.empty() || NameFromAnswer(players.PlayerName) != players.PlayerName)
        __builtin_trap();
    }
  } catch (const ScriptExhausted&) {
    // A notice took the last Esc: it waits for one more key.
  } catch (const ProgramEnded&) {
    __builtin_trap();
  }
  if (!NamesFileGrewRight(before, ReadAll(folder / kNamesFile))) __builtin_trap();
  return 0;
}
