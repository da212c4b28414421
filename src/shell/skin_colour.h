#pragma once

#include <SDL.h>

#include <string_view>

#include "shell/skin_records.h"

namespace vantrix::shell {

// Reads a colour text of a skin: "-1" is no colour; six characters are red, green and blue pairs of
// hex digits (white when they are not hex); any other length is read pair by pair into the bytes from
// the lowest (red first), stopping at the first pair that is not hex. Pairs beyond the fourth are
// ignored, since a colour holds four bytes.
TColor ColorDeTexto(std::string_view texto);

// The colour as the canvas takes it (0xRRGGBB); black for no colour.
Uint32 ColorRGB(TColor color);

}  // namespace vantrix::shell
