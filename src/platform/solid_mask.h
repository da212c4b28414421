#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace vantrix::platform {

class Picture;

// One bit per pixel of a picture: set where the picture is solid (not its transparent colour and, for
// pictures with an alpha channel, opaque enough). Pixel-exact collision tests probe it; a probe is O(1).
class SolidMask {
 public:
  // Pixels whose alpha is at or below this count as holes in pictures with an alpha channel.
  static constexpr Uint8 kAlphaThreshold = 127;

  SolidMask() = default;
  // `pixels` is ARGB8888. With `transparent`, pixels of colour `key` (0xRRGGBB) are holes; with
  // `useAlpha`, pixels at or below kAlphaThreshold are holes too.
  static SolidMask build(const SDL_Surface& pixels, bool transparent, Uint32 key, bool useAlpha);

  int width() const { return width_; }
  int height() const { return height_; }
  // False outside the mask.
  bool isSolid(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    const std::uint64_t word = bits_[static_cast<std::size_t>(y) * wordsPerRow_ + (x >> 6)];
    return (word >> (x & 63)) & 1u;
  }

 private:
  int width_ = 0;
  int height_ = 0;
  int wordsPerRow_ = 0;
  std::vector<std::uint64_t> bits_;
};

// The solidity of point (x, y) of a pattern, in the pattern's own coordinates. False outside the
// pattern, for a pattern the picture does not have, and for a picture without pixels.
bool solidAt(const Picture& picture, int pattern, int x, int y);

}  // namespace vantrix::platform
