#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/sdl_ptr.h"

namespace vantrix::platform {

// One rendered string: a texture when a renderer draws it, else a surface (headless use and tests).
struct RenderedText {
  SurfacePtr surface;
  TexturePtr texture;
  int width = 0;
  int height = 0;

  std::size_t bytes() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4; }
};

// A string as drawn: the open font (which fixes file, size and style), the colour, the text, and
// whether it was made for a renderer (texture) or for surface blits.
struct TextCacheKey {
  const void* font = nullptr;
  std::uint32_t rgba = 0;
  bool texture = false;
  std::string text;
  bool operator==(const TextCacheKey&) const = default;
};

struct TextCacheStats {
  std::uint64_t hits = 0;
  std::uint64_t misses = 0;
  std::uint64_t evictions = 0;
  std::size_t bytes = 0;
  std::size_t entries = 0;
};

// Rendered strings kept for reuse, least recently used first out once their pixels pass the cap.
// The title, lobby and summary draw the same strings every frame; rendering them again each time
// would cost more than the rest of the frame.
class TextCache {
 public:
  explicit TextCache(std::size_t capacityBytes) : capacityBytes_(capacityBytes) {}

  // The cached string, now the most recently used; null when absent. Counts a hit or a miss.
  const RenderedText* find(const TextCacheKey& key);
  // Stores a string and evicts the least recently used ones until the total fits the cap. The string
  // just stored always stays, even when it alone is larger than the cap, so the caller can draw it.
  const RenderedText& insert(TextCacheKey key, RenderedText text);
  void clear();
  const TextCacheStats& stats() const { return stats_; }

 private:
  struct KeyHash {
    std::size_t operator()(const TextCacheKey& key) const;
  };
  using Entry = std::pair<TextCacheKey, RenderedText>;

  void evictOverCap();

  std::size_t capacityBytes_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<TextCacheKey, std::list<Entry>::iterator, KeyHash> index_;
  TextCacheStats stats_;
};

}  // namespace vantrix::platform
