/*
 * Tests the online layer's I/O pieces against real local sockets: the single-producer
 * single-consumer ring, the send queue that drops late discardable frames, the receive thread that
 * posts frames and then an error entry, the TCP connection's bounded and partly flushed output,
 * and the one-time network library setup. Each socket test builds a connected Unix stream pair,
 * gives one end to a TcpConnection and reads the other end without blocking. The bytes on the wire
 * are then compared with the expected encoding, where each frame is two bytes longer than its
 * payload.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <string>
#include <thread>

#include "online/frame_codec.h"
#include "online/io_threads.h"
#include "online/net_library.h"
#include "online/spsc_ring.h"

namespace vantrix::online {
namespace {

TEST(SpscRing, FifoWrapFullAndEmpty) {
  // With eight slots the ring takes seven values before TryPush refuses, and an empty ring gives
  // an empty TryPop result.
  SpscRing<int, 8> ring;
  EXPECT_FALSE(ring.TryPop());
  for (int round = 0; round < 5; ++round) {  // several laps past the end of the storage
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(ring.TryPush(round * 10 + i));
    EXPECT_FALSE(ring.TryPush(99));  // full: refused, nothing overwritten
    // Pops must return the values in push order; round * 10 + i keeps each round's values
    // distinct, so a value left over from an earlier lap would show.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(ring.TryPop(), round * 10 + i);
    EXPECT_FALSE(ring.TryPop());
  }
}

TEST(SpscRing, TwoThreadsPassEveryValueInOrder) {
  auto ring = std::make_unique<SpscRing<std::string, kRingSize>>();
  constexpr int kCount = 200000;
  // The producer retries each value until TryPush accepts it, so i advances once per stored value;
  // the main thread is the only consumer, which keeps the ring to one producer and one consumer.
  std::thread producer([&ring] {
    for (int i = 0; i < kCount;) {
      if (ring->TryPush(std::to_string(i))) ++i;
    }
  });
  int expected = 0;
  while (expected < kCount) {
    if (auto value = ring->TryPop()) {
      // Stops at the first lost, doubled or reordered value.
      ASSERT_EQ(*value, std::to_string(expected));
      ++expected;
    }
  }
  // Joined only after all kCount values were taken, so the producer has finished by then.
  producer.join();
}

// A connected pair of sockets: the engine's side and the other end the test reads.
struct SocketPair {
  SocketPair() {
    int fds[2];
    // A Unix stream socket pair gives two connected ends without a listener or a port.
    socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
    // fds[0] goes to the TcpConnection; the destructor closes only other, the test's end.
    connection = std::make_shared<TcpConnection>(fds[0]);
    other = fds[1];
  }
  ~SocketPair() { close(other); }
  std::string Read() {
    char buffer[4096];
    // MSG_DONTWAIT makes Read return at once: with nothing waiting, an error or a closed end, got
    // is not positive and the result is empty; one call returns at most 4096 bytes, so callers
    // loop to collect more.
    const ssize_t got = recv(other, buffer, sizeof buffer, MSG_DONTWAIT);
    return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
  }
  std::shared_ptr<TcpConnection> connection;
  int other;
};

TEST(SendQueue, LateDiscardableFramesAreDroppedAndReliableOnesAlwaysGo) {
  SocketPair pair;
  SendQueue queue;
  // Each entry gives the connection, the payload, a flag that is true for discardable frames, and
  // the time it was queued.
  ASSERT_TRUE(queue.Queue({pair.connection, "pos", true, 1000}));
  ASSERT_TRUE(queue.Queue({pair.connection, "arm", false, 1000}));
  ASSERT_TRUE(queue.Queue({pair.connection, "new", true, 1250}));
  // At 1300 "pos", discardable and queued at 1000, is dropped; "new" is discardable but only 50
  // old, so it is written; "arm" goes however old because it is not discardable; Drain returns the
  // count written.
  EXPECT_EQ(queue.Drain(1300), 2);  // "pos" waited 300 ms
  // Written frames keep queue order, each behind a two-byte prefix.
  EXPECT_EQ(pair.Read(), std::string("\x03\xFA" "arm\x03\xFA" "new"));
}

TEST(SendQueue, FramesOfAnAbandonedConnectionAreNotWritten) {
  SocketPair pair;
  SendQueue queue;
  ASSERT_TRUE(queue.Queue({pair.connection, "late", false, 0}));
  // After Abandon even a frame that is not discardable and not late is skipped, so Drain counts
  // nothing.
  pair.connection->Abandon();
  EXPECT_EQ(queue.Drain(0), 0);
}

TEST(ReceiveThread, PostsFramesThenAnErrorEntryWhenTheOtherSideCloses) {
  SocketPair pair;
  ReceiveThread thread(pair.connection);
  // Explicit lengths fix each encoded frame's size: a two-byte prefix plus two payload bytes, then
  // the prefix plus six.
  const std::string wire = std::string("\x02\xFA\xF7*", 4) + std::string("\x06\xFA~ERROR", 8);
  send(pair.other, wire.data(), wire.size(), 0);
  // Closing the write side gives the receive thread end of stream after the two frames, which it
  // must post as an entry with error set.
  shutdown(pair.other, SHUT_WR);
  std::vector<ReceiveEntry> entries;
  // Polls up to 2000 times, sleeping 1 ms when the ring is empty, and stops once the last entry is
  // the error.
  for (int i = 0; i < 2000 && (entries.empty() || !entries.back().error); ++i) {
    if (auto entry = thread.Ring().TryPop()) {
      entries.push_back(std::move(*entry));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Exactly three entries: both frames in order, then one error entry.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].frame, "\xF7*");
  EXPECT_FALSE(entries[1].error);  // a peer's own "~ERROR" text is just a frame
  EXPECT_EQ(entries[1].frame, "~ERROR");
  EXPECT_TRUE(entries[2].error);
}

TEST(TcpConnection, AFrameTheSocketTakesInPartsIsSentWholeAcrossFlushes) {
  SocketPair pair;
  const int small = 4096;
  // A 4096-byte send buffer makes the kernel take the 60000-byte frame in pieces, so the
  // connection must keep the rest for later Flush calls.
  setsockopt(pair.connection->Fd(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  const std::string frame(60000, 'f');
  ASSERT_TRUE(pair.connection->Queue(frame));
  std::string received;
  // Flushes and reads in turn, up to 1000 times, until the payload and its two-byte prefix have
  // arrived; each Flush must return Ok even when it wrote only part.
  for (int i = 0; i < 1000 && received.size() < frame.size() + 2; ++i) {
    ASSERT_EQ(pair.connection->Flush(), IoResult::Ok);
    received += pair.Read();
  }
  // The received bytes equal one encoded frame, so no piece was lost or repeated across flushes.
  EXPECT_EQ(received, *EncodeTcpFrame(frame));
  EXPECT_EQ(pair.connection->PendingOutput(), 0u);
}

TEST(TcpConnection, TheOutputQueueIsBoundedAndTooLongFramesAreRefused) {
  SocketPair pair;
  // A payload one byte over kMaxFrameLength is refused.
  EXPECT_FALSE(pair.connection->Queue(std::string(kMaxFrameLength + 1, 'x')));
  EXPECT_FALSE(pair.connection->Failed());  // refused, not a broken connection
  const std::string frame(60000, 'q');
  int queued = 0;
  while (pair.connection->Queue(frame)) ++queued;
  // With no Flush the queue only fills: each frame takes 60000 bytes plus a two-byte prefix, so
  // the count is kOutputCapacity divided by 60002, rounded down; the Queue call that would go past
  // the capacity fails and, unlike the over-long frame, leaves the connection Failed.
  EXPECT_EQ(queued, static_cast<int>(TcpConnection::kOutputCapacity / (frame.size() + 2)));
  EXPECT_TRUE(pair.connection->Failed());
}

TEST(NetLibrary, StartsOnceAndIgnoresBrokenPipes) {
  // A second call returns true as well.
  ASSERT_TRUE(EnsureNetLibrary());
  ASSERT_TRUE(EnsureNetLibrary());
  struct sigaction action {};
  // A null new action makes sigaction only read the current SIGPIPE disposition, which must be
  // ignore so that writing to a closed peer returns an error instead of ending the process.
  sigaction(SIGPIPE, nullptr, &action);
  EXPECT_EQ(action.sa_handler, SIG_IGN);
}

}  // namespace
}  // namespace vantrix::online
