#pragma once

#include <initializer_list>
#include <vector>

#include "canvas.h"
#include "picture.h"

namespace vantrix::content {

// Three shades of one colour: shadow, body and light. Everything the sprite kit draws is shaded with
// one ramp, lit from the top left, in hard bands (no smoothing: sprites are keyed on black).
struct Ramp {
  Colour deep;
  Colour mid;
  Colour light;
};

namespace ramps {
inline constexpr Ramp kAmber{palette::kAmberDeep, palette::kAmber, palette::kAmberLight};
inline constexpr Ramp kTeal{palette::kTealDeep, palette::kTeal, palette::kCyan};
inline constexpr Ramp kIce{palette::kTeal, palette::kCyan, palette::kWhite};
inline constexpr Ramp kSteel{palette::kNavyLight, palette::kSlate, palette::kIce};
inline constexpr Ramp kHull{palette::kNavy, palette::kNavyLight, palette::kSlate};
inline constexpr Ramp kDark{palette::kVoid, palette::kNavyDeep, palette::kNavy};
}  // namespace ramps

struct Point {
  double x = 0;
  double y = 0;
};

// `p` turned by `degrees` (clockwise on screen) about `centre`.
Point rotated(Point p, Point centre, double degrees);

// Draws into one pattern of a picture: coordinates are relative to the pattern's top-left corner and
// everything is clipped to the pattern, so a frame never spills into its neighbour.
class Sketch {
 public:
  Sketch(Canvas& canvas, SDL_Rect pattern);

  int width() const { return area_.w; }
  int height() const { return area_.h; }

  void ellipse(double cx, double cy, double rx, double ry, const Ramp& ramp);
  void flatEllipse(double cx, double cy, double rx, double ry, Colour colour);
  void polygon(const std::vector<Point>& points, const Ramp& ramp);
  void flatPolygon(const std::vector<Point>& points, Colour colour);
  void box(double x, double y, double w, double h, const Ramp& ramp);
  void line(Point from, Point to, double thickness, Colour colour);
  void pixel(int x, int y, Colour colour);
  // A bright point of light: a white centre, a ring of `colour` around it.
  void light(double cx, double cy, double radius, Colour colour);
  // The same shape mirrored left to right inside the pattern.
  void mirroredPolygon(const std::vector<Point>& points, const Ramp& ramp);

 private:
  template <typename Inside, typename Shade>
  void fill(double left, double top, double right, double bottom, Inside inside, Shade shade);

  Canvas& canvas_;
  SDL_Rect area_;
};

// Puts the 1-px near-black rim around every drawn shape of each pattern, and keeps the bottom-left
// pixel of every pattern on the key colour (the loader takes the key from the first one).
void finishSprite(GeneratedPicture& picture);

// A transparent strip of `frames` patterns of w x h, each drawn by `draw(sketch, frame)`, then finished.
template <typename Draw>
GeneratedPicture drawStrip(std::string name, int w, int h, int frames, Draw draw) {
  GeneratedPicture picture{std::move(name), makeSurface(w * frames, h), w, h};
  {
    Canvas canvas(*picture.pixels);
    for (int frame = 0; frame < frames; ++frame) {
      Sketch sketch(canvas, {frame * w, 0, w, h});
      draw(sketch, frame);
    }
  }
  finishSprite(picture);
  return picture;
}

// A copy of a finished picture turned upside down (pattern by pattern) or mirrored, for the subtypes
// that hang from ceilings or face the other way.
GeneratedPicture flippedCopy(const GeneratedPicture& source, std::string name, bool vertical);

}  // namespace vantrix::content
