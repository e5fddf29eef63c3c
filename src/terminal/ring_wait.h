// The terminal's wait in one system call that first writes what the
// terminal is to show (an io_uring ring of the kernel's): the write and the
// sleep after it are one, so that the kernel worker a write to a
// pseudo-terminal wakes runs once the program sleeps, instead of preempting
// it between its write and its wait. Where the kernel offers no ring, the
// terminal writes and waits with write() and poll().
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

struct io_uring_sqe;
struct io_uring_cqe;

namespace lexipond {

class RingWait {
 public:
  RingWait() = default;
  ~RingWait() { Close(); }
  RingWait(const RingWait&) = delete;
  RingWait& operator=(const RingWait&) = delete;

  // False when the kernel has no ring to give, or not one that can wait
  // with a timeout.
  bool Open();
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  struct Woken {
    short input = 0;      // the input's poll events, when it became ready
    bool wake = false;    // the wake-up descriptor became readable
    long written = 0;     // bytes written, or a negative errno
    bool failed = false;  // the ring did not work: it is closed
  };
  // Writes `bytes` to `output` (the kernel's write, blocking as write()
  // would), then waits until `input` (when not negative) or `wake` is
  // readable, or `timeoutMs` has passed (negative: no timeout), or a
  // signal comes. A descriptor's readiness is asked once and stays asked
  // until it comes, over later waits.
  Woken WriteAndWait(int output, std::string_view bytes, int wake, int input, int timeoutMs);

 private:
  enum Request : std::uint64_t { kWake = 1, kInput = 2, kWrite = 3 };
  io_uring_sqe* NextEntry();
  void AskPoll(int fd, Request request);
  // io_uring_enter(); -1 with errno set on failure.
  int Enter(unsigned submit, unsigned waitFor, int timeoutMs);
  void Reap(Woken& woken);

  int fd_ = -1;
  void* sqRing_ = nullptr;
  std::size_t sqRingSize_ = 0;
  void* cqRing_ = nullptr;  // the same mapping as sqRing_ where the kernel has one for both
  std::size_t cqRingSize_ = 0;
  io_uring_sqe* entries_ = nullptr;
  std::size_t entriesSize_ = 0;
  unsigned* sqHead_ = nullptr;
  unsigned* sqTail_ = nullptr;
  unsigned* sqMask_ = nullptr;
  unsigned* sqArray_ = nullptr;
  unsigned* cqHead_ = nullptr;
  unsigned* cqTail_ = nullptr;
  unsigned* cqMask_ = nullptr;
  io_uring_cqe* completions_ = nullptr;
  unsigned queued_ = 0;  // entries filled in, not yet submitted
  bool wakeAsked_ = false;
  int inputAsked_ = -1;  // the input descriptor whose readiness is asked
  bool writing_ = false;
};

}  // namespace lexipond
