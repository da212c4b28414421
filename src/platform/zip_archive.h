#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix::platform {

// Caps that keep a hostile or broken archive from filling the disk or memory. Sizes are checked
// against the bytes really decompressed, not only against what the archive declares.
struct ZipLimits {
  std::size_t maxEntries = 20000;
  std::uint64_t maxFileBytes = 256ull << 20;
  std::uint64_t maxTotalBytes = 1ull << 30;
};

struct ZipEntry {
  std::string name;  // as stored, with "\" turned into "/"
  std::uint64_t declaredSize = 0;
  bool directory = false;
};

// A zip archive read from a file or from memory (libzip), for stage packages and updates, which come
// from other people: nothing in it is trusted. Errors are reported as one clear line.
class ZipArchive {
 public:
  static std::unique_ptr<ZipArchive> open(const std::filesystem::path& file, std::string& error);
  static std::unique_ptr<ZipArchive> openMemory(std::string bytes, std::string& error);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  const std::vector<ZipEntry>& entries() const { return entries_; }

  // The contents of the entry named `name` (compared ignoring case, "/" or "\" alike); nothing, with
  // `error` set, when it is missing, unreadable or larger than `maxBytes`.
  std::optional<std::string> read(std::string_view name, std::uint64_t maxBytes, std::string& error) const;

  // Writes every entry under `destination` (created when missing). Every name must be a relative
  // path of plain names (no absolute path, drive, "..", ".", empty part or control character); links
  // and special files are refused; when `requiredTopFolder` is not empty every entry must lie under
  // that folder. Files are created new (never over an existing file, never through a link). On any
  // failure everything written so far is removed and the result is false with `error` set.
  bool extractTo(const std::filesystem::path& destination, const ZipLimits& limits,
                 std::string_view requiredTopFolder, std::string& error) const;

  // The checks extractTo makes before it writes anything (names, links and special files, the top
  // folder, declared sizes against the limits, duplicates), so that an archive can be judged unopened.
  bool validate(const ZipLimits& limits, std::string_view requiredTopFolder, std::string& error) const;

 private:
  struct Handle;

  explicit ZipArchive(std::unique_ptr<Handle> handle);
  // Streams an entry's bytes to `sink` in blocks, stopping at `maxBytes`.
  template <typename Sink>
  bool readEntry(std::size_t index, std::uint64_t maxBytes, Sink&& sink, std::string& error) const;

  std::unique_ptr<Handle> handle_;
  std::vector<ZipEntry> entries_;
  std::vector<bool> specialFile_;  // per entry: a link, device or pipe by its stored attributes
};

}  // namespace vantrix::platform
