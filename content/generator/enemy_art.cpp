/*
 * Draws enemy parts on a Sketch as layered shapes. Later, smaller shapes cover earlier ones to
 * leave a rim, a highlight or a pupil.
 */
#include "enemy_art.h"

namespace vantrix::content::art {

void thruster(Sketch& s, double x, double y, double length, int frame) {
  // Odd frames shorten the flame to 70%, so alternating frames flicker.
  const double l = length * (frame % 2 ? 0.7 : 1.0);
  s.flatPolygon({{x, y - 3}, {x + l, y}, {x, y + 3}}, palette::kAmber);
  s.flatPolygon({{x, y - 1.5}, {x + l * 0.55, y}, {x, y + 1.5}}, palette::kAmberLight);
}

void eye(Sketch& s, double cx, double cy, double r, Colour iris) {
  s.flatEllipse(cx, cy, r, r, palette::kIce);
  // The iris and pupil sit left of centre, which makes the eye look left.
  s.flatEllipse(cx - r * 0.35, cy, r * 0.55, r * 0.6, iris);
  s.flatEllipse(cx - r * 0.45, cy, r * 0.22, r * 0.3, palette::kVoid);
}

void socket(Sketch& s, double x, double y, double w, double h) {
  // The steel box is 2 px larger on every side, which leaves a rim around the dark recess.
  s.box(x - 2, y - 2, w + 4, h + 4, ramps::kSteel);
  s.box(x, y, w, h, ramps::kDark);
}

void barrel(Sketch& s, Point from, Point to, double thickness) {
  s.line(from, to, thickness + 2, palette::kNavyLight);
  s.line(from, to, thickness, palette::kSlate);
  s.flatEllipse(to.x, to.y, thickness * 0.7, thickness * 0.7, palette::kAmberDeep);
}

void rivets(Sketch& s, double x0, double x1, double y, double step) {
  // Positions are truncated to whole pixels, starting at x0 and stepping up to x1.
  for (double x = x0; x <= x1; x += step) s.pixel(static_cast<int>(x), static_cast<int>(y), palette::kIce);
}

}  // namespace vantrix::content::art
