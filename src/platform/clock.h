#pragma once

#include <cstdint>
#include <ctime>
#include <random>

namespace vantrix::platform {

// Time as the game sees it. Game deadlines use monotonic milliseconds; logs and stored dates use
// wall time. Tests inject a ManualClock so that every run is repeatable.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint64_t monotonicMs() const = 0;
  virtual std::time_t wallTime() const = 0;
};

class SystemClock final : public Clock {
 public:
  std::uint64_t monotonicMs() const override;
  std::time_t wallTime() const override;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(std::time_t wall = 0, std::uint64_t monotonic = 0)
      : wall_(wall), monotonic_(monotonic) {}
  std::uint64_t monotonicMs() const override { return monotonic_; }
  std::time_t wallTime() const override { return wall_; }
  void advanceMs(std::uint64_t ms) {
    monotonic_ += ms;
    wall_ += static_cast<std::time_t>(ms / 1000);
  }
  void setWallTime(std::time_t wall) { wall_ = wall; }

 private:
  std::time_t wall_;
  std::uint64_t monotonic_;
};

// The one random generator of a game; seeded once, so a seed repeats a run.
class Rng {
 public:
  explicit Rng(std::uint32_t seed = 1) : engine_(seed) {}
  void seed(std::uint32_t value) { engine_.seed(value); }
  // 0 <= result < n; n <= 0 gives 0, as the game's random(n) did.
  int below(int n);
  // 0 <= result < 1.
  double unit();

 private:
  std::mt19937 engine_;
};

}  // namespace vantrix::platform
