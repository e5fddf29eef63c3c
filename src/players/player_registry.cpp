#include "players/player_registry.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "machine/files/file_service.h"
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
// Below the name prompt after a refused name: what a name may not hold
// (every other sign from the keyboard is taken).
constexpr int kRefusalRow = 16;
constexpr const char* kRefusal = "No \",/:[\\]^_`{|}~ and no accents";

// Y (true) or N (false), in either case; nothing for Esc. Other keys are
// ignored.
std::optional<bool> YesOrNo(Machine& machine) {
  while (true) {
    const Key key = machine.console.WaitKey();
    if (key.IsExtended()) continue;
    if (key.Is(kEscape)) return std::nullopt;
    const char answer = ToUpperChar(key.Code());
    if (answer == 'Y') return true;
    if (answer == 'N') return false;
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

FileNotices NamesFileProblem(const std::string& what, const std::string& reason) {
  FileNotices told;
  told.Fail({"The names file " + std::string(kNamesFile) + " cannot be " + what + ": " + reason + ".",
             "Play cannot start without it. Back to the title."});
  return told;
}

// The names file as it stands, up to its bound. A missing one is made
// empty when the folder lets it; when it does not, there is no one to
// offer, and only a registration needs the file (and tells why it fails).
FileNotices ReadNamesFile(FileService& files, StoredNames& stored) {
  stored = StoredNames{};
  // In turn with a registration, so that a line being added is never read
  // in part; a reader plays on when the lock cannot be had.
  const FolderLock lock = files.LockFolder();
  if (files.KindOf(kNamesFile) == FileKind::Missing) {
    (void)files.EnsureExists(kNamesFile);
    return {};
  }
  FileRead read;
  if (auto error = files.Read(kNamesFile, read, kNamesReadLimit)) {
    if (read.missing) return {};
    return NamesFileProblem("read", *error);
  }
  stored = ParseNames(read.bytes, read.cut);
  return {};
}

// A folder on a file system without locks, told once in a run: play goes
// on, but two games at once there are not safe.
void TellLockProblem(Machine& machine) {
  const auto problem = machine.files.TakeUntoldLockProblem();
  if (!problem) return;
  ShowFileNotice(machine, {"The folder of the player files cannot be locked: " + *problem + ".",
                           "You can play, but two games in this folder at the same time could lose "
                           "each other's results."});
  machine.console.SetColours(9, 7, 7);
}

// The stored names that cannot be offered, each told once in a run, and a
// names file too long to be read whole.
void TellRefusedNames(Machine& machine, PlayerState& players, const StoredNames& stored) {
  constexpr size_t kNamedAtMost = 4;
  std::vector<const RefusedName*> untold;
  for (const RefusedName& refused : stored.refused) {
    if (players.RefusedNamesTold.insert(refused.name).second) untold.push_back(&refused);
  }
  std::vector<std::string> paragraphs;
  if (stored.cutShort && !players.NamesCutTold) {
    players.NamesCutTold = true;
    paragraphs.push_back("The names file " + std::string(kNamesFile) + " is longer than " +
                         std::to_string(kNamesReadLimit) + " bytes: the names after those are not offered.");
  }
  if (!untold.empty()) {
    paragraphs.push_back(
        "The names file " + std::string(kNamesFile) +
        (untold.size() == 1 ? " holds a name that cannot be offered:"
                            : " holds " + std::to_string(untold.size()) + " names that cannot be offered:"));
    for (size_t i = 0; i < untold.size() && i < kNamedAtMost; ++i) {
      paragraphs.push_back(ShownName(untold[i]->name) + ", on line " + std::to_string(untold[i]->line) +
                           ": " + untold[i]->why + ".");
    }
    if (untold.size() > kNamedAtMost)
      paragraphs.push_back("And " + std::to_string(untold.size() - kNamedAtMost) + " more.");
  }
  if (paragraphs.empty()) return;
  ShowFileNotice(machine, paragraphs);
  // Back to the dialog's colours, as the title leaves them.
  machine.console.SetColours(9, 7, 7);
}

// A new name, registered under the folder's lock: the names file is read
// again, and a name registered meanwhile (by another game in the folder)
// is only looked up. A history file already there keeps its results;
// else a new one is made. Then the name goes at the end of the names
// file.
FileNotices Register(FileService& files, PlayerState& players) {
  auto notRegistered = [&players](const std::string& why) {
    FileNotices told;
    told.Fail({"The names file " + std::string(kNamesFile) + " cannot be written: " + why + ".",
               players.PlayerName + " is not registered. Back to the title."});
    return told;
  };
  const FolderLock lock = files.LockFolder();
  if (lock.Error()) return notRegistered(*lock.Error());
  StoredNames stored;
  FileNotices told = ReadNamesFile(files, stored);
  if (!told.ok) return told;
  auto among = [&players](const StoredNames& names) {
    return std::any_of(names.names.begin(), names.names.end(),
                       [&](const std::string& name) { return SamePlayer(name, players.PlayerName); });
  };
  bool already = among(stored);
  if (!already && stored.cutShort) {
    // A name past the names that are offered is still the player's.
    FileRead whole;
    if (!files.Read(kNamesFile, whole, kNamesLookupLimit))
      already = among(ParseNames(whole.bytes, whole.cut));
  }
  // No name goes where it could not be offered: the file past its bound
  // stays as it is (a name added at every play would pile up there).
  const size_t line = players.PlayerName.size() + 4;  // a line end before it, perhaps, and its own
  if (!already && (stored.cutShort || stored.length + line > kNamesReadLimit)) {
    FileNotices full;
    full.Fail({"The names file " + std::string(kNamesFile) +
                   " has no room for another name: only its first " + std::to_string(kNamesReadLimit) +
                   " bytes are read.",
               players.PlayerName + " is not registered. Back to the title."});
    return full;
  }
  // A history file already there keeps its results (the names file was
  // lost or edited); else a new one goes in place once the name is on file.
  auto appendName = [&]() {
    if (auto problem = files.AppendLine(kNamesFile, players.PlayerName)) return notRegistered(*problem);
    return FileNotices{};
  };
  if (already) return ReadHistoryFile(files, players);
  if (files.KindOf(players.HistoryFile) == FileKind::Missing)
    return CreateHistoryFile(files, players, appendName);
  told = ReadHistoryFile(files, players);
  if (!told.ok) return told;
  told.Then(appendName());
  return told;
}

}  // namespace

bool IdentifyPlayer(Machine& machine, PlayerState& players) {
  auto& con = machine.console;
  // What the last play could not save stays with the run.
  HoldUnsaved(players);
  StoredNames stored;
  if (!ShowFileNotices(machine, ReadNamesFile(machine.files, stored))) return false;
  TellLockProblem(machine);
  TellRefusedNames(machine, players, stored);
  const std::vector<std::string>& names = stored.names;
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
                             [&](const std::string& onFile) { return SamePlayer(onFile, name); });
  }

  players.PlayerName = name;
  players.HistoryFile = HistoryFileFor(machine.files, name);
  if (!ShowFileNotices(
          machine, registered ? ReadHistoryFile(machine.files, players) : Register(machine.files, players)))
    return false;
  TakeBackHeld(players);

  con.SetWidth(80);
  con.SetColours(15, 0, 13);
  con.Clear();
  con.Locate(std::nullopt, std::nullopt, false);
  return true;
}

}  // namespace lexipond
