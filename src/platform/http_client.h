#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix::platform {

struct HttpResponse {
  long status = 0;    // 0 when no answer arrived
  std::string body;   // also kept for answers of 400 and above, for the log
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

struct HttpFormField {
  std::string name;
  std::string value;
  std::optional<std::filesystem::path> file;  // sent as a file part instead of `value`
};

// Timeouts for a slow network rather than a slow server: a limit on connecting and on a transfer
// that stalls, never on a long download that keeps moving.
struct HttpOptions {
  long connectTimeoutMs = 15000;
  long stalledSeconds = 30;  // abort when slower than stalledBytesPerSecond this long
  long stalledBytesPerSecond = 1;
  std::string userAgent = "Vantrix Online";
};

// Blocking web requests (libcurl) for worker threads; each call is independent and thread-safe. Only
// http and https addresses are used, also after redirects. An answer of 400 or above is a failure.
// A request stops early when `stop` is requested or the progress callback returns false.
class HttpClient {
 public:
  // Bytes done and bytes expected (0 when unknown); return false to abort.
  using Progress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

  explicit HttpClient(HttpOptions options = {});

  HttpResponse get(const std::string& url, std::stop_token stop = {}) const;
  HttpResponse postMultipart(const std::string& url, const std::vector<HttpFormField>& fields,
                             std::stop_token stop = {}) const;
  // Saves the body to `file`, which appears whole or not at all. The response's body stays empty.
  HttpResponse download(const std::string& url, const std::filesystem::path& file, Progress progress = {},
                        std::stop_token stop = {}) const;

 private:
  HttpOptions options_;
};

bool isHttpUrl(std::string_view url);

}  // namespace vantrix::platform
