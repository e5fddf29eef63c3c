#include "terminal/printer_spool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace lexipond {

PrinterStatus AppendToSpool(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return PrinterStatus::Timeout;
  bool written = true;
  while (!bytes.empty()) {
    const ssize_t count = write(fd, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      written = false;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  if (close(fd) != 0) written = false;
  return written ? PrinterStatus::Ready : PrinterStatus::Timeout;
}

}  // namespace lexipond
