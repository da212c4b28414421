#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "online/spsc_ring.h"
#include "online/tcp_connection.h"

// The optional send and receive threads. They only move bytes between sockets and rings: every
// decision stays on the main thread. A thread holds the connection object, never a bare socket, and
// is always joined before its connection is let go.
namespace vantrix::online {

inline constexpr std::size_t kRingSize = 512;
// A discardable frame that waited longer than this in a send ring is dropped, not sent late.
inline constexpr std::uint64_t kDiscardableWaitMs = 250;

// Milliseconds of the steady clock: what the threads and the entries they read are stamped with.
std::uint64_t SteadyMs();

struct ReceiveEntry {
  std::string frame;
  bool error = false;  // the connection closed or failed; kept apart from the frames a peer can send
};

// Reads one connection into its ring. On a close, a failure or a full ring it posts an error entry (or,
// with no room left, marks the connection failed) and ends.
class ReceiveThread {
 public:
  explicit ReceiveThread(std::shared_ptr<TcpConnection> connection);
  ~ReceiveThread();  // stops and joins
  ReceiveThread(const ReceiveThread&) = delete;
  ReceiveThread& operator=(const ReceiveThread&) = delete;

  SpscRing<ReceiveEntry, kRingSize>& Ring() { return ring_; }

 private:
  void Run(std::stop_token stop);

  std::shared_ptr<TcpConnection> connection_;
  SpscRing<ReceiveEntry, kRingSize> ring_;
  std::jthread thread_;
};

struct SendEntry {
  std::shared_ptr<TcpConnection> connection;
  std::string frame;
  bool desechable = false;
  std::uint64_t ticks = 0;  // SteadyMs() when queued
};

// Empties a send ring into the connections' output queues and flushes them. `Drain` is the body of
// one pass, public so that its rules can be checked without a thread.
class SendQueue {
 public:
  bool Queue(SendEntry entry) { return ring_.TryPush(std::move(entry)); }
  // Takes every entry: late discardable ones and those of abandoned connections are skipped; the
  // others are queued on their connection. Then flushes every connection that has output waiting.
  // Returns how many frames were queued on connections.
  int Drain(std::uint64_t nowMs);

 private:
  SpscRing<SendEntry, kRingSize> ring_;
  std::vector<std::shared_ptr<TcpConnection>> waiting_;
};

class SendThread {
 public:
  SendThread();
  ~SendThread();  // a last pass, then joins
  SendThread(const SendThread&) = delete;
  SendThread& operator=(const SendThread&) = delete;

  bool Queue(SendEntry entry) { return queue_.Queue(std::move(entry)); }

 private:
  SendQueue queue_;
  std::jthread thread_;
};

}  // namespace vantrix::online
