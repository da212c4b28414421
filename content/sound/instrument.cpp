/*
 * Adds synthesized notes and drum hits into float sample buffers. playNote builds a note from
 * unison oscillators (or a two-sine FM pair), an optional second oscillator, a sub sine and noise.
 * It runs each side through a low-pass filter and soft saturation, then scales it by a per-sample
 * amplitude envelope. Pitch, pulse width, FM depth and filter cutoff are recomputed only every
 * kControlStep samples. playHit picks one recipe per Drum kind, shaped by three exponential falls
 * whose times come from shapeOf, with noise coloured by a filter that tuneHitFilter sets once.
 * Both functions grow the output vectors to fit and add into them, so many events can be mixed
 * into one buffer.
 */
#include "instrument.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "audio.h"
#include "fast_math.h"
#include "filters.h"

namespace vantrix::content {
namespace {

constexpr double kTau = 2 * std::numbers::pi;
// Pitch, filter and vibrato move at this many samples per step: smooth to the ear, cheap to run.
constexpr int kControlStep = 16;

// Band-limited step correction: takes the edges of saws and squares off without oversampling.
double blep(double phase, double increment) {
  // Corrects the sample just after a wrap (phase below one increment) and the one just before it
  // (phase within one increment of 1). Elsewhere it returns 0. With increment 0.01 and phase
  // 0.005, t is 0.5 and the result is -0.25; the saw subtracts it, lifting -0.99 to -0.74.
  if (phase < increment) {
    const double t = phase / increment;
    return t + t - t * t - 1;
  }
  if (phase > 1 - increment) {
    const double t = (phase - 1) / increment;
    return t * t + t + t + 1;
  }
  return 0;
}

double wave(Osc osc, double phase, double increment, double width, Chance& chance) {
  switch (osc) {
    case Osc::Saw:
      return 2 * phase - 1 - blep(phase, increment);
    case Osc::Square: {
      // The square's falling edge sits at phase = width, so a second correction, taken at the
      // phase shifted by width, is subtracted.
      double shifted = phase - width;
      if (shifted < 0) shifted += 1;
      return (phase < width ? 1.0 : -1.0) + blep(phase, increment) - blep(shifted, increment);
    }
    case Osc::Triangle:
      return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    case Osc::Sine:
      return sineOfTurns(phase);
    case Osc::Noise:
      // Noise ignores phase and width; it only draws from the note's Chance.
      return chance.bipolar();
  }
  return 0;
}

// The amplitude envelope, stepped one sample at a time.
class EnvelopeRun {
 public:
  // Attack adds a fixed step, reaching 1 after attack*rate samples; an attack of 0 gets there on
  // the first sample. Decay and release are per-sample factors. exp(-3) leaves about 5% of the
  // distance after `decay` seconds, and exp(-4.6) about 1% after `release`. Times under 1 ms are
  // raised to 1 ms so the division stays finite.
  EnvelopeRun(const Envelope& e, int rate, double noteSeconds)
      : e_(e),
        attackStep_(e.attack > 0 ? 1.0 / (e.attack * rate) : 1.0),
        decayFactor_(std::exp(-3.0 / (std::max(e.decay, 0.001) * rate))),
        releaseFactor_(std::exp(-4.6 / (std::max(e.release, 0.001) * rate))),
        releaseAt_(static_cast<long>(noteSeconds * rate)) {}

  double next() {
    // From the release sample on, the level only falls from wherever it was, even in the middle of
    // the attack.
    if (n_++ >= releaseAt_) return level_ *= releaseFactor_;
    if (attacking_) {
      level_ += attackStep_;
      if (level_ >= 1) {
        level_ = 1;
        attacking_ = false;
      }
      return level_;
    }
    // Each sample the gap between level and sustain shrinks by decayFactor.
    return level_ = e_.sustain + (level_ - e_.sustain) * decayFactor_;
  }

