/*
 * Builds the instruments the songs share as Patch values with designated initializers, naming only
 * the fields that differ from Patch's defaults in instrument.h. Each call builds a new value, so a
 * song that changes its copy leaves every other song's unchanged. Designated initializers must
 * follow Patch's declaration order, so a field added here has to sit in that order or the file
 * stops compiling.
 */
#include "patches.h"

namespace vantrix::content::patches {

// The only bass here with a filter envelope and no drive. Its cutoff of 260 is the lowest set in
// this file.
Patch pluckBass() {
  return {.osc = Osc::Saw,
          .subLevel = 0.3,
          .amp = {0.002, 0.35, 0.45, 0.08},
          .cutoff = 260,
          .resonance = 0.3,
          .filterEnv = 3,
          .filterDecay = 0.14,
          .keyTrack = 0.5,
          .gain = 0.9};
}

// Sets no cutoff or resonance, so those stay at Patch's defaults. The second oscillator sits 12
// semitones above the first.
Patch subBass() {
  return {.osc = Osc::Sine,
          .osc2 = Osc::Triangle,
          .osc2Level = 0.3,
          .osc2Semitones = 12,
          .subLevel = 0.4,
          .amp = {0.01, 0.3, 0.85, 0.12},
          .drive = 0.25,
          .gain = 1.0};
}

// Its resonance of 0.78 and glide of 0.07 are the highest set in this file.
Patch acidBass() {
  return {.osc = Osc::Saw,
          .amp = {0.002, 0.25, 0.65, 0.05},
          .cutoff = 380,
          .resonance = 0.78,
          .filterEnv = 2.6,
          .filterDecay = 0.13,
          .keyTrack = 0.4,
          .glide = 0.07,
          .drive = 0.45,
          .gain = 0.8};
}

// Drive 0.7 is the highest in this file. It shares squareLead's pulse width and PWM depth, with a
// faster PWM rate.
Patch growlBass() {
  return {.osc = Osc::Square,
          .osc2 = Osc::Saw,
          .osc2Level = 0.7,
          .osc2Cents = 9,
          .subLevel = 0.3,
          .pulseWidth = 0.35,
          .pwmDepth = 0.12,
          .pwmHz = 0.7,
          .amp = {0.002, 0.2, 0.6, 0.05},
          .cutoff = 520,
          .resonance = 0.35,
          .filterEnv = 2,
          .filterDecay = 0.09,
          .keyTrack = 0.5,
          .drive = 0.7,
          .gain = 0.75};
}

// Six unison voices, the most of any patch here, spread over 24 cents.
Patch strings() {
  return {.osc = Osc::Saw,
          .unison = 6,
          .spreadCents = 24,
          .amp = {0.45, 1.0, 0.85, 1.0},
          .cutoff = 1900,
          .resonance = 0.1,
          .keyTrack = 0.3,
          .vibratoCents = 6,
          .vibratoHz = 4.5,
          .gain = 0.55};
}

// Its first and fourth amp values, 0.7 and 1.4, are the largest in those positions among the
// non-FM patches.
Patch glass() {
  return {.osc = Osc::Triangle,
          .unison = 4,
          .spreadCents = 14,
          .osc2 = Osc::Sine,
          .osc2Level = 0.35,
          .osc2Semitones = 12,
          .amp = {0.7, 1.0, 0.9, 1.4},
          .cutoff = 3500,
          .gain = 0.6};
}

// The only pad with noise mixed in. Its vibrato starts after 0.1 s.
Patch choir() {
  return {.osc = Osc::Saw,
          .unison = 4,
          .spreadCents = 18,
          .noiseLevel = 0.05,
          .amp = {0.35, 1.0, 0.9, 0.9},
          .cutoff = 1100,
          .resonance = 0.45,
          .keyTrack = 0.4,
          .vibratoCents = 9,
          .vibratoHz = 5,
          .vibratoDelay = 0.1,
          .gain = 0.55};
}

// Thickens with a second saw detuned by 8 cents rather than with unison voices.
Patch sawLead() {
  return {.osc = Osc::Saw,
          .osc2 = Osc::Saw,
          .osc2Level = 0.8,
          .osc2Cents = 8,
          .amp = {0.008, 0.3, 0.8, 0.18},
          .cutoff = 2600,
          .resonance = 0.2,
          .filterEnv = 1,
          .filterDecay = 0.25,
          .keyTrack = 0.6,
          .vibratoCents = 18,
          .vibratoHz = 5.5,
          .vibratoDelay = 0.3,
          .glide = 0.04,
          .gain = 0.55};
}

Patch squareLead() {
  return {.osc = Osc::Square,
          .pulseWidth = 0.35,
          .pwmDepth = 0.12,
          .pwmHz = 0.5,
          .amp = {0.005, 0.25, 0.75, 0.15},
          .cutoff = 3800,
          .keyTrack = 0.5,
          .vibratoCents = 15,
          .vibratoHz = 5.5,
          .glide = 0.03,
          .gain = 0.5};
}

// Sets no cutoff, so it keeps Patch's default filter.
Patch softLead() {
  return {.osc = Osc::Triangle,
          .osc2 = Osc::Sine,
          .osc2Level = 0.3,
          .osc2Semitones = 12,
          .noiseLevel = 0.03,
          .amp = {0.03, 0.3, 0.8, 0.3},
          .vibratoCents = 25,
          .vibratoHz = 5,
          .vibratoDelay = 0.25,
          .glide = 0.05,
          .gain = 0.9};
}

// The narrowest pulse width here (0.18) and the widest vibrato (30 cents).
Patch reedLead() {
  return {.osc = Osc::Square,
          .pulseWidth = 0.18,
          .amp = {0.02, 0.2, 0.85, 0.12},
          .cutoff = 2400,
          .resonance = 0.3,
          .keyTrack = 0.7,
          .vibratoCents = 30,
          .vibratoHz = 6,
          .vibratoDelay = 0.15,
          .glide = 0.06,
          .gain = 0.5};
}

Patch brass() {
  return {.osc = Osc::Saw,
          .unison = 3,
          .spreadCents = 10,
          .amp = {0.04, 0.4, 0.8, 0.2},
          .cutoff = 850,
          .resonance = 0.1,
          .filterEnv = 1.8,
          .filterDecay = 0.3,
          .keyTrack = 0.6,
          .vibratoCents = 8,
          .vibratoHz = 5,
          .vibratoDelay = 0.35,
          .gain = 0.6};
}

// One of three FM patches with bell and marimba. Its ratio of 3.5 is the only one that is not a
// whole number.
Patch bell() {
  return {.osc = Osc::Sine,
          .fmRatio = 3.5,
          .fmIndex = 2.4,
          .fmDecay = 0.35,
          .amp = {0.001, 1.4, 0.0, 1.0},
          .gain = 0.7};
}

Patch electricPiano() {
  return {.osc = Osc::Sine,
          .fmRatio = 1,
          .fmIndex = 1.6,
          .fmDecay = 0.3,
          .amp = {0.002, 1.6, 0.25, 0.35},
          .gain = 0.7};
}

// fmDecay 0.04 is the shortest FM decay here. The third amp value is 0, as in bell and pluck.
Patch marimba() {
  return {.osc = Osc::Sine,
          .fmRatio = 4,
          .fmIndex = 1.3,
          .fmDecay = 0.04,
          .amp = {0.001, 0.45, 0.0, 0.3},
          .gain = 0.9};
}

Patch pluck() {
  return {.osc = Osc::Saw,
          .osc2 = Osc::Square,
          .osc2Level = 0.4,
          .osc2Semitones = 12,
          .amp = {0.001, 0.3, 0.0, 0.15},
          .cutoff = 700,
          .resonance = 0.25,
          .filterEnv = 3,
          .filterDecay = 0.09,
          .keyTrack = 0.6,
          .gain = 0.6};
}

// vibratoDelay is set to 0.0 explicitly, so vibrato starts with the note.
Patch organ() {
  return {.osc = Osc::Sine,
          .osc2 = Osc::Sine,
          .osc2Level = 0.5,
          .osc2Semitones = 12,
          .subLevel = 0.4,
          .amp = {0.012, 0.1, 1.0, 0.08},
          .vibratoCents = 8,
          .vibratoHz = 6.5,
          .vibratoDelay = 0.0,
          .drive = 0.2,
          .gain = 0.65};
}

}  // namespace vantrix::content::patches
