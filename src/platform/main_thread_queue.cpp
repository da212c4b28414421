/*
 * Hands work from other threads to the main thread: post appends under the mutex, and drain runs
 * the tasks in order.
 */
#include "platform/main_thread_queue.h"

#include <utility>

namespace vantrix::platform {

void MainThreadQueue::post(std::function<void()> task) {
  // Empty functions are dropped here, so drain never calls one.
  if (!task) return;
  const std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

std::size_t MainThreadQueue::drain() {
  std::size_t pending = 0;
  {
    const std::lock_guard lock(mutex_);
    // Counting first makes tasks posted during this drain wait for the next drain, so a task that
    // posts more work cannot keep it running.
    pending = tasks_.size();
  }
  std::size_t ran = 0;
  for (; ran < pending; ++ran) {
    std::function<void()> task;
    {
      const std::lock_guard lock(mutex_);
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();  // outside the lock, so a task may post more work
  }
  return ran;
}

bool MainThreadQueue::empty() const {
  const std::lock_guard lock(mutex_);
  return tasks_.empty();
}

}  // namespace vantrix::platform
