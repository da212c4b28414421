#pragma once

#include "sound/mixer.h"

// `SdlMixer`: the mixer seam on SDL2_mixer itself. With SDL's dummy audio driver (or no sound card
// at all) everything still runs: the device then plays into nothing, or does not open.
namespace vantrix::sound {

class SdlMixer final : public Mixer {
 public:
  SdlMixer() = default;
  ~SdlMixer() override;
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;

  bool InitAudio() override;
  bool OpenDevice(const DeviceFormat& format) override;
  void CloseDevice() override;
  void AllocateChannels(int count) override;
  std::string Error() const override;

  std::unique_ptr<Chunk> LoadChunk(const std::filesystem::path& file) override;
  std::unique_ptr<Music> LoadMusic(const std::filesystem::path& file) override;

  int PlayChannel(int channel, Chunk& chunk, int loops) override;
  void HaltChannel(int channel) override;
  int VolumeChunk(Chunk& chunk, int volume) override;
  int VolumeMusic(int volume) override;

  void PlayMusic(Music& music, int loops) override;
  void FadeInMusic(Music& music, int loops, int milliseconds) override;
  void FadeOutMusic(int milliseconds) override;
  void HaltMusic() override;
  void PauseMusic() override;
  void ResumeMusic() override;
  bool PlayingMusic() const override;
  Fading FadingMusic() const override;

 private:
  bool audioStarted_ = false;  // SDL's audio subsystem is counted: give back what we took
  bool deviceOpen_ = false;
};

}  // namespace vantrix::sound
