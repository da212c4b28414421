/*
 * Provides the real clock from std::chrono's steady clock and std::time, and draws Rng's numbers
 * through standard distributions.
 */
#include "platform/clock.h"

#include <chrono>

namespace vantrix::platform {

std::uint64_t SystemClock::monotonicMs() const {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::time_t SystemClock::wallTime() const { return std::time(nullptr); }

int Rng::below(int n) {
  // Avoids the empty range 0..-1 that the distribution cannot take.
  if (n <= 0) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

double Rng::unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

}  // namespace vantrix::platform
