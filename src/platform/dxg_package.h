#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vantrix::platform {

class ImageList;

// Our picture package (.dxg): a zip holding "index.ini" and PNG files. index.ini has one section per
// picture, in list order, named after the picture, with the keys File (a plain file name inside the
// zip), PatternWidth, PatternHeight (0 = whole picture), SkipWidth, SkipHeight (default 0), Transparent
// (1/0, default 1) and TransparentColor (0xRRGGBB; default the picture's bottom-left pixel).
//
// Packages may come from outside, so loading trusts nothing: file names must be plain, sizes are capped,
// and a bad entry is skipped with a line in `errors` while the rest still loads.
struct DxgLimits {
  static constexpr std::size_t kMaxIndexBytes = 1 << 20;
  static constexpr std::size_t kMaxFileBytes = 64u << 20;     // one PNG as stored
  static constexpr std::size_t kMaxDecodedBytes = 64u << 20;  // one picture decoded, 4 bytes a pixel
  static constexpr int kMaxSide = 16384;
  static constexpr int kMaxPictures = 10000;
};

struct DxgLoadReport {
  int loaded = 0;
  std::vector<std::string> errors;
};

// Adds (or replaces, by name) every picture of the package to `list`.
DxgLoadReport loadDxgPackage(ImageList& list, const std::filesystem::path& file);
DxgLoadReport loadDxgPackage(ImageList& list, std::span<const std::byte> bytes);

// Packs `folder` (index.ini and the PNG files it names) into `package`. False with `error` set when the
// index is missing, names a file that is absent, not plain or not a PNG, or the zip cannot be written.
bool packDxgFolder(const std::filesystem::path& folder, const std::filesystem::path& package,
                   std::string& error);

}  // namespace vantrix::platform
