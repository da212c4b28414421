#pragma once

#include <string>
#include <vector>

#include "audio.h"
#include "effect_synth.h"

namespace vantrix::content {

// One sound of Sonidos.ini: the name the game plays it by, its list settings and its voices.
struct SoundEffect {
  std::string name;
  int volumen = 100;  // percent: the mix between effects lives here, the files are equally loud
  int canal = -1;     // a fixed mixer channel cuts the sound's previous play short; -1 any free one
  std::vector<EffectVoice> voices;
};

// Every effect the game plays, in list order.
std::vector<SoundEffect> soundEffects();

// Every effect file is this loud at its loudest 50 ms, unless its peak would pass kEffectCeiling first.
inline constexpr double kEffectLoudnessDb = -10;
inline constexpr double kEffectCeiling = 0.89;  // -1 dBFS

// Renders an effect and brings it to the common loudness, with clean edges.
Audio makeEffect(const SoundEffect& effect, std::uint32_t seed);

}  // namespace vantrix::content
