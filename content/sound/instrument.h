#pragma once

#include <cstdint>
#include <vector>

// The music's voices: a subtractive synthesizer with an FM option, and a drum machine.
namespace vantrix::content {

enum class Osc { Saw, Square, Triangle, Sine, Noise };

// Attack rises straight; decay falls towards sustain; release falls from wherever the note let go.
// Times in seconds (decay and release to within a few percent), sustain a level 0..1.
struct Envelope {
  double attack = 0.005;
  double decay = 0.2;
  double sustain = 0.7;
  double release = 0.1;
};

struct Patch {
  Osc osc = Osc::Saw;
  int unison = 1;          // oscillators per note, spread evenly across `spreadCents`
  double spreadCents = 0;  //
  Osc osc2 = Osc::Square;  // a second oscillator, `osc2Level` loud (0: none)
  double osc2Level = 0;
  double osc2Semitones = 0;
  double osc2Cents = 0;
  double subLevel = 0;    // a sine an octave below
  double noiseLevel = 0;  // breath, hiss
  double pulseWidth = 0.5;
  double pwmDepth = 0;  // how far the pulse width swings, at pwmHz
  double pwmHz = 0;
  // With an FM index the note is a sine carrier modulated by a sine `fmRatio` times its pitch; the
  // index sinks to a fifth of itself over `fmDecay` seconds (0: stays).
  double fmRatio = 1;
  double fmIndex = 0;
  double fmDecay = 0;
  Envelope amp = {};
  // Low-pass filter: 0 = open. The envelope opens it `filterEnv` octaves at the start, closing over
  // `filterDecay`; `keyTrack` 1 moves the cutoff with the pitch.
  double cutoff = 0;
  double resonance = 0;
  double filterEnv = 0;
  double filterDecay = 0.2;
  double keyTrack = 0;
  double vibratoCents = 0;
  double vibratoHz = 5;
  double vibratoDelay = 0.25;
  double glide = 0;      // seconds to slide from the previous pitch on tied notes
  double pitchDrop = 0;  // semitones above the pitch at the start, falling over pitchDropTime
  double pitchDropTime = 0.03;
  double drive = 0;  // soft saturation 0..1
  double gain = 1;
};

struct Note {
  double start = 0;   // seconds
  double length = 0;  // seconds until release
  double hz = 440;
  double velocity = 0.8;
  double fromHz = 0;  // slide from this pitch (0: none)
};

// Adds one note into `left`, growing it as needed. With `right`, the note is wide: its unison voices
// alternate between the two sides (a patch without unison plays the same on both).
void playNote(const Patch& patch, const Note& note, int rate, std::vector<float>& left,
              std::vector<float>* right = nullptr);

enum class Drum {
  Kick,
  Snare,
  Clap,
  ClosedHat,
  OpenHat,
  Crash,
  Tom,
  Rim,
  Shaker,
  Anvil,
  Zap,
  Steam,
  Thunder,
  Gong
};

struct DrumSound {
  Drum kind = Drum::Kick;
  double tune = 1;   // pitch factor
  double decay = 1;  // length factor
  double tone = 1;   // the snare's rattle, the kick's click, the hats' brightness
};

// Adds one hit at `start` seconds into `out`; `seed` fixes its noise.
void playHit(const DrumSound& drum, double start, double velocity, std::uint32_t seed, int rate,
             std::vector<float>& out);

}  // namespace vantrix::content
