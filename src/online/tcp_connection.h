#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "online/frame_reassembler.h"

// One TCP connection between two peers, on a non-blocking socket. Reading takes what the socket has
// (one read per call) into a reassembler; writing appends to a bounded output queue that `Flush` hands
// to the socket as fast as it takes it. Nothing here ever waits on the other side.
//
// With the engine's threads the input side belongs to the receive thread and the output side to the
// send thread; otherwise both belong to the main thread. A failure seen by either side is kept in an
// atomic flag that the main thread reads.
namespace vantrix::online {

enum class IoResult { Ok, Closed, Failed };

class TcpConnection {
 public:
  // About two seconds of a busy stage for one peer: a peer that stops reading fills it and is dropped.
  static constexpr std::size_t kOutputCapacity = 256 * 1024;

  // Takes ownership of a connected socket and makes it non-blocking.
  explicit TcpConnection(int fd);
  ~TcpConnection();
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  // One read of whatever is waiting, at most what the reassembler has room for.
  IoResult Read();
  // The next complete frame read so far.
  std::optional<std::string> NextFrame();
  // Queues prefix and frame; false, with the failure flag set, when the frame is empty or too long
  // (nothing queued) or the queue would pass its capacity.
  bool Queue(std::string_view frame);
  // Sends what the socket takes now.
  IoResult Flush();
  std::size_t PendingOutput() const { return output_.size() - sent_; }
  std::size_t PendingInput() const { return input_.Pending(); }

  bool Failed() const { return failed_.load(std::memory_order_acquire); }
  void MarkFailed() { failed_.store(true, std::memory_order_release); }
  // Ends the connection for both sides at once (any thread may still hold the object): marked failed,
  // and the socket shut so that the other side sees the end now.
  void Abandon();
  // Sends what is queued, waiting at most `timeoutMs`, then reads and drops what the other side sent,
  // so that the close is a clean end of stream rather than a reset that could lose the last frame.
  void FlushBeforeClose(int timeoutMs);
  int Fd() const { return fd_; }
  // "a.b.c.d" of the other side, empty when unknown.
  const std::string& RemoteIp() const { return remoteIp_; }
  int RemotePort() const { return remotePort_; }

 private:
  int fd_;
  std::string remoteIp_;
  int remotePort_ = 0;
  FrameReassembler input_;
  std::string output_;
  std::size_t sent_ = 0;
  std::atomic<bool> failed_{false};
};

// The listening socket of a server.
class TcpListener {
 public:
  // `bindIp` empty listens on every address; port 0 takes a free port (see Port()).
  static std::unique_ptr<TcpListener> Open(const std::string& bindIp, int port);
  ~TcpListener();
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  // Takes ownership of a listening socket.
  TcpListener(int fd, int port) : fd_(fd), port_(port) {}
  // A waiting connection, or nothing when none waits.
  std::unique_ptr<TcpConnection> Accept();
  int Port() const { return port_; }

 private:
  int fd_;
  int port_;
};

// Connects to ip:port, waiting at most `timeoutMs`, checking `cancel` as it waits. `ip` is a dotted
// IPv4 address or a host name.
std::unique_ptr<TcpConnection> ConnectTcp(const std::string& ip, int port, int timeoutMs,
                                          const std::atomic<bool>& cancel);

// "a.b.c.d" of an IPv4 address in network order.
std::string FormatIpv4(std::uint32_t networkOrder);

}  // namespace vantrix::online
