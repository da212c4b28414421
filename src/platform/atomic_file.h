#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantrix::platform {

// Replaces `file` with `contents` so that readers see either the whole old file or the whole new one:
// the bytes go to a new temporary file in the same folder, which is flushed to disk, given `mode`, and
// renamed over the old one. On any failure the temporary file is removed, the old file is untouched,
// and the result is false.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view contents, unsigned mode = 0644);

// Writes every byte to an open descriptor, resuming after interruptions. False on any error.
bool writeAll(int descriptor, std::string_view contents);

// The whole file, or nothing when it cannot be read or is larger than `maximumBytes`.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::size_t maximumBytes);

}  // namespace vantrix::platform
