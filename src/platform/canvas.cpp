/*
 * Draws each frame onto an offscreen render-target texture of logical width by 480, which
 * copyToOutput later stretches onto the renderer's own output. create makes that target and tests
 * whether the renderer accepts a custom subtractive blend mode on it. It then points the renderer
 * at the target and clears it to black. Every picture draw goes through copy, which picks an SDL
 * blend mode per DrawMode; when the test failed, subtractive draws go to subtractOnCpu instead,
 * which reads pixels back and writes them through a reusable streaming texture. The drawing_ flag
 * silences drawing calls and snapshots, and snapshots restore whatever target was current.
 */
#include "platform/canvas.h"

#include <SDL_image.h>

#include <algorithm>

#include "platform/picture.h"

namespace vantrix::platform {
namespace {

// Colour becomes dst minus src scaled by the source alpha, which includes the texture's alpha mod;
// the alpha channel becomes dst * 1 + src * 0, so the canvas keeps its own alpha.
const SDL_BlendMode kSubtractBlend = SDL_ComposeCustomBlendMode(
    SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT, SDL_BLENDFACTOR_ZERO,
    SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);

// Plain copies without blending unless the picture says it needs blending, so opaque pictures are
// written straight over the canvas.
SDL_BlendMode blendModeFor(DrawMode mode, const Picture& picture) {
  switch (mode) {
    case DrawMode::Plain:
      return picture.needsBlending() ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    case DrawMode::Blend:
      return SDL_BLENDMODE_BLEND;
    case DrawMode::Add:
      return SDL_BLENDMODE_ADD;
    case DrawMode::Subtract:
      return kSubtractBlend;
  }
  // Reached only for a value outside the enum's four cases.
  return SDL_BLENDMODE_NONE;
}

// dst - src * weight / 255 per colour channel, floored at 0; the destination keeps its alpha.
Uint32 subtractPixel(Uint32 dst, Uint32 src, int weight) {
  // Bits 24..31 (alpha) come from dst unchanged; the loop visits blue, green and red at shifts 0,
  // 8 and 16.
  Uint32 result = dst & 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int d = static_cast<int>((dst >> shift) & 0xFF);
    const int s = static_cast<int>((src >> shift) & 0xFF);
    // The + 127 rounds to nearest. Example: d = 200, s = 100, weight = 128 gives (12800 + 127) /
    // 255 = 50, so the channel becomes 150; with d = 30 the result would be -20 and is floored to
    // 0.
    result |= static_cast<Uint32>(std::max(0, d - (s * weight + 127) / 255)) << shift;
  }
  return result;
}

// Restores the renderer's target when a read-back leaves.
class TargetScope {
 public:
  // The current target is saved before switching, so the destructor can restore it even when
  // readPixels returns early on a failed read.
  TargetScope(SDL_Renderer* renderer, SDL_Texture* target)
      : renderer_(renderer), previous_(SDL_GetRenderTarget(renderer)) {
    SDL_SetRenderTarget(renderer_, target);
  }
  ~TargetScope() { SDL_SetRenderTarget(renderer_, previous_); }
  // Copying is deleted so the restore runs exactly once.
  TargetScope(const TargetScope&) = delete;
  TargetScope& operator=(const TargetScope&) = delete;

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* previous_;
};

}  // namespace

// Public so std::make_unique can call it, but the Token type is private, so only Canvas's own
// members can supply one; the target is made afterwards by create.
Canvas::Canvas(Token, std::shared_ptr<SDL_Renderer> renderer, int width)
    : renderer_(std::move(renderer)), width_(width) {}

std::unique_ptr<Canvas> Canvas::create(std::shared_ptr<SDL_Renderer> renderer, int logicalWidth,
                                       std::string& error) {
  if (!renderer) {
    error = "no renderer";
    return nullptr;
  }
  auto canvas = std::make_unique<Canvas>(Token{}, std::move(renderer), logicalWidth);
  if (!canvas->makeTarget(logicalWidth, error)) return nullptr;
  // Whether the target texture accepts the custom mode decides subtractNative_ for the canvas's
  // lifetime; the mode is then reset so copyToOutput copies the target opaque.
  canvas->subtractNative_ = SDL_SetTextureBlendMode(canvas->target_.get(), kSubtractBlend) == 0;
  SDL_SetTextureBlendMode(canvas->target_.get(), SDL_BLENDMODE_NONE);
  // The renderer draws into the target from the start, and the first frame begins black rather
  // than undefined.
  canvas->beginScene();
  canvas->fill(0);
  return canvas;
}

