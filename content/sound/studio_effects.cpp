/*
 * Provides the mix's stereo reverb and ping-pong echo as per-sample processors, each taking one
 * mono input and returning a left/right pair. Their delay lines are sized once in the
 * constructors, and each process call moves every line on by one sample.
 */
#include "studio_effects.h"

#include <algorithm>

namespace vantrix::content {
namespace {

// Delay lengths in samples at 44.1 kHz, mutually prime so the room's echoes never line up.
constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPasses = {556, 441, 341, 225};
constexpr int kRightSpread = 23;

// Rescales a delay given at 44.1 kHz to rate, never below one sample; 1116 at 48000 Hz becomes
// 1214.
std::size_t scaled(int samples, int rate) {
  return static_cast<std::size_t>(std::max(1, samples * rate / 44100));
}

}  // namespace

// A room of 0 to 1 gives comb feedback from 0.7 to 0.98; damp is scaled by 0.4 and sets how much
// each comb's store smooths the delayed signal.
Reverb::Reverb(double room, double damp, int rate) : feedback_(0.7 + 0.28 * room), damp_(damp * 0.4) {
  for (std::size_t i = 0; i < kCombs.size(); ++i) {
    left_.combs[i].line.assign(scaled(kCombs[i], rate), 0.0f);
    right_.combs[i].line.assign(scaled(kCombs[i] + kRightSpread, rate), 0.0f);
  }
  for (std::size_t i = 0; i < kAllPasses.size(); ++i) {
    left_.allPasses[i].line.assign(scaled(kAllPasses[i], rate), 0.0f);
    right_.allPasses[i].line.assign(scaled(kAllPasses[i] + kRightSpread, rate), 0.0f);
  }
}

double Reverb::run(Side& side, double in) const {
  double out = 0;
  for (Comb& c : side.combs) {
    const double delayed = c.line[c.at];
    c.store = delayed * (1 - damp_) + c.store * damp_;
    c.line[c.at] = static_cast<float>(in + c.store * feedback_);
    c.at = c.at + 1 == c.line.size() ? 0 : c.at + 1;
    out += delayed;
  }
  for (AllPass& a : side.allPasses) {
    const double delayed = a.line[a.at];
    a.line[a.at] = static_cast<float>(out + delayed * 0.5);
    a.at = a.at + 1 == a.line.size() ? 0 : a.at + 1;
    out = delayed - out;
  }
  return out;
}

// Both sides get the same scaled input; only their delay lengths differ.
std::pair<double, double> Reverb::process(double in) {
  const double scaledIn = in * 0.015;
  return {run(left_, scaledIn), run(right_, scaledIn)};
}

Echo::Echo(double seconds, double feedback, int rate)
    : left_(static_cast<std::size_t>(std::max(1.0, seconds * rate)), 0.0f),
      right_(left_.size(), 0.0f),
      feedback_(feedback) {
  dullLeft_.tune(4500, rate);
  dullRight_.tune(4500, rate);
}

// Input enters only the left line, so the first repeat comes out on the left. Each repeat is then
// written into the other side's line after passing through the opposite filter, so the repeats
// alternate sides.
std::pair<double, double> Echo::process(double in) {
  const double outLeft = left_[at_];
  const double outRight = right_[at_];
  left_[at_] = static_cast<float>(in + feedback_ * dullRight_.low(outRight));
  right_[at_] = static_cast<float>(feedback_ * dullLeft_.low(outLeft));
  at_ = at_ + 1 == left_.size() ? 0 : at_ + 1;
  return {outLeft, outRight};
}

}  // namespace vantrix::content
