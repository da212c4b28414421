#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw_mode.h"
#include "platform/sdl_ptr.h"

namespace vantrix::platform {

class Picture;

// Pixels read back from the canvas: 0xAARRGGBB, row after row.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<Uint32> pixels;
  Uint32 at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The logical canvas every frame is drawn on: a render-target texture of logical size (640 or 720 x 480)
// that the window copies, letterboxed, to its real size. Between flips it keeps the last frame, which
// pause, expose and snapshots use.
class Canvas {
 public:
  static constexpr int kLogicalHeight = 480;

  // Takes the renderer. Null with `error` set when the render target cannot be made.
  static std::unique_ptr<Canvas> create(std::shared_ptr<SDL_Renderer> renderer, int logicalWidth,
                                        std::string& error);
  // A canvas on a software renderer over memory: no window, no video driver.
  static std::unique_ptr<Canvas> createHeadless(int logicalWidth, std::string& error);

  int logicalWidth() const { return width_; }
  int logicalHeight() const { return height_; }
  // Re-creates the target when the width changes (the old frame is lost). False on failure.
  bool setLogicalWidth(int width);

  // Off, every drawing call does nothing and the canvas cannot be saved: a headless run that only plays
  // the game spends most of its time blitting pixels nobody looks at.
  void setDrawing(bool on) { drawing_ = on; }
  bool drawing() const { return drawing_; }

  const std::shared_ptr<SDL_Renderer>& renderer() const { return renderer_; }
  // False on renderers without custom blend modes (the software one): subtractive draws then go
  // through the CPU.
  bool subtractiveNative() const { return subtractNative_; }

  // Directs drawing to the canvas.
  void beginScene();
  void fill(Uint32 rgb);
  void fillRect(const SDL_Rect& rect, Uint32 rgb, int alpha = 255);
  // Draws a pattern of a picture; a missing pattern, a picture without pixels or alpha 0 draws nothing.
  void draw(const Picture& picture, int pattern, int x, int y, DrawMode mode = DrawMode::Plain,
            int alpha = 255);
  // Draws a pattern stretched to `dest`, rotated about its centre by `angle` (256 per turn, clockwise).
  void drawTo(const Picture& picture, int pattern, const SDL_Rect& dest, DrawMode mode = DrawMode::Plain,
              int alpha = 255, int angle = 0);
  // Draws `part` of a pattern (in the pattern's own pixels) stretched to `dest`. What of `part` lies
  // outside the pattern is cut off, and `dest` with it, so the scale stays.
  void drawPart(const Picture& picture, int pattern, const SDL_Rect& part, const SDL_Rect& dest,
                DrawMode mode = DrawMode::Plain, int alpha = 255);

  // Copies the canvas to the renderer's own output at `dest`, over black. The canvas keeps its frame.
  void copyToOutput(const SDL_Rect& dest);

  PixelImage readPixels() const;
  bool savePng(const std::filesystem::path& file, std::string& error) const;
  bool saveJpeg(const std::filesystem::path& file, int quality, std::string& error) const;

 private:
  struct Token {
    explicit Token() = default;
  };

 public:
  Canvas(Token, std::shared_ptr<SDL_Renderer> renderer, int width);  // use create()

 private:
  bool makeTarget(int width, std::string& error);
  void copy(const Picture& picture, const SDL_Rect& source, const SDL_Rect& dest, DrawMode mode, int alpha,
            int angle);
  void subtractOnCpu(const Picture& picture, const SDL_Rect& source, const SDL_Rect& dest, int alpha);
  SurfacePtr snapshotSurface(std::string& error) const;

  std::shared_ptr<SDL_Renderer> renderer_;
  TexturePtr target_;
  TexturePtr scratch_;  // the CPU subtract's write-back, grown on demand
  int scratchWidth_ = 0;
  int scratchHeight_ = 0;
  std::vector<Uint32> scratchPixels_;
  int width_ = 0;
  int height_ = kLogicalHeight;
  bool subtractNative_ = false;
  bool drawing_ = true;
};

}  // namespace vantrix::platform
