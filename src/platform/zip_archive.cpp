/*
 * Wraps libzip to list, read and extract archives opened from a file or from memory, read-only and
 * with consistency checks. The constructor records each entry's name with backslashes turned to
 * slashes, its declared size, and whether Unix attributes mark it as a link or special file.
 * validate() checks names, a required top folder, sizes, totals and duplicates against ZipLimits;
 * extractTo() runs it first and then writes through ExtractionTarget, which creates everything
 * relative to a directory descriptor without following links and removes it again unless commit()
 * is reached. readEntry streams an entry in 64 KiB blocks into a sink, failing when the data
 * passes the limit or differs from the declared size.
 */
#include "platform/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace vantrix::platform {

// bytes lives in the same Handle as archive, so a memory archive's buffer lasts as long as the
// archive reading it.
struct ZipArchive::Handle {
  std::string bytes;  // an archive opened from memory reads from here
  zip_t* archive = nullptr;
  ~Handle() {
    if (archive) zip_discard(archive);
  }
};

namespace {

constexpr int kOpenFlags = ZIP_RDONLY | ZIP_CHECKCONS;
constexpr std::size_t kBlockBytes = 64 * 1024;

std::string normalizedName(std::string_view name) {
  std::string normalized(name);
  std::replace(normalized.begin(), normalized.end(), '\\', '/');
  return normalized;
}

// The error is finalised after its text is copied, so callers must not use it again.
std::string errorText(zip_error_t& error) {
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// The plain names an entry is made of, or nothing when the name could reach outside the folder.
std::optional<std::vector<std::string>> entryComponents(std::string_view name) {
  // "data/maps/" gives {"data", "maps"}; an empty name or one starting with '/' gives nothing, and
  // each part must pass isPlainName.
  if (name.ends_with('/')) name.remove_suffix(1);  // a folder entry
  if (name.empty() || name.starts_with('/')) return std::nullopt;
  std::vector<std::string> components;
  while (true) {
    const auto separator = name.find('/');
    const std::string_view component = name.substr(0, separator);
    if (!isPlainName(component)) return std::nullopt;
    components.emplace_back(component);
    if (separator == std::string_view::npos) return components;
    name.remove_prefix(separator + 1);
  }
}

// Entries stored by Unix tools carry the file type in the high half of the external attributes.
bool isSpecialFile(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  // Attributes that cannot be read count as special, so the entry is refused.
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return true;
  if (system != ZIP_OPSYS_UNIX) return false;
  // The mode sits in the top 16 bits; a mode of 0 counts as a plain file, as does any entry not
  // made on Unix.
  const auto type = (attributes >> 16) & S_IFMT;
  return type != 0 && type != S_IFREG && type != S_IFDIR;
}

// joined({"a", "b", "c"}, 2) is "a/b".
std::string joined(const std::vector<std::string>& components, std::size_t count) {
  std::string path;
  for (std::size_t i = 0; i < count; ++i) path += (i ? "/" : "") + components[i];
  return path;
}

// The files and folders one extraction creates, opened only through real folders (never a link), and
// removed again unless the extraction completes.
class ExtractionTarget {
 public:
  ~ExtractionTarget() {
    if (!committed_) rollBack();
    if (root_ >= 0) ::close(root_);
  }

  bool open(const fs::path& destination, std::string& error) {
    std::error_code ignored;
    // Only a destination this call creates is remembered for removal; an existing folder is never
    // removed.
    if (!fs::exists(destination, ignored)) {
      createdRoot_ = fs::create_directories(destination, ignored);
      rootPath_ = destination;
    }
    root_ = ::open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root_ < 0) error = "cannot open the destination folder " + destination.string();
    return root_ >= 0;
  }

  // A descriptor of the folder made of the first `count` components, creating what is missing.
  int openFolder(const std::vector<std::string>& components, std::size_t count, std::string& error) {
    // A duplicate, so the loop can close each descriptor it walks through without losing root_.
    int folder = ::dup(root_);
    for (std::size_t i = 0; i < count && folder >= 0; ++i) {
      // Only folders made here are recorded; EEXIST means the folder was already there and
      // rollback leaves it.
      if (::mkdirat(folder, components[i].c_str(), 0755) == 0) {
        created_.push_back({joined(components, i + 1), true});
      } else if (errno != EEXIST) {
        error = "cannot create the folder " + joined(components, i + 1);
        ::close(folder);
        return -1;
      }
      // O_NOFOLLOW with O_DIRECTORY makes a link or a file in the path fail, which ends the loop
      // with -1.
      const int next =
          ::openat(folder, components[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      ::close(folder);
      folder = next;
      if (folder < 0) error = "not a plain folder: " + joined(components, i + 1);
    }
    return folder;
  }

  // A new file; never replaces one and never writes through a link.
  int createFile(const std::vector<std::string>& components, std::string& error) {
    // Opens the parent folders only; entryComponents never yields an empty list.
    const int folder = openFolder(components, components.size() - 1, error);
    if (folder < 0) return -1;
    // O_EXCL fails on any existing name, a link included, so nothing already present is
    // overwritten.
    const int file = ::openat(folder, components.back().c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    ::close(folder);
    if (file < 0) {
      error = "cannot create " + joined(components, components.size()) + ": " + std::strerror(errno);
      return -1;
    }
    created_.push_back({joined(components, components.size()), false});
    return file;
  }

  void commit() { committed_ = true; }

 private:
  struct Created {
    std::string relative;
    bool folder;
  };

  // Reverse order removes files and subfolders before their parents; removing a folder that still
  // holds other content fails and leaves it, and every failure is ignored.
  void rollBack() {
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
      ::unlinkat(root_, it->relative.c_str(), it->folder ? AT_REMOVEDIR : 0);
    }
    std::error_code ignored;
    if (createdRoot_) fs::remove(rootPath_, ignored);
  }

  int root_ = -1;
  bool createdRoot_ = false;
  bool committed_ = false;
  fs::path rootPath_;
  std::vector<Created> created_;
};

}  // namespace

// An entry that cannot be examined keeps an empty name and size 0, which validate later refuses as
// unsafe.
ZipArchive::ZipArchive(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {
  const zip_int64_t count = zip_get_num_entries(handle_->archive, 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    ZipEntry entry;
    if (zip_stat_index(handle_->archive, index, 0, &stat) == 0) {
      entry.name = normalizedName((stat.valid & ZIP_STAT_NAME) ? stat.name : "");
      entry.declaredSize = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
    }
    entry.directory = entry.name.ends_with('/');
    entries_.push_back(std::move(entry));
    // specialFile_ is indexed in step with entries_.
    specialFile_.push_back(isSpecialFile(handle_->archive, index));
  }
}

ZipArchive::~ZipArchive() = default;

std::unique_ptr<ZipArchive> ZipArchive::open(const fs::path& file, std::string& error) {
  auto handle = std::make_unique<Handle>();
  int code = 0;
  handle->archive = zip_open(file.c_str(), kOpenFlags, &code);
  if (!handle->archive) {
    zip_error_t failure;
    zip_error_init_with_code(&failure, code);
    error = "cannot open the archive " + file.string() + ": " + errorText(failure);
    return nullptr;
  }
  return std::unique_ptr<ZipArchive>(new ZipArchive(std::move(handle)));
}

std::unique_ptr<ZipArchive> ZipArchive::openMemory(std::string bytes, std::string& error) {
  auto handle = std::make_unique<Handle>();
  handle->bytes = std::move(bytes);
  zip_error_t failure;
  zip_error_init(&failure);
  // libzip is not asked to free the buffer; handle->bytes owns it, and on a failed open the source
  // is still freed here.
  zip_source_t* source = zip_source_buffer_create(handle->bytes.data(), handle->bytes.size(), 0, &failure);
  if (source) handle->archive = zip_open_from_source(source, kOpenFlags, &failure);
  if (!handle->archive) {
    if (source) zip_source_free(source);
    error = "cannot open the archive: " + errorText(failure);
    return nullptr;
  }
  zip_error_fini(&failure);
  return std::unique_ptr<ZipArchive>(new ZipArchive(std::move(handle)));
}

template <typename Sink>
bool ZipArchive::readEntry(std::size_t index, std::uint64_t maxBytes, Sink&& sink, std::string& error) const {
  const std::string& name = entries_[index].name;
  zip_file_t* file = zip_fopen_index(handle_->archive, index, 0);
  if (!file) {
    error = "cannot read " + name + ": " + zip_strerror(handle_->archive);
    return false;
  }
  std::string block(kBlockBytes, '\0');
  std::uint64_t total = 0;
  bool ok = true;
  while (ok) {
    const zip_int64_t count = zip_fread(file, block.data(), block.size());
    if (count == 0) break;
    if (count < 0) {
      error = "cannot read " + name + ": " + zip_file_strerror(file);
      ok = false;
    } else if ((total += static_cast<std::uint64_t>(count)) > maxBytes) {
      error = "the entry " + name + " is larger than allowed";
      ok = false;
    } else if (total > entries_[index].declaredSize) {
      error = "the entry " + name + " is damaged: it holds more than its header says";
      ok = false;
    } else if (!sink(std::string_view(block.data(), static_cast<std::size_t>(count)))) {
      error = "cannot write " + name;
      ok = false;
    }
  }
  // Closing can report a damaged entry; only the first error is kept.
  if (zip_fclose(file) != 0 && ok) {
    error = "the entry " + name + " is damaged";
    ok = false;
  }
  if (ok && total != entries_[index].declaredSize) {
    error = "the entry " + name + " is damaged: it holds less than its header says";
    ok = false;
  }
  return ok;
}

std::optional<std::string> ZipArchive::read(std::string_view name, std::uint64_t maxBytes,
                                            std::string& error) const {
  const std::string wanted = normalizedName(name);
  // A case-insensitive first match, so names differing only in case resolve to the earliest entry.
  const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const ZipEntry& entry) {
    return equalsIgnoreCase(entry.name, wanted);
  });
  if (found == entries_.end() || found->directory) {
    error = "the archive holds no file " + wanted;
    return std::nullopt;
  }
  std::string contents;
  const auto append = [&](std::string_view bytes) {
    contents += bytes;
    return true;
  };
  if (!readEntry(static_cast<std::size_t>(found - entries_.begin()), maxBytes, append, error))
    return std::nullopt;
  return contents;
}

bool ZipArchive::validate(const ZipLimits& limits, std::string_view requiredTopFolder,
                          std::string& error) const {
  if (entries_.size() > limits.maxEntries) {
    error = "the archive holds " + std::to_string(entries_.size()) + " entries, more than allowed";
    return false;
  }
  std::uint64_t total = 0;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const ZipEntry& entry = entries_[i];
    const auto components = entryComponents(entry.name);
    // With requiredTopFolder "game", "game/" and "game/a.txt" pass while a file named "game" or
    // anything under "other/" fails.
    const bool outsideTop = !requiredTopFolder.empty() && components &&
                            (!equalsIgnoreCase(components->front(), requiredTopFolder) ||
                             (components->size() == 1 && !entry.directory));
    // Later checks overwrite earlier messages, so the last failing check names the fault; error
    // must arrive empty, or the first entry already fails.
    if (!components) error = "unsafe entry name: " + entry.name;
    if (outsideTop) error = "entry outside the folder " + std::string(requiredTopFolder) + ": " + entry.name;
    if (specialFile_[i]) error = "link or special file refused: " + entry.name;
    if (!entry.directory && entry.declaredSize > limits.maxFileBytes)
      error = "entry too large: " + entry.name;
    // Folders add nothing to the running total.
    if (!entry.directory && (total += entry.declaredSize) > limits.maxTotalBytes) error = "archive too large";
    // Paths are compared lower-cased without a trailing slash; folder entries may repeat, but a
    // file whose path was already seen is refused.
    if (components && !seen.insert(toLower(joined(*components, components->size()))).second &&
        !entry.directory) {
      error = "duplicate entry: " + entry.name;
    }
    if (!error.empty()) return false;
  }
  return true;
}

