#pragma once

#include <SDL.h>

#include <initializer_list>
#include <string>

#include "platform/sdl_ptr.h"

namespace vantrix::platform::testing {

// A picture's pixels filled with one ARGB colour.
inline SurfacePtr solidSurface(int width, int height, Uint32 argb) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat));
  SDL_FillRect(surface.get(), nullptr, argb);
  return surface;
}

inline void setPixel(SDL_Surface& surface, int x, int y, Uint32 argb) { pixelRow(surface, y)[x] = argb; }

// Pixels drawn from text rows: '#' is opaque white, '.' is the black key colour.
inline SurfacePtr surfaceFromRows(std::initializer_list<std::string> rows) {
  const int height = static_cast<int>(rows.size());
  const int width = static_cast<int>(rows.begin()->size());
  SurfacePtr surface = solidSurface(width, height, 0xFF000000);
  int y = 0;
  for (const std::string& row : rows) {
    for (int x = 0; x < width; ++x) {
      if (row[x] == '#') setPixel(*surface, x, y, 0xFFFFFFFF);
    }
    ++y;
  }
  return surface;
}

}  // namespace vantrix::platform::testing
