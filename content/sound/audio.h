#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Sound as the generator makes it: float samples at full scale -1..1, interleaved when stereo.
namespace vantrix::content {

// The game's mixer runs at 22.05 kHz, where nothing above 11 kHz is heard; 32 kHz keeps cymbals bright
// on a faster device and costs a third less to make and to ship than CD rate. The mixer converts
// whatever it loads to the rate the device opened with.
inline constexpr int kSampleRate = 32000;

struct Audio {
  int rate = kSampleRate;
  int channels = 1;
  std::vector<float> samples;

  std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
  double seconds() const { return static_cast<double>(frames()) / rate; }
};

// Largest absolute sample.
double peakOf(const Audio& audio);
// Root mean square over the whole sound.
double rmsOf(const Audio& audio);
// Root mean square of the loudest window of `seconds`: how loud a short effect sounds at its height.
double loudestRms(const Audio& audio, double seconds);
// Amplitude in decibels relative to full scale; -120 for silence.
double decibels(double amplitude);
double amplitudeOf(double decibels);

// A small, fast generator of chance with a fixed seed, so every run writes the same bytes.
class Chance {
 public:
  explicit Chance(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // -1..1
  double bipolar() { return static_cast<double>(next()) / 2147483648.0 - 1.0; }
  // 0..1
  double unit() { return static_cast<double>(next()) / 4294967296.0; }

 private:
  std::uint32_t state_;
};

}  // namespace vantrix::content
