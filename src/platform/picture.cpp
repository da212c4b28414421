/*
 * Keeps a picture's pixels on the CPU in ARGB8888 and derives the rest from them and its settings:
 * the pattern grid, the solid mask and a per-renderer texture. Changing pixels or transparency
 * calls invalidate, which marks the mask stale and frees the texture. mask() and texture() then
 * rebuild them lazily. The grid is recomputed at once whenever pixels or layout change, because
 * patternRect and solidAt read it directly.
 */
#include "platform/picture.h"

#include <algorithm>

#include "platform/picture_loader.h"

namespace vantrix::platform {
namespace {

Uint32 readPixel(const SDL_Surface& surface, int x, int y) { return pixelRow(surface, y)[x]; }

bool anyPixelTranslucent(const SDL_Surface& surface) {
  for (int y = 0; y < surface.h; ++y) {
    for (int x = 0; x < surface.w; ++x) {
      // Any alpha other than 0xFF counts, so a single half-transparent pixel sets hasAlpha.
      if ((readPixel(surface, x, y) >> 24) != 0xFF) return true;
    }
  }
  return false;
}

}  // namespace

Picture::Picture(std::string name, SurfacePtr pixels, PatternLayout layout)
    : name_(std::move(name)), layout_(layout) {
  replacePixels(std::move(pixels));
}

Picture::~Picture() { releaseTexture(); }

void Picture::replacePixels(SurfacePtr pixels) {
  // A failed conversion gives null here, which leaves the picture empty.
  pixels_ = toPictureFormat(std::move(pixels));
  hasAlpha_ = pixels_ && anyPixelTranslucent(*pixels_);
  updateGrid();
  invalidate();
}

void Picture::copyFrom(const Picture& other) {
  if (&other == this) return;
  // A null source leaves this picture empty as well.
  pixels_ = SurfacePtr(other.pixels_ ? SDL_DuplicateSurface(other.pixels_.get()) : nullptr);
  layout_ = other.layout_;
  transparent_ = other.transparent_;
  transparentColor_ = other.transparentColor_;
  hasAlpha_ = other.hasAlpha_;
  updateGrid();
  invalidate();
}

Uint32 Picture::pixel(int x, int y) const {
  if (!pixels_ || x < 0 || y < 0 || x >= pixels_->w || y >= pixels_->h) return 0;
  return readPixel(*pixels_, x, y);
}

Uint32 Picture::drawnPixel(int x, int y) const {
  const Uint32 argb = pixel(x, y);
  // Clearing the top byte makes a pixel of the transparent colour alpha 0 and keeps its RGB.
  if (transparent_ && (argb & 0xFFFFFF) == transparentColor_) return argb & 0xFFFFFF;
  return argb;
}

void Picture::setLayout(const PatternLayout& layout) {
  layout_ = layout;
  updateGrid();
}

// Example: a 100x40 picture with 20x20 patterns and skip 5 gets steps of 25x25, perRow 4 and count
// 4 x 1 = 4. A pattern size of 0 uses the whole picture and ignores its skip. An empty picture
// keeps step 0, count 0 and perRow 1.
void Picture::updateGrid() {
  Grid grid;
  grid.width = layout_.patternWidth > 0 ? layout_.patternWidth : width();
  grid.height = layout_.patternHeight > 0 ? layout_.patternHeight : height();
  grid.stepX = grid.width + (layout_.patternWidth > 0 ? layout_.skipWidth : 0);
  grid.stepY = grid.height + (layout_.patternHeight > 0 ? layout_.skipHeight : 0);
  if (grid.stepX > 0 && grid.stepY > 0) {
    grid.perRow = std::max(1, width() / grid.stepX);
    grid.count = (width() / grid.stepX) * (height() / grid.stepY);
  }
  grid_ = grid;
}

void Picture::setTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  invalidate();
}

void Picture::setTransparentColor(Uint32 rgb) {
  // Only the RGB part is kept, so values that differ only in the top byte do not invalidate.
  rgb &= 0xFFFFFF;
  if (rgb == transparentColor_) return;
  transparentColor_ = rgb;
  invalidate();
}

void Picture::takeTransparentColorFrom(int x, int y) { setTransparentColor(pixel(x, y) & 0xFFFFFF); }

void Picture::takeTransparentColorFromBottomLeftOfFirstPattern() {
  // With no patterns, patternHeight is 0, so pixel(0, -1) returns 0 and the colour becomes black.
  takeTransparentColorFrom(0, patternHeight() - 1);
}

void Picture::dropAlpha() {
  // hasAlpha_ is set only when pixels_ exists, which keeps the dereference below valid.
  if (!hasAlpha_) return;
  for (int y = 0; y < pixels_->h; ++y) {
    Uint32* row = pixelRow(*pixels_, y);
    for (int x = 0; x < pixels_->w; ++x) row[x] |= 0xFF000000u;
  }
  hasAlpha_ = false;
  invalidate();
}

void Picture::rebuildMask() const {
  mask_ = pixels_ ? SolidMask::build(*pixels_, transparent_, transparentColor_, hasAlpha_) : SolidMask();
  maskValid_ = true;
}

SDL_Texture* Picture::texture(const std::shared_ptr<SDL_Renderer>& renderer) const {
  if (!pixels_ || !renderer) return nullptr;
  // owner_before compares ownership, not addresses, so a new renderer at a reused address still
  // counts as a different renderer.
  const bool sameRenderer =
      !textureRenderer_.owner_before(renderer) && !renderer.owner_before(textureRenderer_);
  if (texture_ && sameRenderer) return texture_;
  releaseTexture();

  // The texture is built from a copy filled with drawnPixel values. Colour-key holes become alpha
  // 0 in the texture, while pixels_ keeps the original bytes.
  SurfacePtr texels(SDL_CreateRGBSurfaceWithFormat(0, pixels_->w, pixels_->h, 32, kPixelFormat));
  if (!texels) return nullptr;
  for (int y = 0; y < pixels_->h; ++y) {
    Uint32* row = pixelRow(*texels, y);
    for (int x = 0; x < pixels_->w; ++x) row[x] = drawnPixel(x, y);
  }
  texture_ = SDL_CreateTextureFromSurface(renderer.get(), texels.get());
  if (texture_) textureRenderer_ = renderer;
  return texture_;
}

void Picture::restore() {
  invalidate();
  // Calling mask() rebuilds it now rather than at the next probe.
  mask();
}

void Picture::invalidate() {
  maskValid_ = false;
  releaseTexture();
}

void Picture::releaseTexture() const {
  // A renderer frees its textures when it dies, so ours is only ours to destroy while it lives.
  if (texture_ && !textureRenderer_.expired()) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  textureRenderer_.reset();
}

}  // namespace vantrix::platform
