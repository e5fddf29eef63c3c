// The printer of the terminal program: a spool file that every send is
// appended to (LPT1.PRN in the working directory; `lp LPT1.PRN` prints it).
// The sends of a screen are gathered in memory and written to the file in
// one go, so that printing a line costs no system call; a pipe or a device
// in its place is written at every send.
#pragma once

#include <cstddef>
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
  ~PrinterSpool() { Close(); }
  PrinterSpool(const PrinterSpool&) = delete;
  PrinterSpool& operator=(const PrinterSpool&) = delete;

  // Appends the bytes. The spool is opened at the first send and stays open
  // until Close, so that a report of a thousand lines opens it once. It is
  // opened through the file service without following a link, made when it
  // is missing; the one link followed is one to a character device (a real
  // printer). What cannot be opened (a link elsewhere or to nothing, a
  // directory, a FIFO nobody reads) answers as a printer that is not ready,
  // and nothing is made through a link. The bytes for a file are gathered,
  // and written once kGatherBytes have gathered; those for a pipe or a
  // device are written at once. A write that cannot be done at once (a
  // full disk, a full pipe) answers as a printer that is not ready too.
  PrinterStatus Send(std::string_view bytes);

  // Writes what has gathered; the spool stays open. Not ready when the
  // write cannot be done at once: what has gathered is dropped and the
  // spool closed, to be opened afresh at the next send.
  PrinterStatus Flush();

  // Writes what has gathered and closes the spool: done whenever the
  // program waits for a key, so that whoever reads the file meanwhile sees
  // all that was sent. A write that fails here is not lost on the player:
  // the next send answers as a printer that is not ready.
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }
  // The bytes sent and not yet written.
  std::size_t Gathered() const { return gathered_.size(); }

  // A screen's sends are written together up to this many bytes.
  static constexpr std::size_t kGatherBytes = std::size_t{64} * 1024;

 private:
  FileService files_;
  std::string name_;
  AppendFile file_;
  std::string gathered_;
  bool failedAtClose_ = false;
};

}  // namespace lexipond
