#include "terminal/printer_spool.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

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

PrinterStatus AppendToSpool(const std::string& path, std::string_view bytes) {
  // Never blocks: a FIFO without a reader, a device that is not ready or a
  // full pipe is a printer that is not ready, like a directory or a file
  // that cannot be written.
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) return PrinterStatus::Timeout;
  NoBrokenPipeSignal guard;
  bool written = true;
  while (!bytes.empty()) {
    const ssize_t count = write(fd, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      if (count < 0 && errno == EPIPE) guard.Broken();
      written = false;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  if (close(fd) != 0) written = false;
  return written ? PrinterStatus::Ready : PrinterStatus::Timeout;
}

}  // namespace lexipond
