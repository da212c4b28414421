#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace vantrix::platform {

// Work that other threads hand to the main thread, which alone touches game state. Worker threads
// post; the main loop drains the queue once per iteration.
class MainThreadQueue {
 public:
  // Safe from any thread.
  void post(std::function<void()> task);
  // Runs, on the calling thread, the tasks that were queued when the call began, oldest first. Tasks
  // they post run at the next drain. If a task throws, the exception propagates and the tasks after
  // it stay queued. Returns how many tasks ran.
  std::size_t drain();
  bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
};

}  // namespace vantrix::platform
