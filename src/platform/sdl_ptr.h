#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>

namespace vantrix::platform {

// unique_ptr owners for SDL objects, so no code path has to remember the matching SDL_Destroy call.
struct SdlDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;

// Every picture and every pixel read-back uses this one format: 0xAARRGGBB in a 32-bit word.
inline constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// Row `y` of a surface in that format.
inline Uint32* pixelRow(SDL_Surface& surface, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) +
                                   static_cast<std::ptrdiff_t>(y) * surface.pitch);
}
inline const Uint32* pixelRow(const SDL_Surface& surface, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                         static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

}  // namespace vantrix::platform
