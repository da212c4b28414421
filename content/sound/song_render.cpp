#include <algorithm>
#include <cmath>
#include <numbers>

#include "filters.h"
#include "song.h"
#include "studio_effects.h"

namespace vantrix::content {
namespace {

constexpr int kRate = kSampleRate;
constexpr double kRingOutSeconds = 3.0;  // how long a one-shot may ring after its last step
constexpr double kPrimeSeconds = 6.0;    // enough of a loop's end to fill the room and the echo
constexpr double kLimiterKnee = 0.6;     // the master bends peaks above this smoothly under full scale

using Step = Song::Step;

// The mix before the room and the echo: dry left and right, and what each part sends to them.
struct Buses {
  std::vector<float> left, right, reverb, echo;

  void grow(std::size_t frames) {
    for (auto* bus : {&left, &right, &reverb, &echo}) {
      if (bus->size() < frames) bus->resize(frames, 0.0f);
    }
  }
};

class Timeline {
 public:
  Timeline(const Song& song) : step_(song.stepSeconds()), swing_(song.swing) {}
  double at(int step) const { return step * step_ + (step % 2 == 1 ? swing_ * step_ : 0); }

 private:
  double step_;
  double swing_;
};

// A part's steps over the whole song, in form order; rests where it has no pattern.
std::vector<Step> stepsOf(const Song& song, const Song::Part& part) {
  std::vector<Step> all;
  for (char id : song.formOrder()) {
    const auto pattern = part.patterns.find(id);
    if (pattern != part.patterns.end()) {
      all.insert(all.end(), pattern->second.begin(), pattern->second.end());
    } else {
      all.resize(all.size() + static_cast<std::size_t>(song.sectionOf(id).bars * 16));
    }
  }
  return all;
}

double hertz(int midi) { return 440.0 * std::exp2((midi - 69) / 12.0); }

void renderInstrument(const Song::Part& part, const std::vector<Step>& steps, const Timeline& time,
                      std::vector<float>& left, std::vector<float>* right) {
  const int count = static_cast<int>(steps.size());
  double previousHz = 0;
  for (int s = 0; s < count; ++s) {
    const Step& step = steps[static_cast<std::size_t>(s)];
    if (step.kind != Step::Kind::Strike) {
      if (step.kind == Step::Kind::Rest) previousHz = 0;
      continue;
    }
    int end = s + 1;
    while (end < count && steps[static_cast<std::size_t>(end)].kind == Step::Kind::Hold) ++end;
    const double length = time.at(end) - time.at(s);
    const bool slides = part.patch.glide > 0 && step.midi.size() == 1;
    for (int midi : step.midi) {
      const Note note{time.at(s), length, hertz(midi), step.velocity, slides ? previousHz : 0};
      playNote(part.patch, note, kRate, left, right);
    }
    previousHz = step.midi.size() == 1 ? hertz(step.midi.front()) : 0;
    // A note followed straight by another is tied for the glide; a rest after it breaks the tie.
    if (end < count && steps[static_cast<std::size_t>(end)].kind == Step::Kind::Rest) previousHz = 0;
  }
}

void renderDrum(const Song::Part& part, const std::vector<Step>& steps, const Timeline& time,
                std::uint32_t seed, std::vector<float>& out) {
  for (std::size_t s = 0; s < steps.size(); ++s) {
    if (steps[s].kind != Step::Kind::Strike) continue;
    playHit(part.sound, time.at(static_cast<int>(s)), steps[s].velocity,
            seed * 7919u + static_cast<std::uint32_t>(s), kRate, out);
  }
}

// How far the ducked parts dip at each moment of the loop: straight down at a kick, back over 120 ms.
std::vector<float> duckCurve(const Song& song, const Timeline& time, std::size_t loopFrames) {
  std::vector<float> curve(loopFrames, 0.0f);
  const auto order = song.partOrder();
  if (std::find(order.begin(), order.end(), "kick") == order.end()) return curve;
  const std::vector<Step> kicks = stepsOf(song, song.part("kick"));
  for (std::size_t s = 0; s < kicks.size(); ++s) {
    if (kicks[s].kind != Step::Kind::Strike) continue;
    const auto from = static_cast<std::size_t>(std::lround(time.at(static_cast<int>(s)) * kRate));
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.5 * kRate); ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double depth = std::min(1.0, t / 0.004) * std::exp(-t / 0.12);
      float& at = curve[(from + i) % loopFrames];
      at = std::max(at, static_cast<float>(depth));
    }
  }
  return curve;
}

void mixPart(const Song::Part& part, std::vector<float>& a, std::vector<float>* b,
             const std::vector<float>& duck, Buses& buses) {
  const PartMix& m = part.mix;
  if (m.duck > 0 && !duck.empty()) {
    for (auto* buffer : {&a, b}) {
      if (buffer == nullptr) continue;
      for (std::size_t i = 0, at = 0; i < buffer->size(); ++i, at = at + 1 == duck.size() ? 0 : at + 1) {
        (*buffer)[i] *= static_cast<float>(1 - m.duck * duck[at]);
      }
    }
  }
  const std::size_t frames = std::max(a.size(), b != nullptr ? b->size() : 0);
  buses.grow(frames);
  if (b != nullptr) b->resize(frames, 0.0f);
  a.resize(frames, 0.0f);
  const double angle = (std::clamp(m.pan, -1.0, 1.0) + 1) * std::numbers::pi / 4;
  const double toLeft = std::cos(angle) * std::numbers::sqrt2 * m.gain;
  const double toRight = std::sin(angle) * std::numbers::sqrt2 * m.gain;
  for (std::size_t i = 0; i < frames; ++i) {
    const double left = a[i];
    const double right = b != nullptr ? (*b)[i] : a[i];
    buses.left[i] += static_cast<float>(left * toLeft);
    buses.right[i] += static_cast<float>(right * toRight);
    const double mono = 0.5 * (left + right) * m.gain;
    buses.reverb[i] += static_cast<float>(mono * m.reverb);
    buses.echo[i] += static_cast<float>(mono * m.echo);
  }
}