 private:
  Envelope e_;
  double attackStep_;
  double decayFactor_;
  double releaseFactor_;
  long releaseAt_;
  long n_ = 0;
  bool attacking_ = true;
  double level_ = 0;
};

struct Oscillators {
  std::vector<double> phases;
  std::vector<double> ratios;  // unison detune as pitch factors
  double phase2 = 0;
  double sub = 0;
  double modulator = 0;
};

Oscillators startOscillators(const Patch& p, Chance& chance) {
  Oscillators o;
  const int count = std::max(1, p.unison);
  for (int i = 0; i < count; ++i) {
    // Detune spreads evenly from -spread/2 to +spread/2 cents: three voices at 20 cents get -10, 0
    // and +10.
    const double spread = count == 1 ? 0 : p.spreadCents * (static_cast<double>(i) / (count - 1) - 0.5);
    o.ratios.push_back(std::exp2(spread / 1200));
    // Unison voices start at scattered phases (a plain voice starts at zero, so a note begins cleanly).
    o.phases.push_back(count == 1 ? 0.0 : chance.unit());
  }
  return o;
}

// Wraps with floor, so even a step of more than one turn lands back in 0..1.
double advance(double& phase, double increment) {
  phase += increment;
  if (phase >= 1) phase -= std::floor(phase);
  return phase;
}

}  // namespace

void playNote(const Patch& p, const Note& note, int rate, std::vector<float>& left,
              std::vector<float>* right) {
  const auto first = static_cast<std::size_t>(std::lround(note.start * rate));
  // The note runs its length plus 1.5 release times, by which the release has left about 0.1%
  // (exp(-6.9)).
  const auto length = static_cast<std::size_t>((note.length + p.amp.release * 1.5) * rate);
  // Only unison patches without FM split across the sides. Otherwise, when right is given, each
  // sample is copied into both outputs.
  const bool wide = right != nullptr && p.unison > 1 && p.fmIndex <= 0;
  for (std::vector<float>* out : {&left, right}) {
    if (out != nullptr && out->size() < first + length) out->resize(first + length, 0.0f);
  }
  // Seeding from the start sample makes a note's phase scatter and noise repeat between renders.
  Chance chance(static_cast<std::uint32_t>(first * 7 + 17));
  Oscillators o = startOscillators(p, chance);
  EnvelopeRun envelope(p.amp, rate, note.length);
  std::array<StateVariableFilter, 2> filters;
  const double voicesPerSide =
      wide ? static_cast<double>(o.phases.size()) / 2 : static_cast<double>(o.phases.size());
  // Dividing by the square root of the voices summed on one side keeps loudness steady: four
  // unison voices played wide (two per side) are scaled by 1/sqrt(2).
  const double level = note.velocity * p.gain / std::sqrt(voicesPerSide);
  const double driveGain = 1 + p.drive * 4;
  // Brings a full-scale input back to about 1 after saturation: drive 0.25 gives gain 2 and
  // saturate(2) = 62/63 ≈ 0.984, so the norm is about 1.016. Any drive from 0.5 up gives a norm of
  // 1.
  const double driveNorm = 1 / saturate(driveGain);
  // The glide starts log2(fromHz/hz) octaves away and shrinks to about 5% of that after `glide`
  // seconds.
  const double glideStart = note.fromHz > 0 ? std::log2(note.fromHz / note.hz) : 0;
  double hz = note.hz;
  double width = p.pulseWidth;
  double fmIndex = p.fmIndex;
  const double osc2Ratio = std::exp2(p.osc2Semitones / 12 + p.osc2Cents / 1200);

  for (std::size_t n = 0; n < length; ++n) {
    if (n % kControlStep == 0) {
      const double t = static_cast<double>(n) / rate;
      double octaves = 0;
      if (glideStart != 0 && p.glide > 0) octaves += glideStart * std::exp(-3 * t / p.glide);
      if (p.pitchDrop != 0) octaves += p.pitchDrop / 12 * std::exp(-t / p.pitchDropTime);
      if (p.vibratoCents != 0 && t > p.vibratoDelay) {
        // Vibrato fades in over 0.3 s after its delay.
        const double fadeIn = std::min(1.0, (t - p.vibratoDelay) / 0.3);
        octaves += fadeIn * p.vibratoCents / 1200 * std::sin(kTau * p.vibratoHz * (t - p.vibratoDelay));
      }
      hz = note.hz * std::exp2(octaves);
      if (p.pwmDepth != 0)
        width = std::clamp(p.pulseWidth + p.pwmDepth * std::sin(kTau * p.pwmHz * t), 0.05, 0.95);
      // The FM index eases from full strength towards a fifth of it.
      if (p.fmDecay > 0) fmIndex = p.fmIndex * (0.2 + 0.8 * std::exp(-t / p.fmDecay));
      if (p.cutoff > 0) {
        // With keyTrack 1, a note an octave above 261.63 Hz doubles the cutoff. The filter
        // envelope then adds octaves, more at higher velocity, that die away over filterDecay.
        const double keyed = p.cutoff * std::pow(note.hz / 261.63, p.keyTrack);
        const double opened = p.filterEnv * (0.5 + 0.5 * note.velocity) * std::exp(-t / p.filterDecay);
        for (StateVariableFilter& filter : filters) filter.tune(keyed * std::exp2(opened), p.resonance, rate);
      }
    }
    const double increment = hz / rate;
    // The unison voices alternate between the sides of a wide note; everything else sits in the middle.
    std::array<double, 2> side{};
    // The FM path uses only the first phase as its carrier, ignores unison and `osc`, and always
    // writes to side 0.
    if (p.fmIndex > 0) {
      const double modulation = sineOfTurns(advance(o.modulator, increment * p.fmRatio));
      side[0] = sineOfTurns(advance(o.phases[0], increment) + fmIndex / kTau * modulation);
    } else {
      for (std::size_t v = 0; v < o.phases.size(); ++v) {
        const double step = increment * o.ratios[v];
        // When wide, even voices go left and odd voices right.
        side[wide ? v % 2 : 0] += wave(p.osc, advance(o.phases[v], step), step, width, chance);
      }
    }
    double centre = 0;
    if (p.osc2Level > 0) {
      const double step = increment * osc2Ratio;
      centre += p.osc2Level * wave(p.osc2, advance(o.phase2, step), step, width, chance);
    }
    // Half the increment sounds an octave below the note.
    if (p.subLevel > 0) centre += p.subLevel * sineOfTurns(advance(o.sub, increment / 2));
    if (p.noiseLevel > 0) centre += p.noiseLevel * chance.bipolar();
    const double gain = envelope.next() * level;
    // Each side has its own filter, so the two channels keep separate filter state.
    for (std::size_t k = 0; k < (wide ? 2u : 1u); ++k) {
      double sample = side[k] + centre;
      if (p.cutoff > 0) sample = filters[k].process(sample).low;
      if (p.drive > 0) sample = saturate(sample * driveGain) * driveNorm;
      const auto value = static_cast<float>(sample * gain);
      (k == 0 ? left : *right)[first + n] += value;
      if (!wide && right != nullptr) (*right)[first + n] += value;
    }
  }
}

namespace {

// The six detuned squares that make cymbals ring like metal rather than hiss like noise.
double metal(std::array<double, 6>& phases, double tune, int rate) {
  // The six frequencies are all scaled by 1.7 and tune; dividing the sum by 6 keeps it within ±1.
  static constexpr std::array<double, 6> kHz = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
  double sum = 0;
  for (std::size_t i = 0; i < phases.size(); ++i) {
    sum += advance(phases[i], kHz[i] * 1.7 * tune / rate) < 0.5 ? 1.0 : -1.0;
  }
  return sum / 6;
}

// Hit length per kind, scaled by decay. A Kick at decay 1 lasts 0.5 s, about three of its 0.16 s
// body fall times, so the body is near 4% when it is cut off.
double hitSeconds(const DrumSound& d) {
  switch (d.kind) {
    case Drum::Kick:
      return 0.5 * d.decay;
    case Drum::Snare:
      return 0.4 * d.decay;
    case Drum::Clap:
      return 0.35 * d.decay;
    case Drum::ClosedHat:
      return 0.12 * d.decay;
    case Drum::OpenHat:
      return 0.6 * d.decay;
    case Drum::Crash:
      return 2.5 * d.decay;
    case Drum::Tom:
      return 0.7 * d.decay;
    case Drum::Rim:
      return 0.06 * d.decay;
    case Drum::Shaker:
      return 0.15 * d.decay;
    case Drum::Anvil:
      return 1.2 * d.decay;
    case Drum::Zap:
      return 0.25 * d.decay;
    case Drum::Steam:
      return 0.7 * d.decay;
    case Drum::Thunder:
      return 3.0 * d.decay;
    case Drum::Gong:
      return 3.5 * d.decay;
  }
  return 0.5;
}

// Each hit is made of up to three exponential falls, in seconds: its pitch (or its FM brightness), its
// body and its attack click.
struct HitShape {
  double pitch = 1;
  double body = 1;
  double click = 0.003;
};

// Kinds given two values keep the default 3 ms click. A pitch time of 1 goes only to kinds whose
// recipe never reads the fall.
HitShape shapeOf(const DrumSound& d) {
  const double k = d.decay;
  switch (d.kind) {
    case Drum::Kick:
      return {0.028, 0.16 * k, 0.0025};
    case Drum::Snare:
      return {0.045, 0.09 * k};
    case Drum::Clap:
      return {1, 0.09 * k, 0.004};
    case Drum::ClosedHat:
      return {1, 0.03 * k};
    case Drum::OpenHat:
      return {1, 0.16 * k};
    case Drum::Crash:
      return {1, 0.75 * k};
    case Drum::Tom:
      return {0.06, 0.18 * k, 0.01};
    case Drum::Rim:
      return {1, 0.01 * k};
    case Drum::Shaker:
      return {1, 0.04 * k};
    case Drum::Anvil:
      return {0.15, 0.28 * k, 0.003};
    case Drum::Zap:
      return {0.018, 0.06 * k};
    case Drum::Steam:
      return {1, 0.18 * k};
    case Drum::Thunder:
      return {1, 0.7 * k};
    case Drum::Gong:
      return {0.8, 0.9 * k};
  }
  return {};
}

// Kick, Tom, Anvil, Zap and Gong leave the filter untuned, and their recipes never call it.
void tuneHitFilter(const DrumSound& d, StateVariableFilter& filter, int rate) {
  switch (d.kind) {
    case Drum::ClosedHat:
    case Drum::OpenHat:
      filter.tune(7000 * d.tone, 0.2, rate);
      break;
    case Drum::Crash:
      filter.tune(4500 * d.tone, 0.1, rate);
      break;
    case Drum::Snare:
      filter.tune(1500, 0.1, rate);
      break;
    case Drum::Clap:
      filter.tune(1100 * d.tune, 0.5, rate);
      break;
    case Drum::Rim:
      filter.tune(1700 * d.tune, 0.7, rate);
      break;
    case Drum::Shaker:
      filter.tune(6500, 0.2, rate);
      break;
    case Drum::Steam:
      filter.tune(3200 * d.tune, 0.4, rate);
      break;
    case Drum::Thunder:
      filter.tune(350 * d.tune, 0.2, rate);
      break;
    default:
      break;
  }
}

}  // namespace

void playHit(const DrumSound& d, double start, double velocity, std::uint32_t seed, int rate,
             std::vector<float>& out) {
  const auto first = static_cast<std::size_t>(std::lround(start * rate));
  const auto length = static_cast<std::size_t>(hitSeconds(d) * rate);
  if (out.size() < first + length) out.resize(first + length, 0.0f);
  Chance chance(seed);
  StateVariableFilter filter;
  tuneHitFilter(d, filter, rate);
  const HitShape shape = shapeOf(d);
  // Each Fall starts at 1 and is stepped exactly once per sample, keeping all three in line with
  // n.
  Fall pitchFall(shape.pitch, rate), bodyFall(shape.body, rate), clickFall(shape.click, rate);
  std::array<double, 6> metalPhases{};
  double phase = 0;
  double modulator = 0;
  const double tune = d.tune;
  for (std::size_t n = 0; n < length; ++n) {
    const double t = static_cast<double>(n) / rate;
    const double fall = pitchFall.next();
    const double body = bodyFall.next();
    const double click = clickFall.next();
    double s = 0;
    switch (d.kind) {
      case Drum::Kick: {
        // The pitch sweeps from tune*198 Hz towards tune*48 Hz as the fall dies; saturation then
        // rounds off the peaks.
        const double hz = tune * (48 + 150 * fall);
        s = sineOfTurns(advance(phase, hz / rate)) * body + 0.35 * d.tone * chance.bipolar() * click;
        s = saturate(1.6 * s);
        break;
      }
      case Drum::Snare: {
        const double tone = sineOfTurns(advance(phase, 185 * tune / rate)) +
                            0.6 * sineOfTurns(advance(modulator, 330 * tune / rate));
        s = 0.5 * tone * fall + 0.9 * d.tone * filter.process(chance.bipolar()).high * body;
        break;
      }
      case Drum::Clap: {
        // Three quick claps, then the room.
        double burst = 0;
        for (double at : {0.0, 0.011, 0.022}) {
          // Bursts start at 0, 11 and 22 ms, each decaying with a 4 ms time constant; the room
          // tail joins after 30 ms.
          if (t >= at) burst += std::exp(-(t - at) / 0.004);
        }
        const double tail = t > 0.03 ? body * 1.4 : 0;
        s = 2.2 * filter.process(chance.bipolar()).band * (burst + 0.8 * tail);
        break;
      }
      case Drum::ClosedHat:
      case Drum::OpenHat:
      case Drum::Crash: {
        const double raw = 0.7 * metal(metalPhases, tune, rate) + 0.5 * chance.bipolar();
        // Only the crash fades in, over 4 ms.
        const double attack = d.kind == Drum::Crash ? std::min(1.0, t / 0.004) : 1.0;
        s = filter.process(raw).high * body * attack;
        break;
      }
      case Drum::Tom: {
        const double hz = tune * 110 * (1 + 0.5 * fall);
        s = sineOfTurns(advance(phase, hz / rate)) * body + 0.15 * chance.bipolar() * click;
        break;
      }
      case Drum::Rim:
        s = 1.5 *
            filter.process(chance.bipolar() * 0.6 + sineOfTurns(advance(phase, 1700 * tune / rate))).band *
            body;
        break;
      case Drum::Shaker:
        s = filter.process(chance.bipolar()).high * std::min(1.0, t / 0.012) * body;
        break;
      case Drum::Anvil: {
        const double m = sineOfTurns(advance(modulator, 880 * tune * 1.414 / rate));
        // Anvil and Gong are two-sine FM: the fall shrinks the modulation depth, and dividing by
        // kTau turns radians into the turns that sineOfTurns takes.
        s = sineOfTurns(advance(phase, 880 * tune / rate) + 3.0 * fall / kTau * m) * body +
            0.3 * chance.bipolar() * click;
        break;
      }
      case Drum::Zap:
        s = sineOfTurns(advance(phase, tune * (180 + 1800 * fall) / rate)) * body;
        break;
      case Drum::Steam:
        s = filter.process(chance.bipolar()).band * 1.5 * std::min(1.0, t / 0.03) * body;
        break;
      case Drum::Thunder:
        s = 2.5 * filter.process(chance.bipolar()).low * std::min(1.0, t / 0.15) * body;
        break;
      case Drum::Gong: {
        const double m = sineOfTurns(advance(modulator, 150 * tune * 1.41 / rate));
        s = sineOfTurns(advance(phase, 150 * tune / rate) + 2.2 * fall / kTau * m) * std::min(1.0, t / 0.01) *
            body;
        break;
      }
    }
    // Velocity scales the whole hit, which is added to what the buffer already holds.
    out[first + n] += static_cast<float>(s * velocity);
  }
}

}  // namespace vantrix::content
