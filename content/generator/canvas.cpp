/*
 * Draws into 32-bit SDL surfaces pixel by pixel. A Canvas locks its surface for its whole lifetime
 * and unlocks it when destroyed. Every shape, and blend(), ends in set(), which drops any point
 * outside the surface, so shapes may overhang the edges. mix() interpolates colours linearly and
 * serves both blend() and verticalGradient(). makeSurface() creates an XRGB surface and fills it
 * through a short-lived Canvas.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace vantrix::content {

Colour mix(Colour a, Colour b, double t) {
  // Clamping keeps a t outside 0..1 from extrapolating past either colour.
  t = std::clamp(t, 0.0, 1.0);
  const auto channel = [t](std::uint8_t from, std::uint8_t to) {
    // The channels are promoted to int, so to - from may be negative. For example, from 0 and to
    // 255 at t 0.5 give 127.5, which rounds to 128.
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

SurfacePtr makeSurface(int width, int height, Colour fill) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888));
  if (!surface) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
  // The temporary Canvas is destroyed at the end of this statement, so the surface is unlocked
  // before it is returned.
  Canvas(*surface).fillRect({0, 0, width, height}, fill);
  return surface;
}

Canvas::Canvas(SDL_Surface& surface) : surface_(surface) {
  // row() reads each pixel as a Uint32, which needs exactly four bytes per pixel.
  if (surface.format->BytesPerPixel != 4)
    throw std::invalid_argument("the canvas draws on 32-bit surfaces only");
  SDL_LockSurface(&surface_);
}

Canvas::~Canvas() { SDL_UnlockSurface(&surface_); }

Uint32* Canvas::row(int y) const {
  // pitch counts bytes per row and may exceed w * 4, so rows are stepped in bytes before the cast.
  // Callers check bounds before using it.
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_.pixels) + y * surface_.pitch);
}

Colour Canvas::at(int x, int y) const {
  // A read outside the surface returns palette::kTransparent and touches no memory.
  if (x < 0 || y < 0 || x >= surface_.w || y >= surface_.h) return palette::kTransparent;
  Colour c;
  SDL_GetRGB(row(y)[x], surface_.format, &c.r, &c.g, &c.b);
  return c;
}

void Canvas::set(int x, int y, Colour colour) {
  if (x < 0 || y < 0 || x >= surface_.w || y >= surface_.h) return;
  row(y)[x] = SDL_MapRGB(surface_.format, colour.r, colour.g, colour.b);
}

void Canvas::blend(int x, int y, Colour colour, double amount) { set(x, y, mix(at(x, y), colour, amount)); }

void Canvas::fillRect(const SDL_Rect& area, Colour colour) {
  for (int y = area.y; y < area.y + area.h; ++y) horizontalLine(area.x, area.x + area.w - 1, y, colour);
}

void Canvas::outlineRect(const SDL_Rect& area, Colour colour) {
  const int right = area.x + area.w - 1;
  const int bottom = area.y + area.h - 1;
  horizontalLine(area.x, right, area.y, colour);
  horizontalLine(area.x, right, bottom, colour);
  verticalLine(area.x, area.y, bottom, colour);
  verticalLine(right, area.y, bottom, colour);
}

void Canvas::verticalGradient(const SDL_Rect& area, Colour top, Colour bottom) {
  // span makes the last row land exactly on bottom. With h 5, t runs 0, 0.25, 0.5, 0.75, 1. With h
  // 1, span is 1 and the single row gets top.
  const double span = std::max(area.h - 1, 1);
  for (int y = 0; y < area.h; ++y) {
    horizontalLine(area.x, area.x + area.w - 1, area.y + y, mix(top, bottom, y / span));
  }
}

void Canvas::horizontalLine(int x0, int x1, int y, Colour colour) {
  // The endpoints may come in either order, and both are drawn.
  for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) set(x, y, colour);
}

void Canvas::verticalLine(int x, int y0, int y1, Colour colour) {
  for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) set(x, y, colour);
}

}  // namespace vantrix::content
