/*
 * Decides on each call whether a frame is due by comparing the clock with the last tick, and
 * measures ticks per second. takeTick is the only place that moves lastTickMs_ and counts frames;
 * msUntilDue reads the same state so the caller knows how long to wait.
 */
#include "platform/frame_timer.h"

#include <algorithm>
#include <limits>

namespace vantrix::platform {

FrameTimer::FrameTimer(const Clock& clock, std::uint32_t intervalMs)
    : clock_(clock),
      intervalMs_(intervalMs),
      lastTickMs_(clock.monotonicMs()),
      rateWindowStartMs_(lastTickMs_) {}

void FrameTimer::setEnabled(bool enabled) {
  // Reset only on a switch from off to on, so a repeated setEnabled(true) keeps the time already
  // pending.
  if (enabled && !enabled_) lastTickMs_ = clock_.monotonicMs();
  enabled_ = enabled;
}

std::optional<std::uint32_t> FrameTimer::takeTick() {
  if (!enabled_) return std::nullopt;
  const std::uint64_t now = clock_.monotonicMs();
  std::uint64_t elapsed = now - lastTickMs_;
  // A fixed step replaces the measured time and skips the interval check, so every enabled call
  // ticks.
  if (fixedStepMs_) {
    elapsed = *fixedStepMs_;
  } else if (elapsed < intervalMs_) {
    return std::nullopt;
  }
  lastTickMs_ = now;
  countFrame(now);
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(elapsed, std::numeric_limits<std::uint32_t>::max()));
}

std::uint32_t FrameTimer::msUntilDue() const {
  if (fixedStepMs_) return 0;
  const std::uint64_t elapsed = clock_.monotonicMs() - lastTickMs_;
  return elapsed >= intervalMs_ ? 0 : static_cast<std::uint32_t>(intervalMs_ - elapsed);
}

void FrameTimer::countFrame(std::uint64_t now) {
  ++framesInWindow_;
  const std::uint64_t window = now - rateWindowStartMs_;
  if (window < 1000) return;
  // Example: 30 frames in a 1200 ms window give 25.0.
  framesPerSecond_ = framesInWindow_ * 1000.0 / static_cast<double>(window);
  framesInWindow_ = 0;
  rateWindowStartMs_ = now;
}

}  // namespace vantrix::platform
