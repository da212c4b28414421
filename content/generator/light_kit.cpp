/*
 * Helpers for light pictures: picking a hard-banded shade from a ramp by intensity, estimating a
 * point's pixel distance from an ellipse outline, and restoring the key colour at each pattern's
 * bottom-left pixel.
 */
#include "light_kit.h"

#include <cmath>

namespace vantrix::content {

Colour lightShade(const LightRamp& ramp, double intensity) {
  constexpr double kSteps[6] = {0.06, 0.2, 0.4, 0.6, 0.8, 0.93};
  // Checks the brightest band first, so intensity 0.5 picks band 2 (0.4 ≤ 0.5 < 0.6); anything
  // below 0.06 is the key.
  for (int band = 5; band >= 0; --band) {
    if (intensity >= kSteps[band]) return ramp.shades[band];
  }
  return palette::kTransparent;
}

double distanceToEllipse(double x, double y, double rx, double ry) {
  const double rho = std::hypot(x / rx, y / ry);
  // rho grows by its gradient's length per pixel across the outline.
  const double gradient = std::hypot(x / (rx * rx), y / (ry * ry)) / std::max(rho, 1e-6);
  // Dividing rho's offset from 1 by its per-pixel growth gives pixels: rx = ry = 10 at (12, 0)
  // gives 0.2 / 0.1 = 2.
  return std::abs(rho - 1) / std::max(gradient, 1e-6);
}

void keepKeyCorners(GeneratedPicture& picture) {
  Canvas canvas(*picture.pixels);
  // A zero pattern size means the whole canvas is one pattern.
  const int pw = picture.patternWidth > 0 ? picture.patternWidth : canvas.width();
  const int ph = picture.patternHeight > 0 ? picture.patternHeight : canvas.height();
  for (int top = 0; top + ph <= canvas.height(); top += ph) {
    for (int left = 0; left + pw <= canvas.width(); left += pw)
      canvas.set(left, top + ph - 1, palette::kTransparent);
  }
}

}  // namespace vantrix::content
