/*
 * Tests HttpClient against TestServer, a loopback HTTP server on its own thread that answers
 * through routes. routes picks a reply by the request line's prefix: a plain body, a 2 MiB body,
 * an echo of the whole request, a 2.5 second stall, or a 404. Each HttpClientTest builds its
 * server first, then the client, then a temporary folder for uploads and downloads. The tests
 * cover status handling, scheme checks, multipart posts, downloads with progress and abort, and
 * stall and refusal errors.
 */
#include "platform/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace vantrix::platform {
namespace {

using vantrix::testing::TempDir;

// A one-connection-at-a-time HTTP server on 127.0.0.1 that answers every request through `answer`.
class TestServer {
 public:
  using Answer = std::function<std::string(const std::string& request)>;

  // Port 0 stays in the zero-initialised address, so bind takes a free port, and getsockname reads
  // back the one the kernel chose.
  explicit TestServer(Answer answer) : answer_(std::move(answer)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(listener_, 8), 0);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // The thread starts last, after port_ is set and the socket is listening.
    thread_ = std::thread([this] { serve(); });
  }
  // shutdown wakes the accept4 that serve is blocked in, so the loop returns and join can finish.
  // The listener is closed only after the thread has stopped using it.
  ~TestServer() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }

  std::string url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }

 private:
  // Connections are handled one after another. A stalled answer holds back any later connection
  // until it returns.
  void serve() {
    while (!stopping_) {
      const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) return;
      const std::string reply = answer_(readRequest(connection));
      ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
      ::close(connection);
    }
  }

  // Reads until the headers and the body that Content-Length declares have arrived, or the peer
  // stops sending. For example, with headers ending at offset 100 and Content-Length 13, expected
  // becomes 100 + 4 + 13 = 117.
  static std::string readRequest(int connection) {
    std::string request;
    char block[4096];
    std::size_t expected = std::string::npos;
    while (request.size() < expected) {
      const ssize_t count = ::recv(connection, block, sizeof block, 0);
      if (count <= 0) break;
      request.append(block, static_cast<std::size_t>(count));
      const auto headerEnd = request.find("\r\n\r\n");
      if (expected == std::string::npos && headerEnd != std::string::npos) {
        const auto lengthAt = request.find("Content-Length: ");
        // 16 is the length of "Content-Length: ". The match is case-sensitive. With no such header
        // before the blank line, or none at all, the body length is 0.
        const std::size_t bodyLength = lengthAt < headerEnd ? std::stoul(request.substr(lengthAt + 16)) : 0;
        expected = headerEnd + 4 + bodyLength;
      }
    }
    return request;
  }

  Answer answer_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

// Connection: close matches the server closing each connection after one reply.
std::string reply(int status, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

std::string routes(const std::string& request) {
  if (request.starts_with("GET /ok ")) return reply(200, "hello");
  // 2 << 20 is 2,097,152 bytes, many times larger than one 4096-byte read block.
  if (request.starts_with("GET /big ")) return reply(200, std::string(2 << 20, 'b'));
  // The echo returns the raw request, headers included, so the multipart test can search both the
  // content type and the parts.
  if (request.starts_with("POST /echo ")) return reply(200, request);
  if (request.starts_with("GET /stall ")) {
    // 2.5 seconds is longer than the 1 second stall limit used in StalledTransferTimesOut.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    return reply(200, "late");
  }
  return reply(404, "no such page");
}

class HttpClientTest : public ::testing::Test {
 protected:
  TestServer server{routes};
  HttpClient client;
  TempDir folder;
};

TEST_F(HttpClientTest, GetReturnsStatusAndBody) {
  const HttpResponse response = client.get(server.url("/ok"));
  EXPECT_TRUE(response.ok()) << response.error;
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "hello");
}

// A 404 still carries the server's body, even though ok() is false.
TEST_F(HttpClientTest, StatusFourHundredAndAboveFailsButKeepsTheBody) {
  const HttpResponse response = client.get(server.url("/missing"));
  EXPECT_FALSE(response.ok());
  EXPECT_EQ(response.status, 404);
  EXPECT_EQ(response.body, "no such page");
}

TEST_F(HttpClientTest, OnlyHttpAddressesAreUsed) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://x", "", "/relative"}) {
    // Each of these is refused with this exact text, including the empty and the relative address.
    EXPECT_EQ(client.get(url).error, "not an http or https address") << url;
  }
}

TEST_F(HttpClientTest, MultipartPostSendsFieldsAndFiles) {
  const auto file = folder.write("record.txt", "file contents");
  const HttpResponse response =
      client.postMultipart(server.url("/echo"), {{"u", "ana", {}}, {"f", "", file}});
  ASSERT_TRUE(response.ok()) << response.error;
  EXPECT_NE(response.body.find("multipart/form-data"), std::string::npos);
  EXPECT_NE(response.body.find("name=\"u\"\r\n\r\nana\r\n"), std::string::npos);
  EXPECT_NE(response.body.find("filename=\"record.txt\""), std::string::npos);
  EXPECT_NE(response.body.find("file contents"), std::string::npos);
}

TEST_F(HttpClientTest, DownloadWritesTheWholeFileAndReportsProgress) {
  std::uint64_t lastDone = 0;
  const auto file = folder / "stage.zip";
  const HttpResponse response =
      client.download(server.url("/big"), file, [&](std::uint64_t done, std::uint64_t) {
        lastDone = done;
        return true;
      });
  ASSERT_TRUE(response.ok()) << response.error;
  EXPECT_EQ(fs::file_size(file), 2u << 20);
  EXPECT_EQ(lastDone, 2u << 20);
}

// Three failures follow: the callback stops the download after the first bytes, since done == 0 is
// only true at the start; the server answers 404; and the stop token is requested before the call.
// The folder must stay empty, with no partial or temporary file.
TEST_F(HttpClientTest, AbortedOrFailedDownloadsLeaveNoFile) {
  const auto file = folder / "stage.zip";
  EXPECT_FALSE(
      client.download(server.url("/big"), file, [](std::uint64_t done, std::uint64_t) { return done == 0; })
          .ok());
  EXPECT_FALSE(client.download(server.url("/missing"), file).ok());
  std::stop_source stop;
  stop.request_stop();
  EXPECT_FALSE(client.download(server.url("/big"), file, {}, stop.get_token()).ok());
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(HttpClientTest, StalledTransferTimesOut) {
  HttpOptions options;
  options.stalledSeconds = 1;
  const HttpResponse response = HttpClient(options).get(server.url("/stall"));
  EXPECT_FALSE(response.ok());
  // Status 0 means no response line arrived before the transfer was cut off.
  EXPECT_EQ(response.status, 0);
}

TEST(HttpClientRefusalTest, NothingListeningFailsClearly) {
  HttpOptions options;
  options.connectTimeoutMs = 2000;
  // The test relies on nothing listening on port 1 of the loopback address, and on the error text
  // saying why.
  const HttpResponse response = HttpClient(options).get("http://127.0.0.1:1/");
  EXPECT_FALSE(response.ok());
  EXPECT_FALSE(response.error.empty());
}

}  // namespace
}  // namespace vantrix::platform
