/*
 * Drives the program: runOnce pumps events, runs at most one due tick under insideTick_, drains
 * queued work, then decides whether to sleep; run repeats this until closed.
 */
#include "platform/main_loop.h"

#include <algorithm>

namespace vantrix::platform {
namespace {

// Clears a flag however the scope is left, exceptions included.
class FlagGuard {
 public:
  explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagGuard() { flag_ = false; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;

 private:
  bool& flag_;
};

}  // namespace

MainLoop::MainLoop(FrameTimer& timer, EventSource& events, MainThreadQueue& queue)
    : timer_(timer), events_(events), queue_(queue) {}

void MainLoop::pumpEvents() {
  SDL_Event event;
  while (events_.poll(event)) {
    if (onEvent_) {
      onEvent_(event);
    } else if (event.type == SDL_QUIT) {
      requestClose();
    }
  }
}

bool MainLoop::runOnce() {
  if (closed_) return false;
  pumpEvents();
  // A runOnce called from inside a tick only pumps events, with no nested tick and no drain.
  if (insideTick_) return true;  // a wait inside a tick: events only
  const bool ticked = !closeRequested_ && runDueTick();
  queue_.drain();
  if (closeRequested_) {
    closed_ = true;
    return false;
  }
  // Sleeps only when no tick ran, or when the interval is zero.
  if (!ticked || timer_.interval() == 0) sleepUntilDue();
  return true;
}

void MainLoop::run() {
  while (runOnce()) {
  }
}

bool MainLoop::runDueTick() {
  const auto elapsed = timer_.takeTick();
  if (!elapsed) return false;
  const FlagGuard guard(insideTick_);
  if (onTick_) onTick_(*elapsed);
  return true;
}

void MainLoop::sleepUntilDue() {
  if (timer_.enabled() && timer_.fixedStep()) return;
  const std::uint32_t due = timer_.enabled() ? timer_.msUntilDue() : kLongestSleepMs;
  // A due time of 0 ms becomes 1 ms and one of 25 ms becomes 10 ms.
  events_.wait(std::clamp(due, kShortestSleepMs, kLongestSleepMs));
}

}  // namespace vantrix::platform
