// Writing bytes to the terminal outside curses.
#pragma once

#include <string_view>

namespace lexipond {

// Writes all of `bytes` to `fd` (waiting while a terminal left in
// non-blocking mode is full); gives up when the terminal fails (hung up).
void WriteAll(int fd, std::string_view bytes);

}  // namespace lexipond
