/*
 * Loops over write() until the bytes are out, resuming after short writes and interrupts; it
 * reports nothing, so the caller cannot tell when some bytes were dropped.
 */
#include "terminal/terminal_write.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace lexipond {

void WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (fd >= 0 && done < bytes.size()) {
    const ssize_t count = write(fd, bytes.data() + done, bytes.size() - done);
    if (count > 0) {
      done += static_cast<std::size_t>(count);
    } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd room{fd, POLLOUT, 0};
      // A terminal still full after a second ends the write.
      if (poll(&room, 1, 1000) <= 0 || (room.revents & POLLOUT) == 0) return;
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

}  // namespace lexipond
