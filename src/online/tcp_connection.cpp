#include "online/tcp_connection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "online/frame_codec.h"

namespace vantrix::online {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr int kPollSliceMs = 20;

void MakeNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL, 0);
  if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

std::optional<sockaddr_in> Resolve(const std::string& ip, int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (ip.empty()) {
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    return address;
  }
  if (inet_pton(AF_INET, ip.c_str(), &address.sin_addr) == 1) return address;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(ip.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return std::nullopt;
  address.sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return address;
}

}  // namespace

std::string FormatIpv4(std::uint32_t networkOrder) {
  const std::uint32_t host = ntohl(networkOrder);
  char text[20];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", host >> 24, (host >> 16) & 0xFF, (host >> 8) & 0xFF, host & 0xFF);
  return text;
}

TcpConnection::TcpConnection(int fd) : fd_(fd) {
  MakeNonBlocking(fd_);
  sockaddr_in remote{};
  socklen_t size = sizeof remote;
  if (getpeername(fd_, reinterpret_cast<sockaddr*>(&remote), &size) == 0 && remote.sin_family == AF_INET) {
    remoteIp_ = FormatIpv4(remote.sin_addr.s_addr);
    remotePort_ = ntohs(remote.sin_port);
  }
}

TcpConnection::~TcpConnection() { close(fd_); }

IoResult TcpConnection::Read() {
  const std::size_t room = std::min(kReadChunk, input_.Room());
  if (room == 0) return IoResult::Ok;  // frames wait to be taken out first
  char buffer[kReadChunk];
  const ssize_t got = recv(fd_, buffer, room, MSG_DONTWAIT);
  if (got == 0) return IoResult::Closed;
  if (got < 0) {
    if (WouldBlock(errno)) return IoResult::Ok;
    MarkFailed();
    return IoResult::Failed;
  }
  input_.Append(std::string_view(buffer, static_cast<std::size_t>(got)));
  return IoResult::Ok;
}

std::optional<std::string> TcpConnection::NextFrame() {
  std::optional<std::string> frame = input_.Next();
  if (input_.Broken()) MarkFailed();
  return frame;
}

bool TcpConnection::Queue(std::string_view frame) {
  const std::optional<std::string> wire = EncodeTcpFrame(frame);
  if (!wire || PendingOutput() + wire->size() > kOutputCapacity) {
    if (wire) MarkFailed();
    return false;
  }
  if (sent_ > 0 && sent_ == output_.size()) {
    output_.clear();
    sent_ = 0;
  }
  output_ += *wire;
  return true;
}

IoResult TcpConnection::Flush() {
  while (sent_ < output_.size()) {
    const ssize_t put = send(fd_, output_.data() + sent_, output_.size() - sent_, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (put < 0) {
      if (WouldBlock(errno)) return IoResult::Ok;
      MarkFailed();
      return IoResult::Failed;
    }
    sent_ += static_cast<std::size_t>(put);
  }
  output_.clear();
  sent_ = 0;
  return IoResult::Ok;
}

void TcpConnection::Abandon() {
  MarkFailed();
  shutdown(fd_, SHUT_RDWR);
}

void TcpConnection::FlushBeforeClose(int timeoutMs) {
  for (int waited = 0; !Failed() && PendingOutput() > 0 && waited < timeoutMs; waited += kPollSliceMs) {
    if (Flush() != IoResult::Ok) break;
    pollfd entry{fd_, POLLOUT, 0};
    poll(&entry, 1, kPollSliceMs);
  }
  shutdown(fd_, SHUT_WR);
  char buffer[4096];
  while (recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
  }
}

std::unique_ptr<TcpListener> TcpListener::Open(const std::string& bindIp, int port) {
  const std::optional<sockaddr_in> address = Resolve(bindIp, port);
  if (!address) return nullptr;
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  const int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in bound = *address;
  socklen_t size = sizeof bound;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 || listen(fd, 16) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &size) != 0) {
    close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
  return std::make_unique<TcpListener>(fd, ntohs(bound.sin_port));
}

TcpListener::~TcpListener() { close(fd_); }

std::unique_ptr<TcpConnection> TcpListener::Accept() {
  const int fd = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::make_unique<TcpConnection>(fd);
}

std::unique_ptr<TcpConnection> ConnectTcp(const std::string& ip, int port, int timeoutMs,
                                          const std::atomic<bool>& cancel) {
  const std::optional<sockaddr_in> address = Resolve(ip, port);
  if (!address || ip.empty()) return nullptr;
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return nullptr;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 && errno != EINPROGRESS) {
    close(fd);
    return nullptr;
  }
  for (int waited = 0; waited < timeoutMs && !cancel.load(); waited += kPollSliceMs) {
    pollfd entry{fd, POLLOUT, 0};
    if (poll(&entry, 1, kPollSliceMs) <= 0) continue;
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) break;
    return std::make_unique<TcpConnection>(fd);
  }
  close(fd);
  return nullptr;
}

}  // namespace vantrix::online
