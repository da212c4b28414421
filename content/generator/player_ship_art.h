#pragma once

#include <string>

#include "picture.h"
#include "sprite_kit.h"

// The player ship's drawing, shared by the ship files of Naves/ and the eight colours of the main list.
namespace vantrix::content {

// Ten frames side by side, facing right; the ship picks its frame from how long it has been climbing
// or diving: frame 0 is a full dive, 4 and 5 fly level (5 with the navigation lights lit, so the
// level ship blinks), 9 is a full climb.
inline constexpr int kShipFrameWidth =
    44;  // the front shield sits at X + 42, the flame at the tail's left edge
inline constexpr int kShipFrameHeight = 26;
inline constexpr int kShipFrames = 10;

struct ShipShape {
  double wingSweep;  // how far the wing tips' leading edge sits behind the roots' (negative: forward)
  double wingSpan;   // wing height from the hull when flying level
  double noseLength;
};

struct ShipColours {
  Ramp hull;
  Ramp wings;
  Ramp canopy;
  Colour stripe;
  Colour glow;  // engine and navigation lights
};

inline constexpr ShipShape kDefaultShape{7, 7, 9};
inline constexpr ShipColours kDefaultColours{ramps::kSteel, ramps::kTeal, ramps::kIce, palette::kAmber,
                                             palette::kCyan};

GeneratedPicture drawShipFrames(std::string name, const ShipShape& shape, const ShipColours& colours);

}  // namespace vantrix::content
