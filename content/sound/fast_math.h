#pragma once

#include <array>
#include <cmath>
#include <numbers>

// The few functions the voices call for every sample, made cheap: the music is millions of samples.
namespace vantrix::content {

// The sine of a phase given in turns (any real number), from a table with linear interpolation:
// within a millionth of std::sin.
inline double sineOfTurns(double turns) {
  constexpr int kSize = 4096;
  static const auto kTable = [] {
    std::array<double, kSize + 1> table{};
    for (int i = 0; i <= kSize; ++i)
      table[static_cast<std::size_t>(i)] = std::sin(2 * std::numbers::pi * i / kSize);
    return table;
  }();
  const double at = (turns - std::floor(turns)) * kSize;
  const auto index = static_cast<std::size_t>(at);
  const double within = at - static_cast<double>(index);
  return kTable[index] + (kTable[index + 1] - kTable[index]) * within;
}

// A smooth saturation close to tanh, exact at 0 and bending to +-1.
inline double saturate(double x) {
  if (x > 3) return 1;
  if (x < -3) return -1;
  const double x2 = x * x;
  return x * (27 + x2) / (27 + 9 * x2);
}

// An exponential fall stepped by one multiplication per sample: exp(-t / seconds).
class Fall {
 public:
  Fall(double seconds, int rate) : factor_(std::exp(-1.0 / (seconds * rate))) {}
  double next() {
    const double now = value_;
    value_ *= factor_;
    return now;
  }

 private:
  double factor_;
  double value_ = 1;
};

}  // namespace vantrix::content
