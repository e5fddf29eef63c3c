// The printer of the terminal program: a spool file that every send is
// appended to (LPT1.PRN in the working directory; `lp LPT1.PRN` prints it).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "machine/files/file_service.h"
#include "machine/platform.h"

namespace lexipond {

constexpr const char* kSpoolFileName = "LPT1.PRN";

class PrinterSpool {
 public:
  // The spool file `name` in `folder`.
  PrinterSpool(FileSystem& system, std::filesystem::path folder, std::string name = kSpoolFileName);

  // Appends the bytes. The spool is opened at the first send and stays open
  // until Close, so that a report of a thousand lines opens it once. It is
  // opened through the file service without following a link, made when it
  // is missing; the one link followed is one to a character device (a real
  // printer). What cannot be opened or written at once (a link elsewhere or
  // to nothing, a directory, a FIFO nobody reads, a full disk) answers as a
  // printer that is not ready, and nothing is made through a link.
  PrinterStatus Send(std::string_view bytes);

  // Closes the spool: done whenever the program waits for a key, so that
  // whoever reads the file meanwhile sees all that was sent.
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }

 private:
  FileService files_;
  std::string name_;
  AppendFile file_;
};

}  // namespace lexipond