// A loop's tails belong to its start: whatever rings past the end is laid over the beginning.
void fold(Buses& buses, std::size_t loopFrames) {
  for (auto* bus : {&buses.left, &buses.right, &buses.reverb, &buses.echo}) {
    bus->resize(std::max(bus->size(), loopFrames), 0.0f);
    for (std::size_t i = loopFrames; i < bus->size(); ++i) (*bus)[i % loopFrames] += (*bus)[i];
    bus->resize(loopFrames);
  }
}

// The room, the echo and the high-pass that keeps DC out, run over the mix. A loop first runs its own
// last seconds through them, so its start hears the room its end leaves behind.
Audio finishMix(const Song& song, Buses& buses) {
  Reverb reverb(song.reverbRoom, song.reverbDamp, kRate);
  Echo echo(song.echoSteps * song.stepSeconds(), song.echoFeedback, kRate);
  OnePole dcLeft, dcRight;
  dcLeft.tune(18, kRate);
  dcRight.tune(18, kRate);
  const std::size_t frames = buses.left.size();
  const auto run = [&](std::size_t i) {
    const auto [roomLeft, roomRight] = reverb.process(buses.reverb[i]);
    const auto [echoLeft, echoRight] = echo.process(buses.echo[i]);
    return std::pair{dcLeft.high(buses.left[i] + roomLeft + echoLeft),
                     dcRight.high(buses.right[i] + roomRight + echoRight)};
  };
  if (song.loops) {
    const std::size_t prime = std::min(frames, static_cast<std::size_t>(kPrimeSeconds * kRate));
    for (std::size_t i = frames - prime; i < frames; ++i) run(i);
  }
  Audio out;
  out.channels = 2;
  out.samples.resize(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    const auto [left, right] = run(i);
    out.samples[2 * i] = static_cast<float>(left);
    out.samples[2 * i + 1] = static_cast<float>(right);
  }
  return out;
}

// Brings the song to its loudness; peaks above the knee bend smoothly instead of clipping, and the
// whole stays under the ceiling.
void master(Audio& audio, double loudnessDb) {
  const double rms = rmsOf(audio);
  if (rms <= 0) return;
  const double gain = amplitudeOf(loudnessDb) / rms;
  for (float& s : audio.samples) {
    const double v = s * gain;
    const double magnitude = std::fabs(v);
    const double bent =
        magnitude <= kLimiterKnee
            ? magnitude
            : kLimiterKnee + (1 - kLimiterKnee) * std::tanh((magnitude - kLimiterKnee) / (1 - kLimiterKnee));
    s = static_cast<float>(std::copysign(bent, v));
  }
  const double peak = peakOf(audio);
  if (peak > kMusicCeiling) {
    for (float& s : audio.samples) s = static_cast<float>(s * kMusicCeiling / peak);
  }
}

// A one-shot ends when its ring has died away, with a short fade so it stops in silence.
void trimRingOut(Audio& audio) {
  const float floor = static_cast<float>(peakOf(audio) * amplitudeOf(-60));
  std::size_t frames = audio.frames();
  while (frames > 0 && std::fabs(audio.samples[2 * frames - 1]) <= floor &&
         std::fabs(audio.samples[2 * frames - 2]) <= floor) {
    --frames;
  }
  audio.samples.resize(frames * 2);
  const std::size_t fade = std::min<std::size_t>(frames, kRate / 20);
  for (std::size_t i = 0; i < fade; ++i) {
    const auto k = static_cast<float>(i) / static_cast<float>(fade);
    audio.samples[2 * (frames - 1 - i)] *= k;
    audio.samples[2 * (frames - 1 - i) + 1] *= k;
  }
}

}  // namespace

Audio renderSong(const Song& song) {
  const Timeline time(song);
  const int steps = song.totalSteps();
  const auto loopFrames = static_cast<std::size_t>(std::lround(time.at(steps) * kRate));
  const std::vector<float> duck = duckCurve(song, time, loopFrames);
  Buses buses;
  buses.grow(loopFrames);
  std::uint32_t seed = 1;
  for (const std::string& name : song.partOrder()) {
    const Song::Part& part = song.part(name);
    const std::vector<Step> partSteps = stepsOf(song, part);
    std::vector<float> a;
    std::vector<float> b;
    if (part.isDrum) {
      renderDrum(part, partSteps, time, seed, a);
    } else {
      renderInstrument(part, partSteps, time, a, part.mix.wide ? &b : nullptr);
    }
    mixPart(part, a, part.mix.wide ? &b : nullptr, duck, buses);
    ++seed;
  }
  if (song.loops) {
    fold(buses, loopFrames);
  } else {
    buses.grow(loopFrames + static_cast<std::size_t>(kRingOutSeconds * kRate));
  }
  Audio audio = finishMix(song, buses);
  master(audio, song.loudnessDb);
  if (!song.loops) trimRingOut(audio);
  return audio;
}

}  // namespace vantrix::content
