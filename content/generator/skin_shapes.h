#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "canvas.h"
#include "ink.h"

// Shapes for the skins' pictures: smoothed polygons and ellipses as coverage, soft lights, and a
// seeded noise for nebulae and planet bands. Nothing depends on time: every run draws the same bytes.
namespace vantrix::content {

struct Point {
  double x = 0;
  double y = 0;
};

// Coverage of a filled polygon in a w x h box, smoothed by 4 x 4 samples per pixel.
Coverage polygonCoverage(const std::vector<Point>& points, int width, int height);
Coverage ellipseCoverage(double cx, double cy, double rx, double ry, int width, int height);
// Two shapes as one (the larger coverage of each pixel).
Coverage united(const Coverage& a, const Coverage& b);

// Paints a shape with a colour chosen per pixel, mixed by coverage.
void paintBy(Canvas& canvas, const Coverage& shape, int x, int y,
             const std::function<Colour(int x, int y)>& colourAt);
// A shape with its near-black 1-px rim, filled top to bottom.
void paintOutlined(Canvas& canvas, const Coverage& shape, int x, int y, Colour top, Colour bottom);

// A round light mixed over what is there, strongest at the centre.
void glow(Canvas& canvas, double cx, double cy, double radius, Colour colour, double strength);

// A fixed sequence of numbers from a seed.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed) {}
  double unit();  // 0 <= result < 1
  int below(int n);

 private:
  std::uint32_t state_;
};

// Smooth value noise in 0..1, summed over octaves.
class Noise {
 public:
  explicit Noise(std::uint32_t seed);
  double at(double x, double y, int octaves = 5) const;

 private:
  double lattice(int x, int y) const;
  double single(double x, double y) const;
  std::vector<double> values_;
};

// Copies one picture onto another at (x, y), skipping its transparent key.
void stamp(Canvas& target, const Canvas& source, int x, int y);

}  // namespace vantrix::content
