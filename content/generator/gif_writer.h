#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace vantrix::content {

// A GIF89a file of one opaque picture: a global colour table made of the picture's own colours (at
// most 256; more throw std::invalid_argument) and the pixels as uncompressed LZW, so the encoder stays
// small and every decoder reads it. Same picture, same bytes.
std::vector<std::uint8_t> encodeGif(SDL_Surface& picture);

}  // namespace vantrix::content
