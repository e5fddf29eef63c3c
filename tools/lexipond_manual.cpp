// lexipond-manual: builds and checks the documentation file, and makes the
// man page, from the manual's source.
//
//   lexipond-manual build SOURCE OUT    writes the documentation file OUT
//   lexipond-manual check FILE...       checks each documentation file's
//                                       format (exit 1 on a fault)
//   lexipond-manual man SOURCE OUT      writes the man page lexipond(6)
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "machine/files/file_service.h"
#include "manual_builder.h"

namespace fs = std::filesystem;
using namespace lexipond;

namespace {

constexpr const char* kUsage =
    "usage: lexipond-manual build SOURCE OUT\n"
    "       lexipond-manual check FILE...\n"
    "       lexipond-manual man SOURCE OUT\n";

int Fail(const std::string& message) {
  std::cerr << "lexipond-manual: " << message << "\n";
  return 1;
}

std::optional<std::string> ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the target through the file service: a new copy beside it,
// synced and renamed over it, never a half-written file. A device, a FIFO, a
// directory or a link in the target's place is refused and left as it is,
// and a missing folder is not made.
int WriteWhole(const fs::path& target, const std::string& bytes) {
  const std::string name = target.filename().string();
  if (name.empty() || name == "." || name == "..")
    return Fail("cannot write " + target.string() + ": not a file name");
  FileService files(RealFileSystem(), target.has_parent_path() ? target.parent_path() : fs::path("."));
  if (auto error = files.Replace(name, bytes)) return Fail("cannot write " + target.string() + ": " + *error);
  return 0;
}

std::optional<std::vector<ManualLine>> ReadSource(const fs::path& source) {
  const auto text = ReadWhole(source);
  if (!text) {
    Fail("cannot read " + source.string());
    return std::nullopt;
  }
  auto parsed = ParseManualSource(*text);
  if (const auto* fault = std::get_if<SourceFault>(&parsed)) {
    Fail(source.string() + ":" + std::to_string(fault->line) + ": " + fault->message);
    return std::nullopt;
  }
  return std::get<std::vector<ManualLine>>(std::move(parsed));
}

int Build(const fs::path& source, const fs::path& out) {
  const auto lines = ReadSource(source);
  if (!lines) return 1;
  const std::string bytes = DocumentationFileBytes(*lines);
  if (const auto fault = CheckDocumentationFile(bytes)) {
    return Fail("the built file breaks its format at record " + std::to_string(fault->record) + ": " +
                fault->message);
  }
  return WriteWhole(out, bytes);
}

int Check(const std::vector<std::string>& paths) {
  int status = 0;
  for (const std::string& name : paths) {
    const auto bytes = ReadWhole(name);
    if (!bytes) {
      status = Fail(name + ": cannot read it");
      continue;
    }
    if (const auto fault = CheckDocumentationFile(*bytes)) {
      status = Fail(name + ": record " + std::to_string(fault->record) + ": " + fault->message);
      continue;
    }
    std::cout << name << ": ok, " << bytes->size() / 80 << " records\n";
  }
  return status;
}

int Man(const fs::path& source, const fs::path& out) {
  const auto lines = ReadSource(source);
  if (!lines) return 1;
  return WriteWhole(out, ManPage(*lines, LEXIPOND_VERSION));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2]);
  if (args.size() >= 2 && args[0] == "check") return Check({args.begin() + 1, args.end()});
  if (args.size() == 3 && args[0] == "man") return Man(args[1], args[2]);
  std::cerr << kUsage;
  return 2;
}
