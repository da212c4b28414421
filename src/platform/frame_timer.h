#pragma once

#include <cstdint>
#include <optional>

#include "platform/clock.h"

namespace vantrix::platform {

// When the next frame is due and how long the last one took. A tick is due once `interval`
// milliseconds have passed since the previous one; the tick is given the milliseconds that really
// passed. In fixed-step mode every call gives a tick of exactly that many milliseconds, with no
// waiting, so that headless runs repeat exactly.
class FrameTimer {
 public:
  explicit FrameTimer(const Clock& clock, std::uint32_t intervalMs = 1000);

  bool enabled() const { return enabled_; }
  // Enabling starts counting from now, so the first tick does not report the time spent disabled.
  void setEnabled(bool enabled);
  std::uint32_t interval() const { return intervalMs_; }
  void setInterval(std::uint32_t intervalMs) { intervalMs_ = intervalMs; }
  void setFixedStep(std::optional<std::uint32_t> stepMs) { fixedStepMs_ = stepMs; }
  bool fixedStep() const { return fixedStepMs_.has_value(); }

  // The elapsed milliseconds of a tick that is due now, which starts the next frame; nothing when
  // disabled or not yet due.
  std::optional<std::uint32_t> takeTick();
  // Milliseconds until the next tick is due (0 when due now or in fixed-step mode).
  std::uint32_t msUntilDue() const;
  // Ticks per second, measured over the last whole second.
  double framesPerSecond() const { return framesPerSecond_; }

 private:
  void countFrame(std::uint64_t now);

  const Clock& clock_;
  bool enabled_ = true;
  std::uint32_t intervalMs_;
  std::optional<std::uint32_t> fixedStepMs_;
  std::uint64_t lastTickMs_;
  std::uint64_t rateWindowStartMs_;
  std::uint32_t framesInWindow_ = 0;
  double framesPerSecond_ = 0;
};

}  // namespace vantrix::platform
