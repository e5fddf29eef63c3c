// Reads arbitrary bytes as the documentation file and pages through it with
// the keys the first bytes choose: the reader must neither crash, nor ask
// for a record below 1 (a failure that would end the program), nor loop,
// whatever the file holds. Byte 0 gives the number of keys (0 to 15), the
// next bytes the keys; the rest is the file.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "docs/docs_state.h"
#include "docs/pager.h"
#include "headless/headless_platform.h"
#include "machine/machine.h"
#include "shell/printer_switch.h"
#include "shell/shell_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexipond;
  if (size < 1) return 0;
  const std::size_t keyCount = data[0] % 16;
  if (size < 1 + keyCount) return 0;
  static const auto dir = [] {
    auto path = std::filesystem::temp_directory_path() / ("lexipond-fuzz-docs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  {
    std::ofstream out(dir / kDocumentationFileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1 + keyCount),
              static_cast<std::streamsize>(size - 1 - keyCount));
  }
  HeadlessPlatform platform;
  Machine machine(platform, DataFiles({dir}));
  ShellState shell;
  DocsState docs;
  InstallPrinterFailureTaker(machine, shell);
  machine.console.SetWidth(40);
  // Past both introductory screens (or the message about a damaged file).
  platform.Advance(0).Keys("x").Advance(0).Keys("y");
  static constexpr std::array<int, 9> kScanCodes = {73, 81, 118, 132, 71, 79, 25, 59, 0};
  for (std::size_t i = 0; i < keyCount; ++i) {
    const int code = kScanCodes[data[1 + i] % kScanCodes.size()];
    if (code == 0) {
      platform.Keys("\r");
    } else {
      platform.Extended(code);
    }
  }
  platform.Keys("\x1b");
  try {
    ReadDocumentation(machine, shell, docs);
  } catch (const ScriptExhausted&) {
    // Esc was taken by the printing run: the pager waits for the next key.
  } catch (const ProgramEnded&) {
    __builtin_trap();
  }
  return 0;
}
