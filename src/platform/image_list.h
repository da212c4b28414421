#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/picture.h"
#include "platform/picture_loader.h"

namespace vantrix::platform {

// Named pictures in list order. Names are looked up ignoring case ("start" and "Start" are one picture).
// Items are shared so that a sprite still showing a picture keeps it alive after the item is removed.
class ImageList {
 public:
  // With keepAlpha false (the user's alpha-channel option off), every picture added becomes opaque.
  explicit ImageList(bool keepAlpha = true) : keepAlpha_(keepAlpha) {}

  bool keepAlpha() const { return keepAlpha_; }
  void setKeepAlpha(bool keep) { keepAlpha_ = keep; }

  // Adds a picture; an item of the same name is replaced in place (pixels and settings).
  Picture& add(std::string_view name, SurfacePtr pixels, const PatternLayout& layout = {});
  // Loads a picture file (BMP, PNG, GIF, JPEG) as a new or replaced item. Null with `error` set on failure.
  Picture* addFile(std::string_view name, const std::filesystem::path& file, const PatternLayout& layout,
                   std::string& error);
  // Replaces the pixels of an existing item, keeping its name, layout and transparency. False when missing.
  bool replacePixels(std::string_view name, SurfacePtr pixels);
  // Makes item `name` (added when missing) a copy of another picture: the usual fallback picture.
  Picture& copyItem(std::string_view name, const Picture& source);
  bool remove(std::string_view name);
  void clear();
  // Rebuilds every mask and forgets every texture (after a renderer was re-created).
  void restore();

  Picture* find(std::string_view name) const;
  std::shared_ptr<const Picture> share(std::string_view name) const;
  bool exists(std::string_view name) const { return find(name) != nullptr; }
  int patternCount(std::string_view name) const;  // 0 when missing

  std::size_t size() const { return items_.size(); }
  Picture& at(std::size_t index) const { return *items_.at(index); }

 private:
  static std::string key(std::string_view name);
  Picture& insert(std::string_view name, SurfacePtr pixels, const PatternLayout& layout);
  void applyAlphaOption(Picture& picture) const;

  bool keepAlpha_;
  std::vector<std::shared_ptr<Picture>> items_;
  std::unordered_map<std::string, std::shared_ptr<Picture>> byName_;
};

}  // namespace vantrix::platform
