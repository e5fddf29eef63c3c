#include "players/player_registry.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/text_utils.h"
#include "players/file_notice.h"
#include "players/history_file.h"
#include "players/names_file.h"
#include "players/player_files.h"
#include "players/player_state.h"

namespace lexipond {

namespace {

constexpr char kNameMark = 17;  // a left-pointing triangle after the eighth letter
constexpr int kNameMarkColumn = 39;
// Below the name prompt after a refused name: what a name may hold.
constexpr int kRefusalRow = 16;
constexpr const char* kRefusal = "Use A-Z, a-z, 0-9, space and - . '";

// Y (true) or N (false), in either case; nothing for Esc. Other keys are
// ignored.
std::optional<bool> YesOrNo(Machine& machine) {
  while (true) {
    const std::string key = machine.console.WaitKey();
    if (key == std::string(1, kEscape)) return std::nullopt;
    const std::string answer = ToUpperChar(key);
    if (answer == "Y") return true;
    if (answer == "N") return false;
  }
}

// The offers, one name after another: the name taken, or "" when every
// name was declined; nothing for Esc.
std::optional<std::string> OfferNames(Machine& machine, const std::vector<std::string>& names) {
  auto& con = machine.console;
  int offered = 0;
  for (const auto& name : names) {
    con.SetColours(offered % 6);
    ++offered;
    con.Locate(9, 5);
    con.Print({"Then are you ", name, "? (Y/N)", "      "});
    const auto yes = YesOrNo(machine);
    if (!yes) return std::nullopt;
    if (*yes) return name;
  }
  return std::string();
}

// The name prompt, asked again until it gives a name; nothing for Esc.
std::optional<std::string> AskForName(Machine& machine) {
  auto& con = machine.console;
  while (true) {
    con.SetColours(0);
    con.Locate(12, 5);
    con.Print({"OK then in 8 letters or less"}, LineEnd);
    con.Locate(14, 31);
    con.Print({std::string(10, ' ')});  // a refused answer goes
    con.Locate(14, kNameMarkColumn);
    con.Print({std::string(1, kNameMark)});
    // The answer may fill the row to column 40; Backspace over the mark's
    // column puts the mark back; Esc gives the dialog up.
    con.Locate(14, 15, true);
    const auto answer = con.AskString(
        "Type your name: ",
        PromptStyle{.questionMark = false, .lineEnd = true, .escapeLeaves = true, .toLastColumn = true});
    if (!answer) return std::nullopt;
    if (auto name = NameFromAnswer(*answer)) return name;
    // An empty answer simply asks again; a refused one says why.
    if (answer->find_first_not_of(' ') != std::string::npos) {
      con.SetColours(4);
      con.Locate(kRefusalRow, 5);
      con.Print({kRefusal});
    }
  }
}

bool NamesFileProblem(Machine& machine, const std::string& what, const std::string& reason) {
  ShowFileNotice(machine,
                 {"The names file " + std::string(kNamesFile) + " cannot be " + what + ": " + reason + ".",
                  "Play cannot start without it. Back to the title."});
  return false;
}

}  // namespace

bool IdentifyPlayer(Machine& machine, PlayerState& players) {
  auto& con = machine.console;
  if (auto error = machine.files.EnsureExists(kNamesFile))
    return NamesFileProblem(machine, "created", *error);
  FileRead read;
  if (auto error = machine.files.Read(kNamesFile, read)) return NamesFileProblem(machine, "read", *error);
  const std::vector<std::string> names = ParseNames(read.bytes);
  con.Clear();

  std::string name;
  if (!names.empty()) {
    con.Locate(7, 5);
    con.Print({"Is your NAME on file", "? (Y/N)"}, LineEnd);
    const auto onFile = YesOrNo(machine);
    if (!onFile) return false;
    if (*onFile) {
      const auto offered = OfferNames(machine, names);
      if (!offered) return false;
      name = *offered;
    }
  }
  bool registered = !name.empty();
  if (!registered) {
    const auto typed = AskForName(machine);
    if (!typed) return false;
    name = *typed;
    registered = std::any_of(names.begin(), names.end(),
                             [&](const std::string& stored) { return SamePlayer(stored, name); });
  }

  players = PlayerState{};
  players.PlayerName = name;
  players.HistoryFile = HistoryFileFor(machine.files, name);
  if (registered) {
    if (!LoadHistory(machine, players)) return false;
  } else {
    // A new name whose file is already there (the names file was lost or
    // edited) keeps that file's results.
    const bool fileThere = machine.files.KindOf(players.HistoryFile) != FileKind::Missing;
    if (!(fileThere ? LoadHistory(machine, players) : CreateHistory(machine, players))) return false;
    if (auto problem = machine.files.AppendLine(kNamesFile, name)) {
      ShowFileNotice(machine,
                     {"The names file " + std::string(kNamesFile) + " cannot be written: " + *problem + ".",
                      name + " is not registered. Back to the title."});
      return false;
    }
  }

  con.SetWidth(80);
  con.SetColours(15, 0, 13);
  con.Clear();
  con.Locate(std::nullopt, std::nullopt, false);
  return true;
}

}  // namespace lexipond
