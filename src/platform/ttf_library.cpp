/*
 * Matches each successful TTF_Init with one TTF_Quit; a failed init throws, so no quit runs.
 */
#include "platform/ttf_library.h"

#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace vantrix::platform {

TtfLibrary::TtfLibrary() {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
}

TtfLibrary::~TtfLibrary() { TTF_Quit(); }

}  // namespace vantrix::platform
