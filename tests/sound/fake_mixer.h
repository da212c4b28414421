#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sound/mixer.h"

namespace vantrix::sound::testing {

// What the scripted mixer did and how it stands. Tests own it; the mixer and every chunk and track
// it hands out refer to it, so it must outlive the engine.
struct MixerScript {
  // Set up by the test.
  bool initFails = false;
  bool openFails = false;
  std::string error = "no audio device";
  std::set<std::string> unloadable;  // file names (without folder) that fail to load

  // Every call that changes something, in order, e.g. "FadeInMusic b.ogg -1 500".
  std::vector<std::string> calls;
  std::vector<std::string> freed;  // file names, in the order freed
  std::array<std::string, 32> channels;         // file playing on each, "" when free
  std::map<std::string, int> chunkVolumes;      // by file name
  int musicVolume = 128;
  std::string music;  // file of the track playing, "" for none
  Mixer::Fading fading = Mixer::Fading::None;
  int fadeOutLeftMs = 0;
  bool paused = false;
  // Starts and frees made while a fade-out ran: the real mixer holds such a call until the fade ends.
  int stalls = 0;

  // Time passes: a fade-out that runs out ends the track.
  void Advance(int milliseconds);
  // The track ends by itself (it was not looped).
  void EndTrack();
  bool Called(const std::string& call) const;
  void ForgetCalls() { calls.clear(); }
};

class FakeMixer final : public Mixer {
 public:
  explicit FakeMixer(MixerScript& script) : script_(script) {}

  bool InitAudio() override;
  bool OpenDevice(const DeviceFormat& format) override;
  void CloseDevice() override;
  void AllocateChannels(int count) override;
  std::string Error() const override { return script_.error; }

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
  bool PlayingMusic() const override { return !script_.music.empty(); }
  Fading FadingMusic() const override { return script_.fading; }

 private:
  void StartMusic(Music& music, Fading fading);
  MixerScript& script_;
};

}  // namespace vantrix::sound::testing
