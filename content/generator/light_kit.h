#pragma once

#include <algorithm>
#include <string>
#include <utility>

#include "canvas.h"
#include "picture.h"

// Pictures of light: shots, glows, flames and blasts that the game adds onto the screen. Black adds
// nothing, so they have no dark rim; the same bands of colour read when they are drawn plainly.
namespace vantrix::content {

inline constexpr double kPi = 3.14159265358979323846;
inline double square(double v) { return v * v; }
inline double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// How far (x, y), taken from the centre, lies from the outline of the ellipse with radii rx and ry,
// in pixels across the outline (near it; farther away it is only an estimate).
double distanceToEllipse(double x, double y, double rx, double ry);

// Six shades of one light from faint to white, taken at fixed steps of intensity (hard bands, as the
// sprites are shaded).
struct LightRamp {
  Colour shades[6];
};

namespace lights {
inline const LightRamp kCyan{{mix(palette::kNavy, palette::kTealDeep, 0.5), palette::kTealDeep,
                              palette::kTeal, palette::kCyan, palette::kIce, palette::kWhite}};
inline const LightRamp kAmber{{mix(palette::kAmberDeep, palette::kVoid, 0.55), palette::kAmberDeep,
                               palette::kAmber, palette::kAmberLight,
                               mix(palette::kAmberLight, palette::kWhite, 0.5), palette::kWhite}};
}  // namespace lights

// The shade of `ramp` at `intensity` (0..1); the key colour where it is too faint to show.
Colour lightShade(const LightRamp& ramp, double intensity);

// A transparent picture of `columns` x `rows` patterns of w x h; `shade(pattern, x, y)` gives each
// pixel's colour at the pixel's centre (coordinates inside the pattern; patterns counted along the rows).
// The bottom-left pixel of each pattern stays the key.
template <typename Shade>
GeneratedPicture drawLightPatterns(std::string name, int w, int h, int columns, int rows, Shade shade) {
  GeneratedPicture picture{std::move(name), makeSurface(w * columns, h * rows), w, h};
  {
    Canvas canvas(*picture.pixels);
    for (int pattern = 0; pattern < columns * rows; ++pattern) {
      const int left = pattern % columns * w;
      const int top = pattern / columns * h;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) canvas.set(left + x, top + y, shade(pattern, x + 0.5, y + 0.5));
      }
      canvas.set(left, top + h - 1, palette::kTransparent);
    }
  }
  return picture;
}

// One row of `frames` patterns.
template <typename Shade>
GeneratedPicture drawLightStrip(std::string name, int w, int h, int frames, Shade shade) {
  return drawLightPatterns(std::move(name), w, h, frames, 1, shade);
}

// Puts the key colour back at the bottom-left pixel of every pattern, where the loader takes it from.
void keepKeyCorners(GeneratedPicture& picture);

}  // namespace vantrix::content
