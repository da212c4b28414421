#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

// The filters every voice and effect shares.
namespace vantrix::content {

// A two-pole state-variable filter in trapezoidal form: it stays stable while its cutoff sweeps
// every few samples, which the plucks and the laser sweeps do all the time.
class StateVariableFilter {
 public:
  struct Out {
    double low;
    double band;
    double high;
  };

  // `resonance` 0..1 (1 rings almost endlessly).
  void tune(double cutoffHz, double resonance, int rate) {
    const double limited = std::clamp(cutoffHz, 10.0, rate * 0.45);
    g_ = std::tan(std::numbers::pi * limited / rate);
    k_ = 2.0 - 1.96 * std::clamp(resonance, 0.0, 1.0);
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
  }

  Out process(double in) {
    const double v3 = in - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, v1, in - k_ * v1 - v2};
  }

 private:
  double g_ = 0, k_ = 2, a1_ = 1, a2_ = 0, a3_ = 0;
  double ic1_ = 0, ic2_ = 0;
};

// One pole: a gentle low-pass, and the high-pass that keeps DC out of the mix.
class OnePole {
 public:
  void tune(double cutoffHz, int rate) { a_ = std::exp(-2 * std::numbers::pi * cutoffHz / rate); }
  double low(double in) { return state_ = in + a_ * (state_ - in); }
  double high(double in) { return in - low(in); }

 private:
  double a_ = 0;
  double state_ = 0;
};

}  // namespace vantrix::content
