#pragma once

namespace vantrix::stage {

// The world offset change of one playing tick, applied at the start of the next one.
struct IncrementoScroll {
  double dx = 0;
  double dy = 0;
};

// The default scroll speed: 6/128 px per ms at factor 1.
inline constexpr double kVelocidadScrollFactor = 0.046875;

// With the horizontal factor exactly 1 the local player's scroll speed (`velocidadScroll`, 1..16) sets
// the pace; any other factor scales the default speed. A backward step is dropped while the world
// offset is already at 0 on that axis (the camera never goes below 0).
IncrementoScroll CalcularIncrementoScroll(double factorX, double factorY, int velocidadScroll, double ms,
                                          double mundoX, double mundoY);

}  // namespace vantrix::stage
