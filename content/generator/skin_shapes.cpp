/*
 * Builds antialiased coverage masks for polygons and ellipses by testing 4 x 4 points per pixel,
 * merges masks, and paints them onto a canvas with a per-pixel colour or inside a dark rim made by
 * grown(). glow blends a radial falloff over what is already drawn. Dice is a linear congruential
 * sequence, and Noise fills a 256 x 256 table from one Dice and interpolates it smoothly over
 * several octaves. stamp copies only non-key pixels. Every result depends only on the arguments
 * and seeds.
 */
#include "skin_shapes.h"

#include <algorithm>
#include <cmath>

namespace vantrix::content {
namespace {

// Side of the per-pixel sample grid: 4 gives 16 samples, so coverage moves in steps of 255/16, and
// 8 hits map to 127.
constexpr int kSamples = 4;
// Side of the noise table; lattice wraps coordinates by this, so the noise repeats every 256
// units.
constexpr int kNoiseSize = 256;

// Coverage of any inside-test, sampled kSamples x kSamples per pixel.
template <typename Inside>
Coverage sampled(int width, int height, Inside inside) {
  Coverage shape(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at sub-cell centres, x + 0.125 through x + 0.875, so none falls on a pixel
          // edge.
          hits += inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples) ? 1 : 0;
        }
      }
      // All 16 hits give 255, none gives 0.
      shape.raise(x, y, static_cast<std::uint8_t>(hits * 255 / (kSamples * kSamples)));
    }
  }
  return shape;
}

bool insidePolygon(const std::vector<Point>& points, double px, double py) {
  bool inside = false;
  // Even-odd ray cast: j trails i and starts at the last vertex, so the closing edge is tested
  // too.
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Point& a = points[i];
    const Point& b = points[j];
    // The straddle test skips horizontal edges, so the division never has a zero b.y - a.y. The
    // point toggles once for each edge it lies left of at height py.
    if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

}  // namespace

Coverage polygonCoverage(const std::vector<Point>& points, int width, int height) {
  return sampled(width, height, [&](double x, double y) { return insidePolygon(points, x, y); });
}

Coverage ellipseCoverage(double cx, double cy, double rx, double ry, int width, int height) {
  return sampled(width, height, [&](double x, double y) {
    const double dx = (x - cx) / rx;
    const double dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
  });
}

Coverage united(const Coverage& a, const Coverage& b) {
  // The result keeps a's size; only b's extent is walked and raised into it.
  Coverage both = a;
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) both.raise(x, y, b.at(x, y));
  }
  return both;
}

void paintBy(Canvas& canvas, const Coverage& shape, int x, int y,
             const std::function<Colour(int x, int y)>& colourAt) {
  for (int row = 0; row < shape.height; ++row) {
    for (int column = 0; column < shape.width; ++column) {
      const int amount = shape.at(column, row);
      // Pixels with zero coverage are skipped, so colourAt is only asked for covered pixels;
      // coverage / 255 is the blend weight.
      if (amount > 0) canvas.blend(x + column, y + row, colourAt(column, row), amount / 255.0);
    }
  }
}

void paintOutlined(Canvas& canvas, const Coverage& shape, int x, int y, Colour top, Colour bottom) {
  // The grown shape goes down first in kVoid and the shape is painted over it, leaving only the
  // ring that grown adds.
  paint(canvas, grown(shape), x, y, palette::kVoid);
  paint(canvas, shape, x, y, top, bottom);
}

void glow(Canvas& canvas, double cx, double cy, double radius, Colour colour, double strength) {
  const int x0 = static_cast<int>(cx - radius);
  const int y0 = static_cast<int>(cy - radius);
  // Walks the bounding square; weight falls as the square of distance, so halfway out gets a
  // quarter of strength.
  for (int y = y0; y <= cy + radius; ++y) {
    for (int x = x0; x <= cx + radius; ++x) {
      const double d = std::hypot(x - cx, y - cy) / radius;
      if (d < 1) canvas.blend(x, y, colour, strength * (1 - d) * (1 - d));
    }
  }
}

double Dice::unit() {
  // Unsigned arithmetic wraps, so this steps modulo 2^32.
  state_ = state_ * 1664525u + 1013904223u;
  // Keeps the top 24 bits and divides by 2^24, so the result stays below 1.
  return (state_ >> 8) / static_cast<double>(1u << 24);
}

// unit() is below 1, so a positive n gives 0..n-1.
int Dice::below(int n) { return static_cast<int>(unit() * n); }

Noise::Noise(std::uint32_t seed) : values_(kNoiseSize * kNoiseSize) {
  Dice dice(seed);
  // The table is filled in order from one seeded Dice, so equal seeds give equal tables.
  for (double& value : values_) value = dice.unit();
}

double Noise::lattice(int x, int y) const {
  // The double modulo wraps negatives too: x = -1 gives ((-1 % 256) + 256) % 256 = 255.
  const int wrappedX = ((x % kNoiseSize) + kNoiseSize) % kNoiseSize;
  const int wrappedY = ((y % kNoiseSize) + kNoiseSize) % kNoiseSize;
  return values_[static_cast<std::size_t>(wrappedY) * kNoiseSize + wrappedX];
}

double Noise::single(double x, double y) const {
  const int ix = static_cast<int>(std::floor(x));
  const int iy = static_cast<int>(std::floor(y));
  // Smoothstep: its slope is zero at whole coordinates, so neighbouring cells join without
  // creases.
  const auto smooth = [](double t) { return t * t * (3 - 2 * t); };
  const double fx = smooth(x - ix);
  const double fy = smooth(y - iy);
  // Bilinear blend of the four corner values, first along x, then between rows along y.
  const double top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * fx;
  const double bottom = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * fx;
  return top + (bottom - top) * fy;
}

double Noise::at(double x, double y, int octaves) const {
  double sum = 0;
  double weight = 0.5;
  double total = 0;
  for (int octave = 0; octave < octaves; ++octave) {
    sum += single(x, y) * weight;
    total += weight;
    // Each octave samples about twice as finely at half the weight; dividing by total keeps the
    // sum in 0..1 (five octaves give total 0.96875).
    x *= 2.03;
    y *= 2.03;
    weight *= 0.5;
  }
  return sum / total;
}

void stamp(Canvas& target, const Canvas& source, int x, int y) {
  for (int row = 0; row < source.height(); ++row) {
    for (int column = 0; column < source.width(); ++column) {
      const Colour colour = source.at(column, row);
      // Key pixels are skipped, so the target shows through them.
      if (!(colour == palette::kTransparent)) target.set(x + column, y + row, colour);
    }
  }
}

}  // namespace vantrix::content
