/*
 * Renders layered effect voices into one mono float buffer. renderEffect gives each voice a seed
 * derived from the effect seed and the voice's index, then lets renderVoice add it in at its start
 * time. For each output sample, a voice computes its envelope and pitch and runs an Oscillator
 * kOversample times, averaging the results. It then passes the sample through optional sweeping
 * low- and high-pass filters and a flanger comb, and adds it, scaled, into the buffer. The buffer
 * grows as needed, so voices may overlap or leave silence between them.
 */
#include "effect_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "filters.h"

namespace vantrix::content {
namespace {

// Voices run eight times faster than the output and are averaged down, which keeps the raw edges
// of square and saw waves from folding back as whistles.
constexpr int kOversample = 8;

// Piecewise in time since the voice started: a linear rise over attack, then a hold that starts at
// 1 + punch and eases to 1, then (1 - t/decay)^curve falling to 0. With punch 0.5, halfway through
// hold gives 1.25. An attack of 0 skips straight to hold.
double envelopeAt(const EffectVoice& v, double t) {
  if (t < v.attack) return t / v.attack;
  t -= v.attack;
  if (t < v.hold) return 1 + v.punch * (1 - t / v.hold);
  t -= v.hold;
  if (t >= v.decay) return 0;
  return std::pow(1 - t / v.decay, v.curve);
}

// With repeat set, the slide and jumps restart each period, while vibrato keeps running on
// absolute time. Example: hz 440 with slide 1 at 0.5 s gives 440*2^0.5 ≈ 622 Hz, and a passed
// 12-semitone jump doubles that before the clamp.
double pitchAt(const EffectVoice& v, double t) {
  const double local = v.repeat > 0 ? std::fmod(t, v.repeat) : t;
  double octaves = v.slide * local + 0.5 * v.slideChange * local * local;
  for (const PitchJump& jump : v.jumps) {
    if (local >= jump.at) octaves += jump.semitones / 12;
  }
  if (v.vibratoSemitones != 0) {
    octaves += v.vibratoSemitones / 12 * std::sin(2 * std::numbers::pi * v.vibratoHz * t);
  }
  return std::clamp(v.hz * std::exp2(octaves), v.lowestHz, v.highestHz);
}

// The raw oscillator, sampled at the oversampled rate.
class Oscillator {
 public:
  explicit Oscillator(std::uint32_t seed) : chance_(seed) {
    for (double& value : noise_) value = chance_.bipolar();
  }

  // Phase is in turns, 0..1, and advances by hz/rate per call; the wrap keeps the fractional
  // overshoot.
  double next(EffectWave wave, double hz, double duty, double rate) {
    phase_ += hz / rate;
    if (phase_ >= 1) {
      phase_ -= std::floor(phase_);
      // The noise is a fresh set of 32 values each period, so its pitch sets how coarse it sounds.
      for (double& value : noise_) value = chance_.bipolar();
    }
    switch (wave) {
      case EffectWave::Square:
        // Square swings only ±0.5, half the range of the other shapes.
        return phase_ < duty ? 0.5 : -0.5;
      case EffectWave::Saw:
        return 1 - 2 * phase_;
      case EffectWave::Triangle:
        return phase_ < 0.5 ? 4 * phase_ - 1 : 3 - 4 * phase_;
      case EffectWave::Sine:
        return std::sin(2 * std::numbers::pi * phase_);
      case EffectWave::Noise:
        // Thirty-two steps per period: the phase picks which held value sounds.
        return noise_[static_cast<std::size_t>(phase_ * 32) & 31];
    }
    return 0;
  }

 private:
  Chance chance_;
  double phase_ = 0;
  std::array<double, 32> noise_{};
};

void renderVoice(const EffectVoice& v, std::uint32_t seed, int rate, std::vector<float>& out) {
  const double fastRate = static_cast<double>(rate) * kOversample;
  const auto first = static_cast<std::size_t>(std::lround(v.start * rate));
  // Length covers attack, hold and decay, so the envelope has reached 0 by the voice's last
  // sample.
  const auto length = static_cast<std::size_t>(std::ceil((v.attack + v.hold + v.decay) * rate));
  if (out.size() < first + length) out.resize(first + length, 0.0f);

  Oscillator oscillator(seed);
  StateVariableFilter lowpass;
  StateVariableFilter highpass;
  // At 44100 Hz this holds 2207 samples. The 49 ms clamp below keeps the delay, at most 2160,
  // under that size.
  std::vector<double> comb(static_cast<std::size_t>(rate / 20) + 2, 0.0);  // up to 50 ms
  std::size_t combAt = 0;
  for (std::size_t n = 0; n < length; ++n) {
    const double t = static_cast<double>(n) / rate;
    // Filters and the comb move once per output sample; the oscillator runs faster.
    if (v.lowpassHz > 0) lowpass.tune(v.lowpassHz * std::exp2(v.lowpassSweep * t), v.resonance, rate);
    if (v.highpassHz > 0) highpass.tune(v.highpassHz * std::exp2(v.highpassSweep * t), 0, rate);
    const double hz = pitchAt(v, t);
    const double duty = std::clamp(v.duty + v.dutySweep * t, 0.05, 0.95);
    double sum = 0;
    for (int k = 0; k < kOversample; ++k) sum += oscillator.next(v.wave, hz, duty, fastRate);
    double sample = sum / kOversample;
    if (v.lowpassHz > 0) sample = lowpass.process(sample).low;
    if (v.highpassHz > 0) sample = highpass.process(sample).high;
    if (v.flangerMs > 0) {
      comb[combAt] = sample;
      const double delayMs = std::clamp(v.flangerMs + v.flangerSweep * t, 0.05, 49.0);
      const auto back = static_cast<std::size_t>(delayMs * rate / 1000);
      // Adding the size before subtracting keeps the unsigned index from going below zero.
      sample += comb[(combAt + comb.size() - back) % comb.size()];
      combAt = (combAt + 1) % comb.size();
    }
    out[first + n] += static_cast<float>(sample * envelopeAt(v, t) * v.gain);
  }
}

}  // namespace

Audio renderEffect(const std::vector<EffectVoice>& voices, std::uint32_t seed, int rate) {
  Audio audio;
  audio.rate = rate;
  audio.channels = 1;
  for (std::size_t i = 0; i < voices.size(); ++i) {
    // Each voice gets a distinct seed, so layered noise voices differ, yet the same effect seed
    // always gives the same sound. uint32 arithmetic wraps on overflow.
    renderVoice(voices[i], seed * 31 + static_cast<std::uint32_t>(i), rate, audio.samples);
  }
  return audio;
}

}  // namespace vantrix::content