std::unique_ptr<Canvas> Canvas::createHeadless(int logicalWidth, std::string& error) {
  SDL_Surface* output = SDL_CreateRGBSurfaceWithFormat(0, logicalWidth, kLogicalHeight, 32, kPixelFormat);
  SDL_Renderer* renderer = output ? SDL_CreateSoftwareRenderer(output) : nullptr;
  if (!renderer) {
    // SDL_FreeSurface accepts null, so this path also covers a surface that was never made.
    error = SDL_GetError();
    SDL_FreeSurface(output);
    return nullptr;
  }
  // The memory the renderer draws into must outlive it.
  std::shared_ptr<SDL_Renderer> owner(renderer, [output](SDL_Renderer* r) {
    // The renderer is destroyed before the surface it draws into.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(output);
  });
  // If create fails, the Canvas holding the renderer is destroyed with it, and this deleter frees
  // both the renderer and the surface.
  return create(std::move(owner), logicalWidth, error);
}

// The new texture is built first; target_ and width_ change only on success, so a failed resize
// keeps the old target and width.
bool Canvas::makeTarget(int width, std::string& error) {
  TexturePtr target(
      SDL_CreateTexture(renderer_.get(), kPixelFormat, SDL_TEXTUREACCESS_TARGET, width, height_));
  if (!target) {
    error = SDL_GetError();
    return false;
  }
  target_ = std::move(target);
  width_ = width;
  return true;
}

bool Canvas::setLogicalWidth(int width) {
  if (width == width_) return true;
  // The text of the error is dropped; callers only learn that the resize failed.
  std::string error;
  if (!makeTarget(width, error)) return false;
  // The old target was just destroyed, so the renderer must be pointed at the new one before
  // anything is drawn; the new one starts black.
  beginScene();
  fill(0);
  return true;
}

void Canvas::beginScene() { SDL_SetRenderTarget(renderer_.get(), target_.get()); }

