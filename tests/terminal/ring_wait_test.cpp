// The terminal's wait through the kernel's ring: the bytes are written
// before the wait, and the wait ends for input, for the wake-up descriptor
// or at its timeout, as poll() would end it. Pipes stand in for the
// terminal and the wake-up pipe. Where the kernel has no ring to give, the
// tests have nothing to test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "terminal/ring_wait.h"

namespace lexipond {
namespace {

struct Pipe {
  Pipe() { EXPECT_EQ(pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0); }
  ~Pipe() {
    close(ends[0]);
    close(ends[1]);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int in() const { return ends[0]; }
  int out() const { return ends[1]; }
  std::string Drain() const {
    std::string got;
    char bytes[256];
    ssize_t count = 0;
    while ((count = read(ends[0], bytes, sizeof bytes)) > 0)
      got.append(bytes, static_cast<std::size_t>(count));
    return got;
  }
  int ends[2] = {-1, -1};
};

class RingWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ring.Open()) GTEST_SKIP() << "the kernel gives no ring";
  }
  RingWait ring;
  Pipe terminal;  // what the ring writes
  Pipe input;     // the keys
  Pipe wake;      // the wake-up pipe
};

TEST_F(RingWaitTest, WritesTheBytesThenWaitsOutTheTimeout) {
  const RingWait::Woken woken = ring.WriteAndWait(terminal.out(), "\x1b[1;51H7", wake.in(), input.in(), 30);
  EXPECT_FALSE(woken.failed);
  EXPECT_EQ(woken.written, 8);
  EXPECT_EQ(woken.input, 0);
  EXPECT_FALSE(woken.wake);
  EXPECT_EQ(terminal.Drain(), "\x1b[1;51H7");
  EXPECT_TRUE(ring.IsOpen());
}

TEST_F(RingWaitTest, InputOrTheWakeUpEndsTheWaitAndNothingElseIsWritten) {
  ASSERT_EQ(write(input.out(), "q", 1), 1);
  RingWait::Woken woken = ring.WriteAndWait(terminal.out(), "Q", wake.in(), input.in(), -1);
  EXPECT_EQ(woken.written, 1);
  EXPECT_NE(woken.input & POLLIN, 0);
  EXPECT_FALSE(woken.wake);
  EXPECT_EQ(input.Drain(), "q");

  ASSERT_EQ(write(wake.out(), "\1", 1), 1);
  woken = ring.WriteAndWait(terminal.out(), "", wake.in(), input.in(), -1);
  EXPECT_TRUE(woken.wake);
  EXPECT_EQ(woken.input, 0);
  EXPECT_EQ(woken.written, 0);
  EXPECT_EQ(terminal.Drain(), "Q");
}

// Asked in one wait that timed out, the input's readiness is still asked in
// the next: a key typed in between ends it at once.
TEST_F(RingWaitTest, AReadinessAskedStaysAskedOverTheNextWait) {
  RingWait::Woken woken = ring.WriteAndWait(terminal.out(), "", wake.in(), input.in(), 10);
  EXPECT_EQ(woken.input, 0);
  ASSERT_EQ(write(input.out(), "k", 1), 1);
  woken = ring.WriteAndWait(terminal.out(), "", wake.in(), input.in(), 5000);
  EXPECT_NE(woken.input & POLLIN, 0);
  // A wait that does not ask for input still ends when input asked before
  // comes; the wait after it does not, as nothing is asked any more.
  input.Drain();
  woken = ring.WriteAndWait(terminal.out(), "", wake.in(), input.in(), 10);
  EXPECT_EQ(woken.input, 0);
  ASSERT_EQ(write(input.out(), "m", 1), 1);
  woken = ring.WriteAndWait(terminal.out(), "", wake.in(), -1, 5000);
  EXPECT_NE(woken.input & POLLIN, 0);
  woken = ring.WriteAndWait(terminal.out(), "", wake.in(), -1, 20);
  EXPECT_EQ(woken.input, 0);
  EXPECT_FALSE(woken.failed);
}

TEST_F(RingWaitTest, AWriteTheOutputRefusesIsToldAndTheWaitGoesOn) {
  Pipe closed;
  close(closed.ends[0]);  // a write to it fails (EPIPE; SIGPIPE is ignored here)
  closed.ends[0] = open("/dev/null", O_RDONLY | O_CLOEXEC);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  sigaction(SIGPIPE, &ignore, &before);
  const RingWait::Woken woken = ring.WriteAndWait(closed.out(), "lost", wake.in(), input.in(), 10);
  sigaction(SIGPIPE, &before, nullptr);
  EXPECT_LT(woken.written, 0);
  EXPECT_FALSE(woken.failed);
  EXPECT_TRUE(ring.IsOpen());
}

}  // namespace
}  // namespace lexipond
