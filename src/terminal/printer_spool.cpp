#include "terminal/printer_spool.h"

#include <signal.h>

#include <cerrno>
#include <ctime>
#include <utility>

namespace lexipond {

namespace {

// Blocks SIGPIPE for the life of the guard, so that a write to a pipe whose
// reader has gone fails with EPIPE; a SIGPIPE that the write raised is taken
// back before the signal is unblocked.
class NoBrokenPipeSignal {
 public:
  NoBrokenPipeSignal() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigemptyset(&pending);
    // One sent before us is left for the handler to see.
    blocked_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 0 &&
               pthread_sigmask(SIG_BLOCK, &pipe_, &before_) == 0;
  }
  ~NoBrokenPipeSignal() {
    if (!blocked_) return;
    if (broken_) {
      const timespec none{0, 0};
      while (sigtimedwait(&pipe_, nullptr, &none) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  }
  NoBrokenPipeSignal(const NoBrokenPipeSignal&) = delete;
  NoBrokenPipeSignal& operator=(const NoBrokenPipeSignal&) = delete;
  void Broken() { broken_ = true; }

 private:
  sigset_t pipe_{};
  sigset_t before_{};
  bool blocked_ = false;
  bool broken_ = false;
};

}  // namespace

PrinterSpool::PrinterSpool(FileSystem& system, std::filesystem::path folder, std::string name)
    : files_(system, std::move(folder)), name_(std::move(name)) {}

PrinterStatus PrinterSpool::Send(std::string_view bytes) {
  // Never blocks: a FIFO without a reader, a device that is not ready or a
  // full pipe is a printer that is not ready, like a directory or a file
  // that cannot be written.
  if (failedAtClose_) {
    failedAtClose_ = false;
    return PrinterStatus::Timeout;
  }
  if (!file_.IsOpen() && files_.OpenForAppend(name_, LinkRule::DeviceLinkAllowed, file_))
    return PrinterStatus::Timeout;
  if (gathered_.capacity() < kGatherBytes) gathered_.reserve(kGatherBytes);
  gathered_.append(bytes);
  // A pipe or a device (a real printer) takes each send as it comes, as a
  // printer takes its lines; only a file takes a screen's at once.
  if (!file_.IsRegular() || gathered_.size() >= kGatherBytes) return Flush();
  return PrinterStatus::Ready;
}

PrinterStatus PrinterSpool::Flush() {
  if (gathered_.empty()) return PrinterStatus::Ready;
  bool written = false;
  if (file_.IsPipe()) {
    // Only a pipe can raise SIGPIPE; a file or a device is written as it is.
    NoBrokenPipeSignal guard;
    written = file_.Write(gathered_);
    if (!written && errno == EPIPE) guard.Broken();
  } else {
    written = file_.Write(gathered_);
  }
  gathered_.clear();
  // A send far larger than a screen's leaves no such buffer behind.
  if (gathered_.capacity() > 2 * kGatherBytes) gathered_ = std::string();
  if (written) return PrinterStatus::Ready;
  // Opened afresh at the next send, which may find the printer ready.
  file_.Close();
  return PrinterStatus::Timeout;
}

void PrinterSpool::Close() {
  if (Flush() != PrinterStatus::Ready) failedAtClose_ = true;
  file_.Close();
}

}  // namespace lexipond
