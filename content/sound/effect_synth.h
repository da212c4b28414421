#pragma once

#include <cstdint>
#include <vector>

#include "audio.h"

// A synthesizer of short effects in the manner of the classic retro effect makers: one raw
// oscillator whose pitch slides, jumps and wobbles, a punchy envelope, sweeping filters and a
// sweeping flanger. An effect layers a few such voices (a shot's crack over its tone, an explosion's
// thump under its noise).
namespace vantrix::content {

enum class EffectWave { Square, Saw, Triangle, Sine, Noise };

struct PitchJump {
  double at = 0;         // seconds after the voice starts
  double semitones = 0;  // added to the pitch from then on
};

struct EffectVoice {
  EffectWave wave = EffectWave::Square;
  double start = 0;  // seconds after the effect starts
  double gain = 1;

  // Pitch: Hz at the start, an exponential slide that may itself speed up or slow down, jumps.
  double hz = 440;
  double slide = 0;        // octaves per second
  double slideChange = 0;  // octaves per second, per second
  double lowestHz = 20;    // the slide stops at these bounds
  double highestHz = 16000;
  double vibratoSemitones = 0;
  double vibratoHz = 0;
  std::vector<PitchJump> jumps = {};
  double repeat = 0;  // seconds: slide and jumps start over this often (0: never)

  // Square duty cycle 0..1 and its sweep per second.
  double duty = 0.5;
  double dutySweep = 0;

  // Envelope: attack rises, hold stays (with `punch` extra at its start), decay falls with `curve`
  // (1 straight, above 1 faster at first).
  double attack = 0.002;
  double hold = 0.05;
  double punch = 0;
  double decay = 0.1;
  double curve = 1;

  // Filters: low-pass with resonance, high-pass; cutoffs sweep in octaves per second. 0 = off.
  double lowpassHz = 0;
  double lowpassSweep = 0;
  double resonance = 0;
  double highpassHz = 0;
  double highpassSweep = 0;

  // A comb of the voice with itself delayed by `flangerMs`, sweeping by `flangerSweep` ms per second.
  double flangerMs = 0;
  double flangerSweep = 0;

  double seconds() const { return start + attack + hold + decay; }
};

// Renders the voices mixed, mono, at `rate`; `seed` fixes the noise.
Audio renderEffect(const std::vector<EffectVoice>& voices, std::uint32_t seed, int rate = kSampleRate);

}  // namespace vantrix::content
