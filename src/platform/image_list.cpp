/*
 * Holds each picture twice over the same shared Picture: in a vector for list order and index
 * access, and in a map keyed by the lower-cased name for lookup; insert and remove update both.
 * Adding a name that exists changes that Picture in place, so pointers and shared copies held
 * elsewhere see the new pixels. Every path that sets pixels ends with applyAlphaOption, so the
 * keep-alpha setting applies to all of them.
 */
#include "platform/image_list.h"

#include <algorithm>
#include <cctype>

namespace vantrix::platform {

// Folds byte by byte with std::tolower; the cast to unsigned char keeps bytes above 127 valid
// input.
std::string ImageList::key(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return folded;
}

void ImageList::applyAlphaOption(Picture& picture) const {
  if (!keepAlpha_) picture.dropAlpha();
}

// Does not check for an existing name; add and copyItem call it only after find fails.
Picture& ImageList::insert(std::string_view name, SurfacePtr pixels, const PatternLayout& layout) {
  auto picture = std::make_shared<Picture>(std::string(name), std::move(pixels), layout);
  applyAlphaOption(*picture);
  items_.push_back(picture);
  byName_.emplace(key(name), picture);
  return *picture;
}

Picture& ImageList::add(std::string_view name, SurfacePtr pixels, const PatternLayout& layout) {
  Picture* existing = find(name);
  if (!existing) return insert(name, std::move(pixels), layout);
  existing->replacePixels(std::move(pixels));
  existing->setLayout(layout);
  // Replacing through add resets transparency to on with colour 0, unlike replacePixels, which
  // keeps the item's settings.
  existing->setTransparent(true);
  existing->setTransparentColor(0);
  applyAlphaOption(*existing);
  return *existing;
}

Picture* ImageList::addFile(std::string_view name, const std::filesystem::path& file,
                            const PatternLayout& layout, std::string& error) {
  PictureLoad loaded = loadPictureFile(file);
  if (!loaded) {
    error = loaded.error;
    return nullptr;
  }
  return &add(name, std::move(loaded.pixels), layout);
}

bool ImageList::replacePixels(std::string_view name, SurfacePtr pixels) {
  Picture* picture = find(name);
  if (!picture) return false;
  picture->replacePixels(std::move(pixels));
  applyAlphaOption(*picture);
  return true;
}

Picture& ImageList::copyItem(std::string_view name, const Picture& source) {
  Picture* target = find(name);
  // Created with no pixels; copyFrom then fills it from the source.
  if (!target) target = &insert(name, nullptr, {});
  target->copyFrom(source);
  applyAlphaOption(*target);
  return *target;
}

bool ImageList::remove(std::string_view name) {
  const auto found = byName_.find(key(name));
  if (found == byName_.end()) return false;
  // Removes by shared pointer, keeping the order of the others; holders of share() keep the
  // picture alive.
  std::erase(items_, found->second);
  byName_.erase(found);
  return true;
}

void ImageList::clear() {
  items_.clear();
  byName_.clear();
}

void ImageList::restore() {
  for (const auto& picture : items_) picture->restore();
}

Picture* ImageList::find(std::string_view name) const {
  const auto found = byName_.find(key(name));
  return found == byName_.end() ? nullptr : found->second.get();
}

// Returns an owning pointer, so the picture survives a later remove or clear.
std::shared_ptr<const Picture> ImageList::share(std::string_view name) const {
  const auto found = byName_.find(key(name));
  return found == byName_.end() ? nullptr : found->second;
}

int ImageList::patternCount(std::string_view name) const {
  const Picture* picture = find(name);
  return picture ? picture->patternCount() : 0;
}

}  // namespace vantrix::platform
