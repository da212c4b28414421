#pragma once

#include <SDL.h>

#include <memory>

#include "palette.h"

namespace vantrix::content {

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A new 32-bit surface filled with one colour; throws when SDL cannot make it.
SurfacePtr makeSurface(int width, int height, Colour fill = palette::kTransparent);

// Drawing helpers over a borrowed 32-bit surface. Everything clips to the surface and nothing
// depends on time or chance, so every run writes the same bytes.
class Canvas {
 public:
  explicit Canvas(SDL_Surface& surface);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return surface_.w; }
  int height() const { return surface_.h; }

  Colour at(int x, int y) const;
  void set(int x, int y, Colour colour);
  // Mixes the colour over what is there by `amount` (0..1).
  void blend(int x, int y, Colour colour, double amount);

  void fillRect(const SDL_Rect& area, Colour colour);
  void outlineRect(const SDL_Rect& area, Colour colour);
  void verticalGradient(const SDL_Rect& area, Colour top, Colour bottom);
  void horizontalLine(int x0, int x1, int y, Colour colour);
  void verticalLine(int x, int y0, int y1, Colour colour);

 private:
  Uint32* row(int y) const;

  SDL_Surface& surface_;
};

}  // namespace vantrix::content
