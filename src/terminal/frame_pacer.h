// When the terminal gets a new picture: at once before the program waits,
// at most at frame rate while it works, and never for a model that has not
// changed since it was last shown.
#pragma once

#include <cstdint>

namespace lexipond {

class FramePacer {
 public:
  explicit FramePacer(double frameSeconds = 1.0 / 30.0) : frameSeconds_(frameSeconds) {}

  // Whether a model of this generation is to be drawn at this moment
  // (monotonic seconds); `now` when the program is about to wait.
  bool ShouldDraw(std::uint64_t generation, bool now, double seconds) const {
    if (!Pending(generation)) return false;
    return now || stale_ || seconds - lastDraw_ >= frameSeconds_;
  }
  // Something is not yet on the terminal.
  bool Pending(std::uint64_t generation) const { return stale_ || generation != drawn_; }

  void Drawn(std::uint64_t generation, double seconds) {
    drawn_ = generation;
    lastDraw_ = seconds;
    stale_ = false;
  }
  // The terminal's picture is lost or wrong (a resize, a resume, another
  // model): the next chance draws.
  void Invalidate() { stale_ = true; }

 private:
  double frameSeconds_;
  std::uint64_t drawn_ = 0;
  double lastDraw_ = 0;
  bool stale_ = true;
};

}  // namespace lexipond
