/*
 * Turns untrusted names into paths inside a folder and manages per-user folders on Linux.
 * resolveName splits a name at either slash, checks each piece with isPlainName, then looks it up
 * with findEntry, which prefers the exact spelling and falls back to a case-insensitive scan.
 * deleteFolderInside checks with isStrictlyInside that a target lies under the canonical root
 * before removing it. copyFolderSkippingExisting walks a tree and writes each new file through
 * copyFileWhole's temporary-then-rename step. Most filesystem calls here take an error_code and
 * report failure through the return value.
 */
#include "platform/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/text.h"

namespace fs = std::filesystem;

namespace vantrix::platform {
namespace {

// Longest accepted name in bytes; isPlainName refuses anything longer.
constexpr std::size_t kLongestName = 255;

// Splits at every "/" or "\" and keeps empty pieces. "a//b" gives "a", "", "b", and "a/" ends in
// "", so isPlainName in resolveName refuses doubled, leading or trailing separators. The views
// point into the caller's string, which must outlive them.
std::vector<std::string_view> splitComponents(std::string_view name) {
  std::vector<std::string_view> components;
  while (true) {
    const auto separator = name.find_first_of("/\\");
    // With no separator left, substr(0, npos) takes the whole remainder as the last piece.
    components.push_back(name.substr(0, separator));
    if (separator == std::string_view::npos) return components;
    name.remove_prefix(separator + 1);
  }
}

// Visits the entries of a folder without throwing; an unreadable folder has no entries.
template <typename Visitor>
void forEachEntry(const fs::path& folder, Visitor visit) {
  std::error_code error;
  // Iteration stops at the first error, whether in opening the folder or in advancing, so entries
  // after a failed step are not visited.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) visit(*it);
}

std::optional<fs::path> findEntry(const fs::path& folder, std::string_view name) {
  std::error_code error;
  const fs::path exact = folder / fs::path(std::string(name));
  // symlink_status is used so that an exact-spelling link, even a dangling one, counts as found
  // without the case-insensitive scan.
  if (fs::exists(fs::symlink_status(exact, error))) return exact;
  std::optional<fs::path> found;
  forEachEntry(folder, [&](const fs::directory_entry& entry) {
    const fs::path& candidate = entry.path();
    // Several spellings of one name: take the first in byte order, so the choice never varies.
    if (equalsIgnoreCase(candidate.filename().string(), name) && (!found || candidate < *found)) {
      found = candidate;
    }
  });
  return found;
}

// Every component of root must match the start of candidate, and candidate must have at least one
// non-empty component after that. With root /a/b, /a/b/c is inside; /a/b and /a/b/ are not; /a/bc
// fails at the third component. The comparison is lexical, so both paths must already be
// normalised.
bool isStrictlyInside(const fs::path& root, const fs::path& candidate) {
  auto rootPart = root.begin();
  auto candidatePart = candidate.begin();
  for (; rootPart != root.end(); ++rootPart, ++candidatePart) {
    if (rootPart->empty()) continue;  // the trailing "" of "folder/"
    if (candidatePart == candidate.end() || *rootPart != *candidatePart) return false;
  }
  return std::any_of(candidatePart, candidate.end(), [](const fs::path& part) { return !part.empty(); });
}

bool copyFileWhole(const fs::path& from, const fs::path& to) {
  // The copy goes to a hidden ".<name>.copying" file beside the destination and is renamed over it
  // only after the copy call succeeded. If a step fails, the temporary is removed.
  const fs::path temporary = to.parent_path() / ("." + to.filename().string() + ".copying");
  std::error_code error;
  fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error);
  if (!error) fs::rename(temporary, to, error);
  if (error) fs::remove(temporary, error);
  return !error;
}

}  // namespace

// A relative XDG_DATA_HOME is ignored. An unset or empty HOME falls back to the password entry of
// the real user id. If that also gives nothing, the result is the relative path
// .local/share/<programName>.
fs::path userDataFolder(std::string_view programName, const char* xdgDataHome, const char* home) {
  if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / programName;
  std::string homeFolder = home ? home : "";
  if (homeFolder.empty()) {
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) homeFolder = user->pw_dir;
  }
  return fs::path(homeFolder) / ".local" / "share" / programName;
}

fs::path userDataFolder(std::string_view programName) {
  return userDataFolder(programName, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

fs::path executableFolder() {
  std::error_code error;
  // When /proc/self/exe cannot be read, the current working directory is used instead, which may
  // differ from the program's folder.
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path() : executable.parent_path();
}

bool isPlainName(std::string_view name) {
  if (name.empty() || name.size() > kLongestName || name == "." || name == "..") return false;
  // The drive test catches "C:" and "c:foo", but a colon elsewhere, as in "a:b", is allowed.
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
    return false;
  }
  // Control bytes, DEL and both separators are rejected byte by byte before the UTF-8 check.
  const bool hasForbiddenByte = std::any_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || c == '/' || c == '\\';
  });
  return !hasForbiddenByte && isValidUtf8(name);
}

std::optional<fs::path> resolveName(const fs::path& folder, std::string_view name) {
  fs::path current = folder;
  // Each lookup happens in the folder found by the previous step, so "Data/Level1" can resolve to
  // data/LEVEL1. An empty name yields one empty component and is refused.
  for (std::string_view component : splitComponents(name)) {
    if (!isPlainName(component)) return std::nullopt;
    auto next = findEntry(current, component);
    if (!next) return std::nullopt;
    current = std::move(*next);
  }
  return current;
}

bool deleteFolderInside(const fs::path& root, const fs::path& target) {
  std::error_code error;
  const fs::path canonicalRoot = fs::canonical(root, error);
  // The root must exist and be a directory once its links are resolved.
  if (error || !fs::is_directory(canonicalRoot)) return false;

  // Normalising first turns "sub/../other" into "other". The final name must then be a real name,
  // not empty, "." or "..".
  const fs::path joined = (target.is_absolute() ? target : root / target).lexically_normal();
  const fs::path name = joined.filename();
  if (name.empty() || name == "." || name == "..") return false;
  // Links in the parent folders are resolved for the check; the last component is never followed.
  const fs::path resolved = fs::weakly_canonical(joined.parent_path(), error) / name;
  if (error || !isStrictlyInside(canonicalRoot, resolved)) return false;

  const auto status = fs::symlink_status(resolved, error);
  // A missing target is tested before the error, because symlink_status reports not_found together
  // with an error code.
  if (status.type() == fs::file_type::not_found) return true;
  if (error) return false;
  fs::remove_all(resolved, error);  // removes links as links, never what they point to
  return !error;
}

bool copyFolderSkippingExisting(const fs::path& from, const fs::path& to) {
  std::error_code error;
  // `from` must be a real folder, not a link to one. Recursion enters only real subfolders, so
  // link cycles cannot make it loop.
  if (!fs::is_directory(fs::symlink_status(from, error))) return false;
  fs::create_directories(to, error);
  if (error) return false;
  bool ok = true;
  forEachEntry(from, [&](const fs::directory_entry& entry) {
    std::error_code entryError;
    const auto type = entry.symlink_status(entryError).type();
    const fs::path destination = to / entry.path().filename();
    if (type == fs::file_type::directory) {
      // The call is placed before `&& ok` so one failed entry does not stop the others from being
      // copied.
      ok = copyFolderSkippingExisting(entry.path(), destination) && ok;
    } else if (type == fs::file_type::regular && !fs::exists(fs::symlink_status(destination, entryError))) {
      ok = copyFileWhole(entry.path(), destination) && ok;
    }
  });
  return ok;
}

}  // namespace vantrix::platform
