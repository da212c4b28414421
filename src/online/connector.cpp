/*
 * Runs one ConnectTcp attempt on a jthread and hands the result to the main thread through
 * `result_`, which the release store of `done_` publishes.
 */
#include "online/connector.h"

namespace vantrix::online {

Connector::~Connector() { Cancel(); }

bool Connector::Start(const std::string& ip, int port, int timeoutMs) {
  if (busy_) return false;
  if (thread_.joinable()) thread_.join();
  busy_ = true;
  done_ = false;
  cancel_ = false;
  result_.reset();
  thread_ = std::jthread([this, ip, port, timeoutMs] {
    result_ = ConnectTcp(ip, port, timeoutMs, cancel_);
    done_.store(true, std::memory_order_release);
  });
  return true;
}

bool Connector::Finished(std::unique_ptr<TcpConnection>& connection) {
  if (!busy_ || !done_.load(std::memory_order_acquire)) return false;
  thread_.join();
  connection = std::move(result_);
  busy_ = false;
  return true;
}

void Connector::Cancel() {
  // The flag is passed to ConnectTcp. Joining before the reset keeps the worker and this thread
  // from touching `result_` at the same time.
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
  result_.reset();
  busy_ = false;
}

}  // namespace vantrix::online
