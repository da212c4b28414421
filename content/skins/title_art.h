#pragma once

#include <vector>

#include "lobby_art.h"

namespace vantrix::content {

// The colours that set a skin's mood; every one is a palette colour or a mix of two.
struct Mood {
  Colour skyTop;
  Colour skyBottom;
  Colour nebulaInner;
  Colour nebulaOuter;
  Colour sun;
  Colour planetLight;
  Colour planetDark;
  Colour planetRim;
  Colour logoTop;
  Colour logoMiddle;
  Colour logoBottom;
  Colour subtitle;
  bool crackedPlanet;  // glowing fissures across the planet
  std::uint32_t seed;
};

Mood vantrixMood();
Mood crackMood();

// The title pictures of a skin, named with the skin's prefix ("vantrix_space.bmp", ...).
std::vector<SkinFile> drawTitleFiles(TypeFaces& faces, std::string_view prefix, const Mood& mood);
// The pictures both skins share: ships, sparkles, the comet and the menu plate.
std::vector<SkinFile> drawSharedTitleFiles();

// Frame grids the skin files must name.
inline constexpr int kLogoFrames = 12;
inline constexpr int kSparkleFrames = 8;
inline constexpr int kShipFrames = 4;
inline constexpr int kPlanetFrames = 1;

}  // namespace vantrix::content
