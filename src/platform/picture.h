#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl_ptr.h"
#include "platform/solid_mask.h"

namespace vantrix::platform {

// How a picture is cut into patterns (animation frames). A size of 0 means the whole picture in that
// direction (its skip is then ignored). Skips are the gaps between neighbouring patterns.
struct PatternLayout {
  int patternWidth = 0;
  int patternHeight = 0;
  int skipWidth = 0;
  int skipHeight = 0;
};

// A named picture of an image list: a CPU copy of its pixels (ARGB8888), its pattern layout, its
// transparency, a solid mask for pixel-exact tests and, only once something draws it, a texture.
class Picture {
 public:
  // `pixels` may be null (an empty picture: size 0, no patterns, draws nothing).
  Picture(std::string name, SurfacePtr pixels, PatternLayout layout = {});
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  const std::string& name() const { return name_; }
  int width() const { return pixels_ ? pixels_->w : 0; }
  int height() const { return pixels_ ? pixels_->h : 0; }
  const SDL_Surface* pixels() const { return pixels_.get(); }
  // ARGB of a pixel as stored; 0 outside the picture.
  Uint32 pixel(int x, int y) const;
  // ARGB as drawn: alpha 0 where the transparent colour makes the pixel a hole.
  Uint32 drawnPixel(int x, int y) const;

  // Replaces the pixels, keeping the name, layout and transparency settings.
  void replacePixels(SurfacePtr pixels);
  // Makes this picture a copy of another one's pixels and settings (the name stays).
  void copyFrom(const Picture& other);

  const PatternLayout& layout() const { return layout_; }
  void setLayout(const PatternLayout& layout);
  int patternWidth() const { return grid_.width; }
  int patternHeight() const { return grid_.height; }
  int skipWidth() const { return grid_.stepX - grid_.width; }
  int skipHeight() const { return grid_.stepY - grid_.height; }
  int framesPerRow() const { return grid_.perRow; }  // at least 1
  int patternCount() const { return grid_.count; }
  // The source rectangle of a pattern; false for a pattern the picture does not have.
  bool patternRect(int pattern, SDL_Rect& rect) const {
    if (pattern < 0 || pattern >= grid_.count) return false;
    rect = SDL_Rect{(pattern % grid_.perRow) * grid_.stepX, (pattern / grid_.perRow) * grid_.stepY,
                    grid_.width, grid_.height};
    return true;
  }

  bool transparent() const { return transparent_; }
  void setTransparent(bool transparent);
  Uint32 transparentColor() const { return transparentColor_; }  // 0xRRGGBB
  void setTransparentColor(Uint32 rgb);
  // Takes the transparent colour from a pixel, e.g. the bottom-left one of the first pattern.
  void takeTransparentColorFrom(int x, int y);
  void takeTransparentColorFromBottomLeftOfFirstPattern();

  // True while the pixels carry an alpha channel that is in use (some pixel not fully opaque).
  bool hasAlpha() const { return hasAlpha_; }
  // Makes every pixel opaque (the user turned the alpha channel off).
  void dropAlpha();

  const SolidMask& mask() const {
    if (!maskValid_) rebuildMask();
    return mask_;
  }
  // The texture for a renderer, made on first use and again after the renderer changed or restore().
  // Null without pixels or when the renderer cannot make it.
  SDL_Texture* texture(const std::shared_ptr<SDL_Renderer>& renderer) const;
  // True when plain drawing must blend (transparent colour or alpha channel).
  bool needsBlending() const { return transparent_ || hasAlpha_; }
  // Rebuilds the mask and forgets the texture (after a renderer was re-created).
  void restore();

 private:
  // The layout resolved against the picture's size; probes and draws read it on every call.
  struct Grid {
    int width = 0;
    int height = 0;
    int stepX = 0;
    int stepY = 0;
    int perRow = 1;
    int count = 0;
  };
  void updateGrid();
  void rebuildMask() const;
  void invalidate();
  void releaseTexture() const;

  std::string name_;
  SurfacePtr pixels_;
  PatternLayout layout_;
  Grid grid_;
  bool transparent_ = true;
  Uint32 transparentColor_ = 0;
  bool hasAlpha_ = false;

  mutable bool maskValid_ = false;
  mutable SolidMask mask_;
  mutable SDL_Texture* texture_ = nullptr;  // owned; lives only while textureRenderer_ does
  mutable std::weak_ptr<SDL_Renderer> textureRenderer_;
};

}  // namespace vantrix::platform
