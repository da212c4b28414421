/*
 * Measures generated sound. peakOf and rmsOf look at every sample regardless of channel.
 * loudestRms slides a window over per-frame power with a running sum. decibels and amplitudeOf
 * convert between linear amplitude and decibels.
 */
#include "audio.h"

#include <algorithm>
#include <cmath>

namespace vantrix::content {

double peakOf(const Audio& audio) {
  double peak = 0;
  for (float s : audio.samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
  return peak;
}

double rmsOf(const Audio& audio) {
  if (audio.samples.empty()) return 0;
  double sum = 0;
  for (float s : audio.samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(audio.samples.size()));
}

double loudestRms(const Audio& audio, double seconds) {
  const std::size_t frames = audio.frames();
  const auto channels = static_cast<std::size_t>(audio.channels);
  const std::size_t window =
      std::clamp<std::size_t>(static_cast<std::size_t>(seconds * audio.rate), 1, frames);
  if (frames == 0) return 0;
  std::vector<double> power(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    double sum = 0;
    for (std::size_t c = 0; c < channels; ++c)
      sum += static_cast<double>(audio.samples[f * channels + c]) * audio.samples[f * channels + c];
    // A frame's power is the mean square of its channels.
    power[f] = sum / static_cast<double>(channels);
  }
  double running = 0;
  for (std::size_t f = 0; f < window; ++f) running += power[f];
  double loudest = running;
  for (std::size_t f = window; f < frames; ++f) {
    // Each step adds the new frame and drops the one leaving the window, so the whole pass is
    // linear in length.
    running += power[f] - power[f - window];
    loudest = std::max(loudest, running);
  }
  // The max guards against a slightly negative sum caused by rounding in the subtractions.
  return std::sqrt(std::max(0.0, loudest) / static_cast<double>(window));
}

// Amplitudes of 1e-6 or less report -120, which is what 1e-6 itself gives.
double decibels(double amplitude) { return amplitude > 1e-6 ? 20 * std::log10(amplitude) : -120; }

double amplitudeOf(double decibels) { return std::pow(10.0, decibels / 20); }

}  // namespace vantrix::content
