#pragma once

namespace vantrix::platform {

// Keeps SDL_ttf initialised while an owner needs it. SDL_ttf counts its initialisations, so every
// font user can hold one of these without knowing about the others.
class TtfLibrary {
 public:
  TtfLibrary();  // throws std::runtime_error when SDL_ttf cannot start
  ~TtfLibrary();
  TtfLibrary(const TtfLibrary&) = delete;
  TtfLibrary& operator=(const TtfLibrary&) = delete;
};

}  // namespace vantrix::platform
