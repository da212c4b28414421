/*
 * Runs posted tasks on a fixed set of jthreads that share one mutex-guarded deque and a condition
 * variable. post() appends and wakes one worker; each worker waits for a task or a stop request,
 * pops the front and runs it outside the lock; stop() empties the queue first, then stops and
 * joins every thread.
 */
#include "platform/worker_pool.h"

#include <algorithm>
#include <utility>

namespace vantrix::platform {

WorkerPool::WorkerPool(std::size_t threads) {
  // Zero threads becomes one, so posted work always has a runner.
  const std::size_t count = std::max<std::size_t>(threads, 1);
  threads_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    threads_.emplace_back([this](std::stop_token stop) { work(stop); });
  }
}

WorkerPool::~WorkerPool() { stop(); }

bool WorkerPool::post(Task task) {
  {
    const std::lock_guard lock(mutex_);
    if (stopping_ || !task) return false;
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
  return true;
}

void WorkerPool::stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    tasks_.clear();
  }
  for (std::jthread& thread : threads_) thread.request_stop();
  for (std::jthread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
}

std::size_t WorkerPool::pending() const {
  const std::lock_guard lock(mutex_);
  return tasks_.size();
}

void WorkerPool::work(std::stop_token stop) {
  while (true) {
    Task task;
    {
      std::unique_lock lock(mutex_);
      // stop() clears the queue before requesting stop, so this wait then returns false instead of
      // starting a dropped task.
      if (!wake_.wait(lock, stop, [this] { return !tasks_.empty(); })) return;  // stop requested
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task(stop);
  }
}

}  // namespace vantrix::platform
