/*
 * Runs each request on its own libcurl easy handle made by newHandle, with a Transfer that the
 * write and progress callbacks reach through their user pointer. request checks the address,
 * builds the handle, lets the caller's prepare step add request-specific options, runs it, and
 * turns a curl failure or a status of 400 or above into an error string. get collects the body
 * into a string; postMultipart attaches a MIME body; download streams into a hidden temporary file
 * beside the target and renames it into place only on success.
 */
#include "platform/http_client.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <mutex>

#include "platform/atomic_file.h"
#include "platform/text.h"

namespace vantrix::platform {
namespace {

struct EasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct MimeDeleter {
  void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

// What the callbacks of one transfer share.
struct Transfer {
  // Returning false makes receive report zero bytes, which libcurl treats as a write failure and
  // aborts the transfer.
  std::function<bool(std::string_view)> sink;
  const HttpClient::Progress* progress = nullptr;
  std::stop_token stop;
};

std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  return transfer->sink(std::string_view(data, size * count)) ? size * count : 0;
}

int reportProgress(void* user, curl_off_t total, curl_off_t done, curl_off_t, curl_off_t) {
  const auto* transfer = static_cast<Transfer*>(user);
  // A nonzero return aborts the transfer, so the stop token is checked each time libcurl reports
  // progress.
  if (transfer->stop.stop_requested()) return 1;
  // No callback, or an empty std::function, means carry on.
  const bool goOn =
      !transfer->progress || !*transfer->progress ||
      (*transfer->progress)(static_cast<std::uint64_t>(done), static_cast<std::uint64_t>(total));
  return goOn ? 0 : 1;
}

EasyHandle newHandle(const std::string& url, const HttpOptions& options, Transfer& transfer) {
  static std::once_flag initialized;
  // libcurl's global setup must run once before any easy handle; call_once covers requests started
  // from several threads at once.
  std::call_once(initialized, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  EasyHandle handle(curl_easy_init());
  if (!handle) return handle;
  CURL* curl = handle.get();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are limited to the same two schemes as the first address.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for timeouts
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
  // With the defaults, a transfer is dropped only after staying under 1 byte per second for 30
  // seconds; there is no limit on total time.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, options.stalledBytesPerSecond);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, options.stalledSeconds);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, options.userAgent.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
  // Raw pointer to the caller's Transfer, which must outlive curl_easy_perform.
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, reportProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  return handle;
}

std::function<bool(std::string_view)> appendTo(std::string& text) {
  // Captures the string by reference; it must outlive every call of the returned sink.
  return [&text](std::string_view bytes) {
    text.append(bytes);
    return true;
  };
}

void perform(CURL* curl, HttpResponse& response) {
  const CURLcode code = curl_easy_perform(curl);
  // Read even after a failure; stays 0 when no answer arrived.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  if (code != CURLE_OK) {
    response.error = curl_easy_strerror(code);
  } else if (response.status >= 400) {
    response.error = "HTTP status " + std::to_string(response.status);
  }
}

// Runs one request; `prepare` adds what the kind of request needs to the handle before it runs.
template <typename Prepare>
HttpResponse request(const std::string& url, const HttpOptions& options, Transfer& transfer,
                     Prepare prepare) {
  HttpResponse response;
  if (!isHttpUrl(url)) {
    response.error = "not an http or https address";
    return response;
  }
  EasyHandle handle = newHandle(url, options, transfer);
  if (!handle) {
    response.error = "cannot start a web request";
    return response;
  }
  std::string body;
  // A sink the caller set, such as download's file writer, is kept; otherwise bytes go to the
  // local body, which is why a download's body stays empty.
  transfer.sink = transfer.sink ? transfer.sink : appendTo(body);
  prepare(handle.get());
  perform(handle.get(), response);
  response.body = std::move(body);
  return response;
}

}  // namespace

bool isHttpUrl(std::string_view url) {
  const std::string lower = toLower(url.substr(0, 8));
  return lower.starts_with("http://") || lower.starts_with("https://");
}

HttpClient::HttpClient(HttpOptions options) : options_(std::move(options)) {}

HttpResponse HttpClient::get(const std::string& url, std::stop_token stop) const {
  Transfer transfer{{}, nullptr, stop};
  return request(url, options_, transfer, [](CURL*) {});
}

HttpResponse HttpClient::postMultipart(const std::string& url, const std::vector<HttpFormField>& fields,
                                       std::stop_token stop) const {
  Transfer transfer{{}, nullptr, stop};
  // Declared outside the lambda because libcurl reads the MIME parts during perform, after prepare
  // has returned.
  std::unique_ptr<curl_mime, MimeDeleter> mime;  // must outlive the transfer
  return request(url, options_, transfer, [&](CURL* curl) {
    mime.reset(curl_mime_init(curl));
    for (const HttpFormField& field : fields) {
      curl_mimepart* part = curl_mime_addpart(mime.get());
      curl_mime_name(part, field.name.c_str());
      if (field.file) {
        // The file is read from this path while the transfer runs.
        curl_mime_filedata(part, field.file->c_str());
      } else {
        curl_mime_data(part, field.value.data(), field.value.size());
      }
    }
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime.get());
  });
}

HttpResponse HttpClient::download(const std::string& url, const std::filesystem::path& file,
                                  Progress progress, std::stop_token stop) const {
  // The temporary file lives in the target's folder so the final rename stays on one filesystem
  // and replaces the target in one step.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  std::string temporary = (folder / ("." + file.filename().string() + ".download-XXXXXX")).string();
  HttpResponse failed;
  // mkostemp replaces the XXXXXX in place, hence the writable buffer; O_CLOEXEC keeps the
  // descriptor from child processes.
  const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) {
    failed.error = "cannot create a file in " + folder.string();
    return failed;
  }
  Transfer transfer{[&](std::string_view bytes) { return writeAll(descriptor, bytes); }, &progress, stop};
  HttpResponse response = request(url, options_, transfer, [](CURL*) {});
  // mkostemp creates the file for its owner only, so it is widened to 0644; fsync puts the data on
  // disk before the rename makes it visible.
  const bool written = ::fchmod(descriptor, 0644) == 0 && ::fsync(descriptor) == 0;
  ::close(descriptor);
  if (response.ok() && !written) response.error = "cannot write " + file.string();
  if (response.ok() && ::rename(temporary.c_str(), file.c_str()) != 0) {
    response.error = "cannot write " + file.string();
  }
  // On any failure the partial file is removed and the target is left as it was.
  if (!response.ok()) ::unlink(temporary.c_str());
  return response;
}

}  // namespace vantrix::platform
