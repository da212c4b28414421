/*
 * Runs the socket side of the optional threads. A receive thread polls one connection, reads what
 * arrived and pushes each complete frame into its ring. A send thread repeatedly drains a ring of
 * queued entries into the connections' output queues and flushes them. SteadyMs stamps entries so
 * that Drain can tell when a discardable frame is late. Both threads run inside a jthread, and
 * each destructor requests the stop and joins before the members the lambda uses are destroyed.
 */
#include "online/io_threads.h"

#include <poll.h>

#include <algorithm>
#include <chrono>

namespace vantrix::online {

namespace {

// The poll timeout bounds how long the receive loop can take to notice a stop request.
constexpr int kPollMs = 10;
constexpr auto kSendPause = std::chrono::milliseconds(1);

}  // namespace

std::uint64_t SteadyMs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

ReceiveThread::ReceiveThread(std::shared_ptr<TcpConnection> connection)
    : connection_(std::move(connection)), thread_([this](std::stop_token stop) { Run(stop); }) {}

ReceiveThread::~ReceiveThread() {
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
}

void ReceiveThread::Run(std::stop_token stop) {
  while (!stop.stop_requested()) {
    pollfd entry{connection_->Fd(), POLLIN, 0};
    // A timeout or a poll error just loops, so the stop token is checked again.
    if (poll(&entry, 1, kPollMs) <= 0) continue;
    const IoResult result = connection_->Read();
    bool full = false;
    while (auto frame = connection_->NextFrame()) {
      if (!ring_.TryPush(ReceiveEntry{std::move(*frame), false})) {
        full = true;
        break;
      }
    }
    // Frames already taken from the connection are pushed before the error entry, so the main
    // thread reads them first; a full ring ends the thread too.
    if (result != IoResult::Ok || full || connection_->Failed()) {
      if (!ring_.TryPush(ReceiveEntry{{}, true})) connection_->MarkFailed();
      return;
    }
  }
}

int SendQueue::Drain(std::uint64_t nowMs) {
  int queued = 0;
  while (auto entry = ring_.TryPop()) {
    TcpConnection& connection = *entry->connection;
    if (connection.Failed()) continue;
    if (entry->desechable && nowMs - entry->ticks > kDiscardableWaitMs) continue;
    if (!connection.Queue(entry->frame)) continue;
    ++queued;
    if (std::find(waiting_.begin(), waiting_.end(), entry->connection) == waiting_.end()) {
      waiting_.push_back(std::move(entry->connection));
    }
  }
  for (auto& connection : waiting_) {
    if (!connection->Failed()) connection->Flush();
  }
  // A connection stays in waiting_ only while it has unflushed output, so later passes keep
  // flushing it even when no new entries arrive.
  std::erase_if(waiting_, [](const auto& c) { return c->Failed() || c->PendingOutput() == 0; });
  return queued;
}

SendThread::SendThread()
    : thread_([this](std::stop_token stop) {
        while (!stop.stop_requested()) {
          queue_.Drain(SteadyMs());
          std::this_thread::sleep_for(kSendPause);
        }
        queue_.Drain(SteadyMs());  // what was queued before the stop still goes
      }) {}

SendThread::~SendThread() {
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace vantrix::online
