#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

#include "platform/sdl_ptr.h"

namespace vantrix::platform {

// Pixels read from a BMP, PNG, GIF or JPEG file, converted to ARGB8888; or why they could not be read.
struct PictureLoad {
  SurfacePtr pixels;
  std::string error;  // empty on success
  explicit operator bool() const { return pixels != nullptr; }
};

PictureLoad loadPictureFile(const std::filesystem::path& file);
PictureLoad loadPictureBytes(std::span<const std::byte> bytes);
// Converts any surface to ARGB8888 (a colour key of the source becomes alpha 0).
SurfacePtr toPictureFormat(SurfacePtr surface);

}  // namespace vantrix::platform
