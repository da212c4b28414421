/*
 * A least-recently-used cache: a list holds the entries, most recent first, and a hash map points
 * from each key to its list node, so find and insert cost one lookup plus constant list work.
 */
#include "platform/text_cache.h"

#include <functional>

namespace vantrix::platform {

std::size_t TextCache::KeyHash::operator()(const TextCacheKey& key) const {
  std::size_t hash = std::hash<std::string>{}(key.text);
  hash ^= std::hash<const void*>{}(key.font) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
  hash ^= std::hash<std::uint32_t>{}(key.rgba) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
  hash ^= key.texture ? 0x5bd1e995U : 0U;
  return hash;
}

const RenderedText* TextCache::find(const TextCacheKey& key) {
  const auto found = index_.find(key);
  if (found == index_.end()) {
    ++stats_.misses;
    return nullptr;
  }
  ++stats_.hits;
  // splice moves the node without invalidating iterators, so the map's entry stays correct.
  entries_.splice(entries_.begin(), entries_, found->second);
  return &found->second->second;
}

const RenderedText& TextCache::insert(TextCacheKey key, RenderedText text) {
  if (const auto old = index_.find(key); old != index_.end()) {
    stats_.bytes -= old->second->second.bytes();
    entries_.erase(old->second);
    index_.erase(old);
  }
  stats_.bytes += text.bytes();
  entries_.emplace_front(std::move(key), std::move(text));
  index_.emplace(entries_.front().first, entries_.begin());
  evictOverCap();
  stats_.entries = entries_.size();
  return entries_.front().second;
}

void TextCache::evictOverCap() {
  // Stopping at one entry keeps the string just inserted at the front, even when it alone is over
  // the cap.
  while (stats_.bytes > capacityBytes_ && entries_.size() > 1) {
    const auto& oldest = entries_.back();
    stats_.bytes -= oldest.second.bytes();
    index_.erase(oldest.first);
    entries_.pop_back();
    ++stats_.evictions;
  }
}

// Hit, miss and eviction counts survive a clear.
void TextCache::clear() {
  index_.clear();
  entries_.clear();
  stats_.bytes = 0;
  stats_.entries = 0;
}

}  // namespace vantrix::platform
