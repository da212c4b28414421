/*
 * Hashes integer grid points to repeatable values in 0..1 and blends them into noise that tiles:
 * smooth maps a position onto the grid and interpolates the hashes of its four surrounding
 * corners.
 */
#include "noise.h"

#include <cmath>
#include <cstdint>

namespace vantrix::content {

double noise(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // Keeping the low 16 bits and dividing by 65535 makes the result span exactly 0 to 1.
  return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double smooth(double x, double y, int period, int cells, int seed) {
  const double fx = x * cells / period;
  const double fy = y * cells / period;
  const int x0 = static_cast<int>(std::floor(fx));
  const int y0 = static_cast<int>(std::floor(fy));
  const auto at = [&](int cx, int cy) {
    // The double modulo wraps negative cells too, so -1 with 8 cells gives 7 and the pattern
    // repeats.
    return noise(((cx % cells) + cells) % cells, ((cy % cells) + cells) % cells, seed);
  };
  const double tx = fx - x0;
  const double ty = fy - y0;
  // Smoothstep (3 - 2t)t² flattens the blend at cell edges, and t = 0.5 still gives 0.5.
  const double sx = tx * tx * (3 - 2 * tx);
  const double sy = ty * ty * (3 - 2 * ty);
  const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

}  // namespace vantrix::content
