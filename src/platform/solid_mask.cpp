/*
 * Builds the bit mask of solid pixels from a picture's surface. It answers point probes in a
 * pattern's own coordinates by going through the picture's grid.
 */
#include "platform/solid_mask.h"

#include "platform/picture.h"
#include "platform/sdl_ptr.h"

namespace vantrix::platform {

SolidMask SolidMask::build(const SDL_Surface& pixels, bool transparent, Uint32 key, bool useAlpha) {
  SolidMask mask;
  mask.width_ = pixels.w;
  mask.height_ = pixels.h;
  // Rows are padded to whole 64-bit words. A 70-pixel row takes 2 words, and bit x of a row sits
  // in word x/64 at position x%64.
  mask.wordsPerRow_ = (pixels.w + 63) / 64;
  mask.bits_.assign(static_cast<std::size_t>(mask.wordsPerRow_) * pixels.h, 0);
  key &= 0xFFFFFF;
  for (int y = 0; y < pixels.h; ++y) {
    const Uint32* row = pixelRow(pixels, y);
    std::uint64_t* bits = &mask.bits_[static_cast<std::size_t>(y) * mask.wordsPerRow_];
    for (int x = 0; x < pixels.w; ++x) {
      const Uint32 argb = row[x];
      const bool hole =
          (transparent && (argb & 0xFFFFFF) == key) || (useAlpha && (argb >> 24) <= kAlphaThreshold);
      if (!hole) bits[x >> 6] |= std::uint64_t{1} << (x & 63);
    }
  }
  return mask;
}

bool solidAt(const Picture& picture, int pattern, int x, int y) {
  SDL_Rect rect;
  if (!picture.patternRect(pattern, rect)) return false;
  // Bounds are checked against the pattern, so the skip gap and neighbouring patterns are never
  // read.
  if (x < 0 || y < 0 || x >= rect.w || y >= rect.h) return false;
  return picture.mask().isSolid(rect.x + x, rect.y + y);
}

}  // namespace vantrix::platform
