/*
 * Holds the game's sound effect list as code and turns one entry into a finished sample buffer.
 * Small helpers (click, thump, blast, ring) build the voice shapes that recur, and five table
 * functions return the entries by group. soundEffects joins the groups in a fixed order, which is
 * the list order. makeEffect renders an entry's voices through renderEffect with the caller's
 * seed, trims the quiet tail, scales the result to the shared loudness target under the peak
 * ceiling and fades the last few milliseconds; it reads only the voices, while volume and channel
 * stay in the entry for the list.
 */
#include "sound_effects.h"

#include <algorithm>
#include <cmath>

namespace vantrix::content {
namespace {

using W = EffectWave;

// Sounds that cut their own last play short get fixed channels at the top of the 32: the mixer gives a
// sound without a channel the lowest free one, so these are the last it lends out.
constexpr int kMenuChannel = 31;
// CHAT and ERROR share this channel, so either one cuts the other short as well as its own earlier
// play.
constexpr int kChatChannel = 30;
// Only ColisionBarrera uses this channel, so rapid shield hits restart the sound instead of piling
// up.
constexpr int kShieldChannel = 29;

// A short click of filtered noise: the crack at the front of shots and the rattle of bones and debris.
EffectVoice click(double start, double hz, double gain, double length = 0.012) {
  // The noise shape is fixed at a half-millisecond attack and a 2 ms hold; only the decay varies,
  // 12 ms unless given, and the debris in ColumnaRota stretches it to 40 ms.
  return {.wave = W::Noise,
          .start = start,
          .gain = gain,
          .hz = hz,
          .attack = 0.0005,
          .hold = 0.002,
          .decay = length,
          .curve = 2};
}

// A thump: a low sine falling fast, what makes explosions and impacts felt.
EffectVoice thump(double start, double hz, double gain, double length) {
  // Slide, punch and curve are the same for every thump; callers choose pitch, gain and decay,
  // from 55 Hz under Explosion4 to 160 Hz under Meteo.
  return {.wave = W::Sine,
          .start = start,
          .gain = gain,
          .hz = hz,
          .slide = -2.5,
          .attack = 0.002,
          .hold = 0.02,
          .punch = 0.5,
          .decay = length,
          .curve = 1.6};
}

// An explosion's body: coarse noise whose pitch and brightness fall as it dies away.
EffectVoice blast(double start, double hz, double length, double gain = 1) {
  // The hold is 12% of the length (0.7 s gives 84 ms), so longer blasts stay at full level longer;
  // every blast shares the 6500 Hz lowpass and its negative sweep. Gain defaults to 1, and later
  // layers in a stack pass less.
  return {.wave = W::Noise,
          .start = start,
          .gain = gain,
          .hz = hz,
          .slide = -1.4,
          .attack = 0.002,
          .hold = length * 0.12,
          .punch = 0.9,
          .decay = length,
          .curve = 2.2,
          .lowpassHz = 6500,
          .lowpassSweep = -2.2};
}

// A bell-like partial: the ring of metal, glass and chimes.
EffectVoice ring(double start, double hz, double gain, double length) {
  // A ring has no slide, so its pitch stays put; stacking rings at different pitches, as CHAT and
  // ColisionBarrera do, gives a chord of partials that each decay on their own.
  return {.wave = W::Sine,
          .start = start,
          .gain = gain,
          .hz = hz,
          .attack = 0.001,
          .hold = 0.005,
          .decay = length,
          .curve = 2.5};
}

// The tables below keep one voice to a line or two, which reads better than one setting per line.
// clang-format off
std::vector<SoundEffect> menuSounds() {
  // All entries but MenuStart share kMenuChannel, so moving the cursor quickly restarts MenuMover
  // rather than layering it; MenuStart takes any free channel and is not cut by the next menu
  // sound. The Triangle voices in MenuAceptar and MenuCancelar copy their Square's jumps and hold
  // at half its frequency, so the two voices step together.
  return {
      {"MenuMover", 55, kMenuChannel,
       {{.wave = W::Square, .hz = 880, .jumps = {{0.022, 7}}, .duty = 0.25, .attack = 0.001, .hold = 0.03,
         .decay = 0.045, .lowpassHz = 6000}}},
      {"MenuAceptar", 65, kMenuChannel,
       {{.wave = W::Square, .hz = 660, .jumps = {{0.05, 5}, {0.1, 7}}, .attack = 0.001, .hold = 0.13,
         .punch = 0.3, .decay = 0.14, .lowpassHz = 5000},
        {.wave = W::Triangle, .gain = 0.6, .hz = 330, .jumps = {{0.05, 5}, {0.1, 7}}, .hold = 0.13,
         .decay = 0.14}}},
      {"MenuCancelar", 65, kMenuChannel,
       {{.wave = W::Square, .hz = 622, .slide = -1, .jumps = {{0.06, -5}}, .duty = 0.4, .attack = 0.001,
         .hold = 0.1, .decay = 0.12, .lowpassHz = 3000},
        {.wave = W::Triangle, .gain = 0.6, .hz = 311, .slide = -1, .jumps = {{0.06, -5}}, .hold = 0.1,
         .decay = 0.12}}},
      {"MenuStart", 85, -1,
       {{.wave = W::Saw, .gain = 0.5, .hz = 220, .slide = 3, .attack = 0.01, .hold = 0.25, .decay = 0.3,
         .lowpassHz = 1200, .lowpassSweep = 3},
        {.wave = W::Square, .hz = 523, .vibratoSemitones = 0.1, .vibratoHz = 6,
         .jumps = {{0.07, 4}, {0.14, 3}, {0.21, 5}, {0.28, 4}}, .duty = 0.3, .attack = 0.002, .hold = 0.34,
         .decay = 0.3, .lowpassHz = 7000},
        {.wave = W::Noise, .gain = 0.35, .hz = 3000, .attack = 0.1, .hold = 0.1, .decay = 0.3,
         .highpassHz = 1000, .highpassSweep = 2}}},
      {"Pause", 65, kMenuChannel,
       {{.wave = W::Triangle, .hz = 988, .attack = 0.002, .hold = 0.06, .decay = 0.06},
        {.wave = W::Triangle, .start = 0.09, .hz = 740, .attack = 0.002, .hold = 0.06, .decay = 0.16}}},
      {"CHAT", 60, kChatChannel,
       {ring(0, 1319, 1, 0.3), ring(0, 2638, 0.25, 0.12), ring(0.08, 1760, 0.9, 0.4),
        ring(0.08, 3520, 0.2, 0.15)}},
      {"ERROR", 65, kChatChannel,
       {{.wave = W::Square, .hz = 220, .attack = 0.002, .hold = 0.08, .decay = 0.02, .lowpassHz = 1800},
        {.wave = W::Square, .start = 0.14, .hz = 196, .attack = 0.002, .hold = 0.11, .decay = 0.05,
         .lowpassHz = 1800}}},
  };
}

// Every entry here takes any free channel except ColisionBarrera, which uses the shield channel.
std::vector<SoundEffect> pickupSounds() {
  // Vida's two voices use the same five jump times an octave apart (523 and 262 Hz); JugadorEntra
  // and JugadorSale run mirrored slides of +3.5 and -3.5 with flanger sweeps of opposite sign.
  return {
      {"CogerArma", 75, -1,
       {{.wave = W::Square, .hz = 392, .slide = 4, .repeat = 0.065, .attack = 0.002, .hold = 0.26,
         .decay = 0.1, .lowpassHz = 6000},
        {.wave = W::Triangle, .gain = 0.6, .hz = 784, .jumps = {{0.065, 4}, {0.13, 3}, {0.195, 5}},
         .hold = 0.26, .decay = 0.12}}},
      {"CogerCapsula", 65, -1,
       {{.wave = W::Square, .hz = 988, .jumps = {{0.045, 5}}, .attack = 0.001, .hold = 0.08, .punch = 0.3,
         .decay = 0.16, .lowpassHz = 7000},
        ring(0.045, 2637, 0.3, 0.15)}},
      {"Vida", 80, -1,
       {{.wave = W::Square, .hz = 523, .vibratoSemitones = 0.15, .vibratoHz = 6,
         .jumps = {{0.06, 4}, {0.12, 3}, {0.18, 5}, {0.24, 4}, {0.3, 3}}, .duty = 0.25, .attack = 0.002,
         .hold = 0.36, .decay = 0.3, .lowpassHz = 8000},
        {.wave = W::Triangle, .gain = 0.7, .hz = 262,
         .jumps = {{0.06, 4}, {0.12, 3}, {0.18, 5}, {0.24, 4}, {0.3, 3}}, .hold = 0.36, .decay = 0.3}}},
      // A ship warps in: a bright ping, then a rising whoosh.
      {"JugadorEntra", 70, -1,
       {ring(0, 1568, 0.7, 0.12),
        {.wave = W::Sine, .hz = 150, .slide = 3.5, .vibratoSemitones = 0.5, .vibratoHz = 12, .attack = 0.05,
         .hold = 0.45, .decay = 0.25},
        {.wave = W::Noise, .gain = 0.3, .hz = 4000, .attack = 0.3, .hold = 0.05, .decay = 0.3,
         .highpassHz = 1500, .highpassSweep = 1.5, .flangerMs = 1, .flangerSweep = 8}}},
      {"JugadorSale", 70, -1,
       {{.wave = W::Sine, .hz = 1400, .slide = -3.5, .vibratoSemitones = 0.5, .vibratoHz = 12,
         .attack = 0.01, .hold = 0.35, .decay = 0.35},
        {.wave = W::Noise, .gain = 0.3, .hz = 4000, .attack = 0.01, .hold = 0.1, .decay = 0.45,
         .highpassHz = 4000, .highpassSweep = -2, .flangerMs = 5, .flangerSweep = -8}}},
      {"Resucitar", 75, -1,
       {{.wave = W::Square, .hz = 262, .jumps = {{0.05, 4}, {0.1, 3}, {0.15, 5}, {0.2, 4}, {0.25, 3}, {0.3, 5}},
         .duty = 0.3, .attack = 0.002, .hold = 0.4, .decay = 0.35, .lowpassHz = 7000, .flangerMs = 2,
         .flangerSweep = 6},
        {.wave = W::Sine, .gain = 0.6, .hz = 200, .slide = 3, .attack = 0.05, .hold = 0.5, .decay = 0.25}}},
      {"ColisionBarrera", 60, kShieldChannel,
       {{.wave = W::Square, .hz = 1800, .slide = -5, .duty = 0.1, .attack = 0.001, .hold = 0.02,
         .decay = 0.12},
        ring(0, 2400, 0.5, 0.18), ring(0, 3310, 0.4, 0.14), click(0, 9000, 0.5)}},
  };
}

// Player weapons all take any free channel, so overlapping shots layer; their volumes run 45 to
// 55, and DisparoNormal's 45 is the lowest in the whole list.
std::vector<SoundEffect> playerShotSounds() {
  return {
      {"DisparoNormal", 45, -1,
       {{.wave = W::Square, .hz = 1300, .slide = -6, .attack = 0.001, .hold = 0.02, .punch = 0.5,
         .decay = 0.07, .lowpassHz = 5000},
        click(0, 8000, 0.3)}},
      {"Ripple", 55, -1,
       {{.wave = W::Sine, .hz = 760, .slide = -1.5, .vibratoSemitones = 3, .vibratoHz = 30, .attack = 0.002,
         .hold = 0.1, .decay = 0.16},
        {.wave = W::Triangle, .gain = 0.5, .hz = 1520, .slide = -1.5, .vibratoSemitones = 3,
         .vibratoHz = 30, .hold = 0.1, .decay = 0.12}}},
      {"Laser", 55, -1,
       {{.wave = W::Saw, .hz = 1800, .slide = -3, .attack = 0.001, .hold = 0.1, .decay = 0.16,
         .lowpassHz = 7000, .flangerMs = 2, .flangerSweep = 8},
        {.wave = W::Square, .gain = 0.5, .hz = 900, .slide = -3, .hold = 0.1, .decay = 0.14}}},
      {"Meteo", 55, -1,
       {{.wave = W::Noise, .hz = 1500, .slide = -1, .attack = 0.01, .hold = 0.05, .decay = 0.25,
         .lowpassHz = 3000, .lowpassSweep = -2},
        thump(0, 160, 0.8, 0.12)}},
      {"Screw", 50, -1,
       {{.wave = W::Square, .hz = 600, .slide = 1, .vibratoSemitones = 4, .vibratoHz = 40, .duty = 0.3,
         .attack = 0.002, .hold = 0.08, .decay = 0.12, .lowpassHz = 5000, .flangerMs = 1.5,
         .flangerSweep = 10}}},
      {"UpLaser", 50, -1,
       {{.wave = W::Saw, .hz = 700, .slide = 3, .attack = 0.001, .hold = 0.06, .decay = 0.12,
         .lowpassHz = 6000, .flangerMs = 1, .flangerSweep = 12}}},
  };
}

// Bigger explosions stack more layers at lower pitch and greater length: Explosion1 is one 0.2 s
// blast at 3000 Hz, while Explosion4 has three blasts and a 55 Hz thump, its longest layer lasting
// 1.4 s. Muerte adds a falling square and a second blast that starts 0.18 s in.
std::vector<SoundEffect> explosionSounds() {
  return {
      {"Muerte", 100, -1,
       {blast(0, 900, 1.2), thump(0, 110, 1, 0.6),
        {.wave = W::Square, .gain = 0.35, .hz = 880, .slide = -2.5, .attack = 0.002, .hold = 0.3,
         .decay = 0.4, .lowpassHz = 4000},
        blast(0.18, 500, 0.8, 0.6)}},
      {"Explosion1", 60, -1, {blast(0, 3000, 0.2)}},
      {"Explosion2", 70, -1, {blast(0, 1500, 0.4), thump(0, 90, 0.6, 0.2)}},
      {"Explosion3", 80, -1, {blast(0, 900, 0.7), thump(0, 70, 0.9, 0.35), blast(0.08, 2500, 0.2, 0.4)}},
      {"Explosion4", 95, -1,
       {blast(0, 600, 1.4), thump(0, 55, 1, 0.6), blast(0.15, 400, 1.1, 0.7), blast(0.05, 2200, 0.3, 0.4)}},
  };
}

// Two effects are built in loops before the table, because their voices come from lists of times
// and pitches rather than from single entries.
std::vector<SoundEffect> enemySounds() {
  // The skeleton's bones knock together in an uneven run.
  std::vector<EffectVoice> bones;
  // Each pair is a start time in seconds and the voice's hz; the uneven gaps between the times
  // give the run its loose rhythm.
  const double knocks[][2] = {{0, 5200},     {0.045, 4300}, {0.07, 6100}, {0.13, 3900}, {0.16, 5600},
                              {0.23, 4700}, {0.26, 6400},  {0.33, 4100}, {0.41, 5000}};
  for (const auto& [at, hz] : knocks) {
    // Every knock shares one short noise shape, limited to the band between the 900 Hz highpass
    // and the 4000 Hz lowpass.
    bones.push_back({.wave = W::Noise, .start = at, .hz = hz, .attack = 0.0005, .hold = 0.003,
                     .decay = 0.025, .curve = 2, .lowpassHz = 4000, .highpassHz = 900});
  }
  // A quiet saw at 110 Hz and gain 0.25, with vibrato, is added after the nine knocks and sounds
  // under them.
  bones.push_back({.wave = W::Saw, .gain = 0.25, .hz = 110, .slide = 1, .vibratoSemitones = 1,
                   .vibratoHz = 9, .attack = 0.05, .hold = 0.2, .decay = 0.2, .lowpassHz = 900});
  // A column breaks: a blast, a thud and the rattle of debris.
  std::vector<EffectVoice> crumble = {blast(0, 700, 0.7), thump(0, 100, 0.8, 0.25)};
  // Each pair is a start time and hz for the falling debris, from 0.06 s to 0.45 s after the
  // break.
  const double debris[][2] = {{0.06, 2500}, {0.11, 1800}, {0.19, 2900}, {0.24, 1500}, {0.33, 2200}, {0.45, 1700}};
  for (const auto& [at, hz] : debris) crumble.push_back(click(at, hz, 0.6, 0.04));
  return {
      {"DisparoFallado", 50, -1,
       {ring(0, 2800, 1, 0.09), ring(0, 4130, 0.6, 0.06),
        {.wave = W::Square, .gain = 0.3, .hz = 1800, .slide = 2, .attack = 0.001, .hold = 0.01,
         .decay = 0.03}}},
      {"DisparoEnemigo", 50, -1,
       {{.wave = W::Saw, .hz = 500, .slide = -2, .attack = 0.002, .hold = 0.03, .decay = 0.1,
         .lowpassHz = 3000}}},
      {"Disparo1", 80, -1,
       {{.wave = W::Saw, .hz = 220, .vibratoSemitones = 0.3, .vibratoHz = 20, .attack = 0.01, .hold = 0.35,
         .decay = 0.3, .lowpassHz = 2500, .lowpassSweep = 1, .flangerMs = 3, .flangerSweep = -6},
        {.wave = W::Saw, .gain = 0.8, .hz = 223, .attack = 0.01, .hold = 0.35, .decay = 0.3,
         .lowpassHz = 2500},
        {.wave = W::Noise, .gain = 0.3, .hz = 6000, .attack = 0.02, .hold = 0.3, .decay = 0.3,
         .highpassHz = 3000}}},
      {"Disparo2", 75, -1,
       {{.wave = W::Square, .hz = 440, .slide = -0.5, .duty = 0.2, .attack = 0.005, .hold = 0.25,
         .decay = 0.25, .lowpassHz = 4000, .flangerMs = 0.5, .flangerSweep = 12},
        {.wave = W::Noise, .gain = 0.25, .hz = 5000, .attack = 0.005, .hold = 0.2, .decay = 0.25,
         .highpassHz = 2500}}},
      {"Disparo3", 80, -1,
       {{.wave = W::Sine, .hz = 2000, .slide = -4, .attack = 0.002, .hold = 0.2, .decay = 0.35},
        {.wave = W::Saw, .gain = 0.5, .hz = 150, .vibratoSemitones = 0.5, .vibratoHz = 25, .attack = 0.01,
         .hold = 0.2, .decay = 0.35, .lowpassHz = 1800}}},
      {"RobarOption", 75, -1,
       {{.wave = W::Square, .hz = 600, .slide = -1.2, .vibratoSemitones = 2, .vibratoHz = 8,
         .attack = 0.005, .hold = 0.3, .decay = 0.2, .lowpassHz = 2000, .resonance = 0.6}}},
      {"Esqueleto", 70, -1, bones},
      {"BurbujaRota", 65, -1,
       {{.wave = W::Sine, .hz = 500, .slide = 6, .attack = 0.001, .hold = 0.01, .decay = 0.06},
        {.wave = W::Noise, .start = 0.01, .gain = 0.4, .hz = 5000, .attack = 0.001, .hold = 0.01,
         .decay = 0.08, .highpassHz = 2000}}},
      // A column comes loose with a crack and rumbles down.
      {"ColumnaCae", 80, -1,
       {click(0, 2200, 1, 0.06), thump(0, 120, 0.7, 0.1),
        {.wave = W::Noise, .hz = 300, .slide = -0.6, .attack = 0.05, .hold = 0.3, .decay = 0.5,
         .lowpassHz = 900},
        {.wave = W::Sine, .gain = 0.6, .hz = 60, .slide = -0.5, .attack = 0.05, .hold = 0.3, .decay = 0.5}}},
      {"ColumnaToque", 70, -1,
       {thump(0, 140, 1, 0.15),
        {.wave = W::Noise, .gain = 0.6, .hz = 1200, .attack = 0.001, .hold = 0.01, .decay = 0.08,
         .lowpassHz = 2000}}},
      {"ColumnaRota", 80, -1, crumble},
  };
}
// clang-format on

}  // namespace

// Joins the groups in menu, pickup, player shot, explosion and enemy order; callers get the
// effects in this order. Each group is a copy taken from the braced list, which is why its effects
// can be moved into the result.
std::vector<SoundEffect> soundEffects() {
  std::vector<SoundEffect> all;
  for (auto group : {menuSounds(), pickupSounds(), playerShotSounds(), explosionSounds(), enemySounds()}) {
    for (SoundEffect& effect : group) all.push_back(std::move(effect));
  }
  return all;
}

Audio makeEffect(const SoundEffect& effect, std::uint32_t seed) {
  // The seed goes straight to renderEffect together with the voices; volume and channel never
  // reach the samples.
  Audio audio = renderEffect(effect.voices, seed);
  // s aliases the rendered samples. The trim that follows pops trailing samples whose magnitude is
  // at or below the peak times amplitudeOf(-70), stopping at the first louder one; an all-zero
  // render has a floor of 0 and is emptied completely.
  std::vector<float>& s = audio.samples;
  // Trailing near-silence would only keep a mixer channel busy.
  const float floor = static_cast<float>(peakOf(audio) * amplitudeOf(-70));
  while (!s.empty() && std::fabs(s.back()) <= floor) s.pop_back();
  // Loudness is the RMS of the loudest 50 ms stretch, the measure the header's loudness target is
  // stated in.
  const double loudness = loudestRms(audio, 0.05);
  const double peak = peakOf(audio);
  // A silent or emptied buffer has nothing to scale and would divide by zero below, so it is
  // returned as it is.
  if (loudness <= 0 || peak <= 0) return audio;
  // The smaller of the two gains wins. With a peak of 0.5 the ceiling allows 0.89 / 0.5 = 1.78; if
  // the loudness target would need more, the peak lands at 0.89 and the file stays quieter than
  // the target.
  const double gain = std::min(amplitudeOf(kEffectLoudnessDb) / loudness, kEffectCeiling / peak);
  for (float& v : s) v = static_cast<float>(v * gain);
  // The last 3 ms fade to nothing, so a cut-off tail never clicks.
  const std::size_t fade = std::min<std::size_t>(s.size(), kSampleRate * 3 / 1000);
  // Counting from the end, sample i is multiplied by i / fade, so the very last sample becomes
  // zero and the ramp reaches full level fade samples back. If kSampleRate is 44100 the ramp is
  // 132 samples long; a shorter buffer fades over its whole length.
  for (std::size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / fade;
  return audio;
}

}  // namespace vantrix::content
