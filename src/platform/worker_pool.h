#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace vantrix::platform {

// A few owned threads that run tasks in the order they were posted (one thread gives a strict FIFO
// worker). Each task gets a stop token to check during long work such as a download. Destroying the
// pool stops it: queued tasks that have not started are dropped, running ones are asked to stop and
// joined. Results go back to the main thread through a MainThreadQueue, never through shared fields.
class WorkerPool {
 public:
  using Task = std::function<void(std::stop_token)>;

  explicit WorkerPool(std::size_t threads = 1);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // False once the pool is stopping.
  bool post(Task task);
  // Drops the tasks that have not started, asks the running ones to stop, and waits for them.
  void stop();
  std::size_t pending() const;

 private:
  void work(std::stop_token stop);

  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<Task> tasks_;
  bool stopping_ = false;
  std::vector<std::jthread> threads_;  // last: the threads start after the members they use
};

}  // namespace vantrix::platform