void Canvas::fill(Uint32 rgb) {
  if (!drawing_) return;
  // rgb is 0xRRGGBB, e.g. 0x336699 gives red 0x33, green 0x66, blue 0x99; alpha is forced opaque,
  // and clearing replaces every pixel of the current target.
  SDL_SetRenderDrawColor(renderer_.get(), (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 0xFF);
  SDL_RenderClear(renderer_.get());
}

void Canvas::fillRect(const SDL_Rect& rect, Uint32 rgb, int alpha) {
  if (!drawing_) return;
  // Clamped, e.g. 300 becomes 255; at 255 the rectangle overwrites pixels without blending.
  alpha = std::clamp(alpha, 0, 255);
  SDL_SetRenderDrawBlendMode(renderer_.get(), alpha < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_.get(), (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, alpha);
  SDL_RenderFillRect(renderer_.get(), &rect);
}

void Canvas::draw(const Picture& picture, int pattern, int x, int y, DrawMode mode, int alpha) {
  // The destination has the pattern's own size, so nothing is stretched or rotated.
  drawTo(picture, pattern, SDL_Rect{x, y, picture.patternWidth(), picture.patternHeight()}, mode, alpha);
}

void Canvas::drawTo(const Picture& picture, int pattern, const SDL_Rect& dest, DrawMode mode, int alpha,
                    int angle) {
  SDL_Rect source;
  // patternRect fails for a pattern the picture does not have, and then nothing is drawn.
  if (picture.patternRect(pattern, source)) copy(picture, source, dest, mode, alpha, angle);
}

void Canvas::drawPart(const Picture& picture, int pattern, const SDL_Rect& part, const SDL_Rect& dest,
                      DrawMode mode, int alpha) {
  SDL_Rect whole;
  // whole is the pattern's rectangle in picture pixels; part is offset from its top-left corner.
  if (part.w <= 0 || part.h <= 0 || !picture.patternRect(pattern, whole)) return;
  const SDL_Rect wanted{whole.x + part.x, whole.y + part.y, part.w, part.h};
  SDL_Rect source;
  // Example: pattern at {64,0,32,32} and part {-8,0,16,16} give wanted {56,0,16,16}, clipped to
  // source {64,0,8,16}; no overlap draws nothing.
  if (!SDL_IntersectRect(&whole, &wanted, &source)) return;
  // The cut part keeps its place and size in `dest` at the same scale.
  const SDL_Rect scaled{dest.x + (source.x - wanted.x) * dest.w / part.w,
                        dest.y + (source.y - wanted.y) * dest.h / part.h, source.w * dest.w / part.w,
                        source.h * dest.h / part.h};
  // Continuing the example with dest {100,100,32,32}: scaled is x 100 + 8*32/16 = 116, y 100, w
  // 8*32/16 = 16, h 32; integer division truncates each value.
  copy(picture, source, scaled, mode, alpha, 0);
}

void Canvas::copy(const Picture& picture, const SDL_Rect& source, const SDL_Rect& dest, DrawMode mode, int alpha,
                  int angle) {
  alpha = std::clamp(alpha, 0, 255);
  // Plain ignores alpha, so alpha 0 skips only the other modes; an empty destination skips every
  // mode.
  if (!drawing_ || (mode != DrawMode::Plain && alpha == 0) || dest.w <= 0 || dest.h <= 0) return;
  // Wraps the angle into one turn: 320 becomes 64 (90 degrees) and -64 becomes 192 (270 degrees).
  const int turn = angle & 255;
  if (mode == DrawMode::Subtract && !subtractNative_) {
    subtractOnCpu(picture, source, dest, alpha);
    return;
  }
  SDL_Texture* texture = picture.texture(renderer_);
  if (!texture) return;
  // Blend mode and alpha mod live on the picture's texture and outlast this call, so both are set
  // on every draw.
  SDL_SetTextureBlendMode(texture, blendModeFor(mode, picture));
  SDL_SetTextureAlphaMod(texture, mode == DrawMode::Plain ? 255 : alpha);
  if (turn == 0) {
    SDL_RenderCopy(renderer_.get(), texture, &source, &dest);
  } else {
    // A null centre rotates about the middle of dest; 256 steps make 360 degrees.
    SDL_RenderCopyEx(renderer_.get(), texture, &source, &dest, turn * 360.0 / 256.0, nullptr, SDL_FLIP_NONE);
  }
}

// The software renderer has no subtractive blending: read the covered pixels back, subtract, write them
// back. Rotation is not applied here; the stretch is (nearest pixel).
void Canvas::subtractOnCpu(const Picture& picture, const SDL_Rect& source, const SDL_Rect& dest, int alpha) {
  // Reading back outside the canvas cannot succeed, so dest is clipped first; a dest wholly off
  // the canvas draws nothing.
  const SDL_Rect bounds{0, 0, width_, height_};
  SDL_Rect area;
  if (!SDL_IntersectRect(&dest, &bounds, &area)) return;
  scratchPixels_.resize(static_cast<std::size_t>(area.w) * area.h);
  const int pitch = area.w * static_cast<int>(sizeof(Uint32));
  // Reads from the renderer's current target, which is the canvas after beginScene; a failed read
  // draws nothing.
  if (SDL_RenderReadPixels(renderer_.get(), &area, kPixelFormat, scratchPixels_.data(), pitch) != 0) return;
  for (int y = 0; y < area.h; ++y) {
    // Maps each covered canvas pixel back to the nearest source pixel: with source.w 32 and dest.w
    // 64, a pixel 10 into dest reads source column source.x + 5.
    const int sourceY = source.y + (area.y + y - dest.y) * source.h / dest.h;
    for (int x = 0; x < area.w; ++x) {
      const int sourceX = source.x + (area.x + x - dest.x) * source.w / dest.w;
      const Uint32 src = picture.drawnPixel(sourceX, sourceY);
      // The pixel's own alpha scaled by the draw alpha, e.g. 255 at alpha 128 gives 128; weight 0
      // leaves the canvas pixel untouched.
      const int weight = static_cast<int>(src >> 24) * alpha / 255;
      Uint32& dst = scratchPixels_[static_cast<std::size_t>(y) * area.w + x];
      if (weight > 0) dst = subtractPixel(dst, src, weight);
    }
  }
  // The texture is made again only when the area outgrows it on either side, and it grows to the
  // larger of the old and new sizes, so repeated calls stop reallocating.
  if (!scratch_ || scratchWidth_ < area.w || scratchHeight_ < area.h) {
    scratchWidth_ = std::max(scratchWidth_, area.w);
    scratchHeight_ = std::max(scratchHeight_, area.h);
    scratch_.reset(SDL_CreateTexture(renderer_.get(), kPixelFormat, SDL_TEXTUREACCESS_STREAMING,
                                     scratchWidth_, scratchHeight_));
    // If creation fails the computed pixels are dropped; the grown sizes stay, so the next call
    // tries again.
    if (!scratch_) return;
    // No blending, so the computed pixels replace the canvas pixels, alpha included.
    SDL_SetTextureBlendMode(scratch_.get(), SDL_BLENDMODE_NONE);
  }
  // Only the top-left area-sized corner of the scratch texture is updated and copied.
  const SDL_Rect part{0, 0, area.w, area.h};
  SDL_UpdateTexture(scratch_.get(), &part, scratchPixels_.data(), pitch);
  SDL_RenderCopy(renderer_.get(), scratch_.get(), &part, &area);
}

void Canvas::copyToOutput(const SDL_Rect& dest) {
  if (!drawing_) return;
  // Draws to the renderer's default output and leaves it bound there, so beginScene must run
  // before the next frame is drawn on the canvas.
  SDL_SetRenderTarget(renderer_.get(), nullptr);
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 0xFF);
  // The black clear fills whatever dest leaves uncovered.
  SDL_RenderClear(renderer_.get());
  SDL_RenderCopy(renderer_.get(), target_.get(), nullptr, &dest);
}

PixelImage Canvas::readPixels() const {
  // Not gated by drawing_; a failed read returns an empty image of size 0 x 0.
  PixelImage image{width_, height_, std::vector<Uint32>(static_cast<std::size_t>(width_) * height_)};
  TargetScope scope(renderer_.get(), target_.get());
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, kPixelFormat, image.pixels.data(),
                           width_ * static_cast<int>(sizeof(Uint32))) != 0) {
    return {};
  }
  return image;
}

