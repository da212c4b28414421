#pragma once

#include <SDL.h>

#include <memory>
#include <string_view>

#include "platform/bitmap_font.h"

namespace vantrix::platform {
class Canvas;
class ImageList;
}  // namespace vantrix::platform

// What the HUD draws with: pictures of the main image list by name, the two bitmap fonts and a line.
// A missing picture draws nothing. Tests record these calls instead of drawing them.
namespace vantrix::program {

class HudCanvas {
 public:
  virtual ~HudCanvas() = default;
  // A pattern with its top-left at (x, y), colour-keyed.
  virtual void Draw(std::string_view imagen, int patron, int x, int y) = 0;
  // A pattern stretched into `destino`, blended at `alpha` (255 draws it plain).
  virtual void DrawAlpha(std::string_view imagen, int patron, const SDL_Rect& destino, int alpha) = 0;
  // The part `parte` of a pattern (in the pattern's pixels) stretched into `destino`, opaque.
  virtual void DrawPart(std::string_view imagen, int patron, const SDL_Rect& parte, const SDL_Rect& destino) = 0;
  // Text in the bitmap font whose glyph picture is `fuente` ("FontsPeques..." 8 x 8 cells,
  // "FontsGrandes..." 16 x 16); the first cell's top-left at (x, y).
  virtual void TextOut(std::string_view fuente, int x, int y, std::string_view texto) = 0;
  // A one-pixel line, vertical or horizontal.
  virtual void Line(int x1, int y1, int x2, int y2, Uint32 rgb) = 0;
};

// The HUD on the logical canvas, with the main image list's pictures and fonts.
class CanvasHud final : public HudCanvas {
 public:
  CanvasHud(platform::Canvas& canvas, const platform::ImageList& imagenes, std::string_view alfabetoPeques,
            std::string_view alfabetoGrandes);

  void Draw(std::string_view imagen, int patron, int x, int y) override;
  void DrawAlpha(std::string_view imagen, int patron, const SDL_Rect& destino, int alpha) override;
  void DrawPart(std::string_view imagen, int patron, const SDL_Rect& parte, const SDL_Rect& destino) override;
  void TextOut(std::string_view fuente, int x, int y, std::string_view texto) override;
  void Line(int x1, int y1, int x2, int y2, Uint32 rgb) override;

 private:
  platform::Canvas& canvas_;
  const platform::ImageList& imagenes_;
  platform::BitmapFont peques_;
  platform::BitmapFont grandes_;
};

}  // namespace vantrix::program
