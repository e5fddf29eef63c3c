#include "terminal/ring_wait.h"

#include <linux/io_uring.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace lexipond {
namespace {

constexpr unsigned kEntries = 8;

template <typename T>
T* At(void* base, std::uint32_t offset) {
  return reinterpret_cast<T*>(static_cast<char*>(base) + offset);
}

// The ring's head and tail, which the kernel reads and writes meanwhile.
unsigned LoadAcquire(const unsigned* at) { return __atomic_load_n(at, __ATOMIC_ACQUIRE); }

void StoreRelease(unsigned& at, unsigned value) { __atomic_store_n(&at, value, __ATOMIC_RELEASE); }

}  // namespace

bool RingWait::Open() {
  if (fd_ >= 0) return true;
  io_uring_params params{};
  const long fd = syscall(__NR_io_uring_setup, kEntries, &params);
  if (fd < 0) return false;
  fd_ = static_cast<int>(fd);
  constexpr std::uint32_t kNeeded = IORING_FEAT_EXT_ARG | IORING_FEAT_RW_CUR_POS | IORING_FEAT_NODROP;
  if ((params.features & kNeeded) != kNeeded) {
    Close();
    return false;
  }
  sqRingSize_ = params.sq_off.array + params.sq_entries * sizeof(unsigned);
  cqRingSize_ = params.cq_off.cqes + params.cq_entries * sizeof(io_uring_cqe);
  const bool single = (params.features & IORING_FEAT_SINGLE_MMAP) != 0;
  if (single) sqRingSize_ = cqRingSize_ = std::max(sqRingSize_, cqRingSize_);
  sqRing_ = mmap(nullptr, sqRingSize_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd_,
                 static_cast<off_t>(IORING_OFF_SQ_RING));
  if (sqRing_ == MAP_FAILED) sqRing_ = nullptr;
  cqRing_ = single ? sqRing_
                   : mmap(nullptr, cqRingSize_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd_,
                          static_cast<off_t>(IORING_OFF_CQ_RING));
  if (cqRing_ == MAP_FAILED) cqRing_ = nullptr;
  entriesSize_ = params.sq_entries * sizeof(io_uring_sqe);
  void* entries = mmap(nullptr, entriesSize_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd_,
                       static_cast<off_t>(IORING_OFF_SQES));
  entries_ = entries == MAP_FAILED ? nullptr : static_cast<io_uring_sqe*>(entries);
  if (sqRing_ == nullptr || cqRing_ == nullptr || entries_ == nullptr) {
    Close();
    return false;
  }
  sqHead_ = At<unsigned>(sqRing_, params.sq_off.head);
  sqTail_ = At<unsigned>(sqRing_, params.sq_off.tail);
  sqMask_ = At<unsigned>(sqRing_, params.sq_off.ring_mask);
  sqArray_ = At<unsigned>(sqRing_, params.sq_off.array);
  cqHead_ = At<unsigned>(cqRing_, params.cq_off.head);
  cqTail_ = At<unsigned>(cqRing_, params.cq_off.tail);
  cqMask_ = At<unsigned>(cqRing_, params.cq_off.ring_mask);
  completions_ = At<io_uring_cqe>(cqRing_, params.cq_off.cqes);
  return true;
}

void RingWait::Close() {
  if (entries_ != nullptr) munmap(entries_, entriesSize_);
  if (cqRing_ != nullptr && cqRing_ != sqRing_) munmap(cqRing_, cqRingSize_);
  if (sqRing_ != nullptr) munmap(sqRing_, sqRingSize_);
  if (fd_ >= 0) close(fd_);  // and with it what was asked of the kernel
  fd_ = -1;
  sqRing_ = cqRing_ = nullptr;
  entries_ = nullptr;
  queued_ = 0;
  wakeAsked_ = false;
  inputAsked_ = -1;
  writing_ = false;
}

io_uring_sqe* RingWait::NextEntry() {
  const unsigned tail = *sqTail_ + queued_;
  const unsigned index = tail & *sqMask_;
  io_uring_sqe* entry = &entries_[index];
  std::memset(entry, 0, sizeof *entry);
  sqArray_[index] = index;
  ++queued_;
  return entry;
}