SurfacePtr Canvas::snapshotSurface(std::string& error) const {
  if (!drawing_) {
    error = "nothing is drawn in this run";
    return nullptr;
  }
  PixelImage image = readPixels();
  // An empty image is how readPixels reports a failed read.
  if (image.pixels.empty()) {
    error = SDL_GetError();
    return nullptr;
  }
  // The surface borrows image.pixels without copying, so it must be converted before image is
  // destroyed at return.
  SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                                     image.width * static_cast<int>(sizeof(Uint32)),
                                                     kPixelFormat));
  // Snapshots carry no alpha channel.
  SurfacePtr surface(view ? SDL_ConvertSurfaceFormat(view.get(), SDL_PIXELFORMAT_RGB24, 0) : nullptr);
  if (!surface) error = SDL_GetError();
  return surface;
}

bool Canvas::savePng(const std::filesystem::path& file, std::string& error) const {
  SurfacePtr surface = snapshotSurface(error);
  if (!surface) return false;
  // IMG_SavePNG reports failure as non-zero, and SDL keeps the reason.
  if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

bool Canvas::saveJpeg(const std::filesystem::path& file, int quality, std::string& error) const {
  SurfacePtr surface = snapshotSurface(error);
  if (!surface) return false;
  // quality is passed unchanged to SDL_image's JPEG writer.
  if (IMG_SaveJPG(surface.get(), file.string().c_str(), quality) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace vantrix::platform