bool ZipArchive::extractTo(const fs::path& destination, const ZipLimits& limits,
                           std::string_view requiredTopFolder, std::string& error) const {
  error.clear();
  // After validation every entry's entryComponents has a value, which the dereferences below rely
  // on.
  if (!validate(limits, requiredTopFolder, error)) return false;
  ExtractionTarget target;
  if (!target.open(destination, error)) return false;
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const auto components = entryComponents(entries_[i].name);
    if (entries_[i].directory) {
      const int folder = target.openFolder(*components, components->size(), error);
      if (folder < 0) return false;
      ::close(folder);
      continue;
    }
    const int file = target.createFile(*components, error);
    if (file < 0) return false;
    const auto write = [&](std::string_view bytes) {
      total += bytes.size();
      return writeAll(file, bytes);
    };
    // total never passes maxTotalBytes, so the subtraction cannot wrap: with 1000 allowed and 700
    // written, this entry may take min(maxFileBytes, 300).
    const std::uint64_t allowed = std::min(limits.maxFileBytes, limits.maxTotalBytes - total);
    const bool ok = readEntry(i, allowed, write, error);
    ::close(file);
    // Returning before commit() makes the target remove everything created so far.
    if (!ok) return false;
  }
  target.commit();
  return true;
}

}  // namespace vantrix::platform