int RingWait::Enter(unsigned submit, unsigned waitFor, int timeoutMs) {
  if (submit > 0) StoreRelease(*sqTail_, *sqTail_ + submit);
  queued_ = 0;
  __kernel_timespec timeout{};
  io_uring_getevents_arg arg{};
  arg.sigmask_sz = _NSIG / 8;
  if (timeoutMs >= 0) {
    timeout.tv_sec = timeoutMs / 1000;
    timeout.tv_nsec = static_cast<long long>(timeoutMs % 1000) * 1'000'000;
    arg.ts = reinterpret_cast<std::uint64_t>(&timeout);
  }
  const unsigned flags = waitFor > 0 ? IORING_ENTER_GETEVENTS | IORING_ENTER_EXT_ARG : 0;
  return static_cast<int>(syscall(__NR_io_uring_enter, fd_, submit, waitFor, flags, &arg, sizeof arg));
}

void RingWait::Reap(Woken& woken) {
  unsigned head = *cqHead_;
  const unsigned tail = LoadAcquire(cqTail_);
  for (; head != tail; ++head) {
    const io_uring_cqe& done = completions_[head & *cqMask_];
    // A readiness the kernel gave up asking (a stop of the process, say) is
    // asked again at the next wait; one it cannot ask ends the ring.
    const bool askAgain = done.res == -EINTR || done.res == -ECANCELED;
    if ((done.user_data == kWake || done.user_data == kInput) && done.res < 0 && !askAgain) {
      woken.failed = true;
    }
    switch (done.user_data) {
      case kWake:
        wakeAsked_ = false;
        woken.wake = done.res > 0;
        break;
      case kInput:
        inputAsked_ = -1;
        woken.input = done.res > 0 ? static_cast<short>(done.res) : short{0};
        break;
      case kWrite:
        writing_ = false;
        woken.written = done.res;
        break;
      default:
        break;
    }
  }
  StoreRelease(*cqHead_, head);
}

// A one-shot wait for `fd` to be readable, told by `request`.
void RingWait::AskPoll(int fd, Request request) {
  io_uring_sqe* entry = NextEntry();
  entry->opcode = IORING_OP_POLL_ADD;
  entry->fd = fd;
  entry->poll32_events = POLLIN;
  entry->user_data = request;
}

RingWait::Woken RingWait::WriteAndWait(int output, std::string_view bytes, int wake, int input,
                                       int timeoutMs) {
  Woken woken;
  if (fd_ < 0) {
    woken.failed = true;
    return woken;
  }
  unsigned submit = 0;
  if (!wakeAsked_) {
    AskPoll(wake, kWake);
    wakeAsked_ = true;
    ++submit;
  }
  if (input >= 0 && inputAsked_ != input) {
    AskPoll(input, kInput);
    inputAsked_ = input;
    ++submit;
  }
  if (!bytes.empty()) {
    io_uring_sqe* entry = NextEntry();
    entry->opcode = IORING_OP_WRITE;
    entry->fd = output;
    entry->addr = reinterpret_cast<std::uint64_t>(bytes.data());
    entry->len = static_cast<std::uint32_t>(bytes.size());
    entry->off = ~std::uint64_t{0};  // where the descriptor stands, as write() writes
    entry->user_data = kWrite;
    writing_ = true;
    ++submit;
  }
  // The write's completion and one more: the input, the wake-up or the
  // timeout.
  const unsigned waitFor = writing_ ? 2 : 1;
  const int entered = Enter(submit, waitFor, timeoutMs);
  const int error = entered < 0 ? errno : 0;
  Reap(woken);
  // A failure other than the timeout or a signal, or entries the kernel
  // did not take: the terminal waits with poll() from now on.
  if ((entered < 0 && error != ETIME && error != EINTR) || LoadAcquire(sqHead_) != *sqTail_)
    woken.failed = true;
  // The bytes are the caller's: the call returns only once their write is
  // done, should the kernel have finished it after the wait ended.
  while (writing_ && !woken.failed) {
    if (Enter(0, 1, -1) < 0 && errno != EINTR) woken.failed = true;
    Reap(woken);
  }
  if (woken.failed) Close();
  return woken;
}

}  // namespace lexipond
