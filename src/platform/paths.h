#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace vantrix::platform {

// The per-user folder for writable data: $XDG_DATA_HOME (when it is an absolute path), else
// ~/.local/share, followed by `programName`. The folder is not created here.
std::filesystem::path userDataFolder(std::string_view programName);
// The same rule with the environment given, for tests; null stands for an unset variable.
std::filesystem::path userDataFolder(std::string_view programName, const char* xdgDataHome, const char* home);

// The folder that holds the running executable (the program folder).
std::filesystem::path executableFolder();

// True for a single file or folder name that is safe to join to a folder: not empty, not "." or "..",
// no "/" or "\", no drive prefix ("C:"), no NUL or other control characters, valid UTF-8, at most 255
// bytes. Every name that comes from a file, an archive or a peer passes this before it is used.
bool isPlainName(std::string_view name);

// Finds `name` (one name, or several joined by "/" or "\") inside `folder`: the exact spelling when it
// exists, else the entry whose name matches ignoring case, component by component, since content
// written on Windows names its files in any case. Nothing when absent or when a component is not a
// plain name.
std::optional<std::filesystem::path> resolveName(const std::filesystem::path& folder,
                                                    std::string_view name);

// Deletes `target` (relative to `root`, or absolute) with everything in it, but only when it lies
// strictly inside `root` once the links of its parent folders are resolved. Links are never followed:
// a link, even to a folder, is removed as a link. Returns false when the target is refused or could
// not be removed completely; a target that does not exist counts as removed.
bool deleteFolderInside(const std::filesystem::path& root, const std::filesystem::path& target);

// Copies the files and folders under `from` into `to`, creating folders as needed and leaving every
// file that already exists in `to` as it is. Links and special files are skipped. Each file appears
// whole or not at all (written under a temporary name, then renamed). False when something failed.
bool copyFolderSkippingExisting(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace vantrix::platform
