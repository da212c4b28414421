#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "online/tcp_connection.h"

// Connects on a worker thread so that the main thread keeps ticking, however long the other side takes
// to answer. One attempt at a time; its result waits in a one-slot mailbox until the main thread takes
// it.
namespace vantrix::online {

class Connector {
 public:
  Connector() = default;
  ~Connector();  // cancels and joins
  Connector(const Connector&) = delete;
  Connector& operator=(const Connector&) = delete;

  // False while an attempt is still running.
  bool Start(const std::string& ip, int port, int timeoutMs);
  bool Busy() const { return busy_; }
  // True once the attempt ended; `connection` is then the new connection or null when it failed.
  bool Finished(std::unique_ptr<TcpConnection>& connection);
  void Cancel();

 private:
  std::jthread thread_;
  std::atomic<bool> done_{false};
  std::atomic<bool> cancel_{false};
  std::unique_ptr<TcpConnection> result_;  // written by the worker before `done_`, read after it
  bool busy_ = false;
};

}  // namespace vantrix::online
