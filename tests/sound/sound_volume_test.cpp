#include "sound/sound_volume.h"

#include <gtest/gtest.h>

namespace vantrix::sound {
namespace {

struct ToMixer {
  int percent;
  int setting;
  int general;
  int expected;
};

TEST(SoundVolume, PercentToMixerScalesBy127AndRoundsExactly) {
  const ToMixer cases[] = {
      {100, 100, 100, 127},  // 100 percent is 127, not 128
      {100, 50, 100, 64},    // 63.5: a real tie, to even
      {50, 100, 100, 64},
      {100, 25, 100, 32},    // 31.75
      {80, 25, 100, 25},     // 25.4
      {1, 50, 100, 1},       // 0.635
      {10, 3, 100, 0},       // 0.381
      {0, 100, 100, 0},
      {100, 100, 0, 0},
      {150, 100, 100, 128},  // past the mixer's top
      {-5, 100, 100, 0},     // a negative volume would only ask the mixer
      {100, -5, 100, 0},
      {-100, -100, 100, 0},  // two negatives do not make a loud sound
      {2000000000, 2000000000, 100, 128},
  };
  for (const ToMixer& c : cases) {
    EXPECT_EQ(VolumenMezclador(c.percent, c.setting, c.general), c.expected)
        << c.percent << "% of " << c.setting << "% of " << c.general << "%";
  }
}

TEST(SoundVolume, MixerBackToPercent) {
  const std::pair<int, int> cases[] = {{127, 100}, {128, 101}, {64, 50}, {63, 50}, {1, 1}, {0, 0}, {-1, 0}};
  for (const auto& [volume, percent] : cases) EXPECT_EQ(PorcentajeDeMezclador(volume), percent) << volume;
}

}  // namespace
}  // namespace vantrix::sound
