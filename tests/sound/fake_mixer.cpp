/*
 * Stands in for the audio mixer by writing each call and its effect into a MixerScript owned by
 * the test, which then reads calls, channels, volumes and the track state. Loaded effects and
 * tracks are FakeChunk and FakeMusic objects that carry only the file name; freeing one clears
 * what it was playing and appends its name to freed. Music state moves through StartMusic,
 * FadeOutMusic, Advance and EndTrack, and stalls counts starts or frees of the current track made
 * during a fade-out.
 */
#include "sound/fake_mixer.h"

#include <algorithm>

namespace vantrix::sound::testing {

namespace {

class FakeChunk final : public Mixer::Chunk {
 public:
  FakeChunk(MixerScript& script, std::string file) : script_(script), file_(std::move(file)) {}
  // Every channel whose file name matches is cleared, since channels store names rather than chunk
  // identities.
  ~FakeChunk() override {
    for (std::string& playing : script_.channels)
      if (playing == file_) playing.clear();
    script_.freed.push_back(file_);
  }
  const std::string& file() const { return file_; }

 private:
  MixerScript& script_;
  std::string file_;
};

class FakeMusic final : public Mixer::Music {
 public:
  FakeMusic(MixerScript& script, std::string file) : script_(script), file_(std::move(file)) {}
  ~FakeMusic() override {
    // Only freeing the track now playing changes the state; doing that during a fade-out counts a
    // stall.
    if (script_.music == file_) {
      if (script_.fading == Mixer::Fading::Out) ++script_.stalls;
      script_.music.clear();
      script_.fading = Mixer::Fading::None;
    }
    script_.freed.push_back(file_);
  }
  const std::string& file() const { return file_; }

 private:
  MixerScript& script_;
  std::string file_;
};

// The casts rely on every chunk and track given to this mixer having been made by this mixer.
const std::string& FileOf(Mixer::Chunk& chunk) { return static_cast<FakeChunk&>(chunk).file(); }
const std::string& FileOf(Mixer::Music& music) { return static_cast<FakeMusic&>(music).file(); }

}  // namespace

void MixerScript::Advance(int milliseconds) {
  // Only a fade-out counts down: after FadeOutMusic(500), Advance(300) leaves 200 and Advance(200)
  // reaches 0 and ends the track.
  if (fading != Mixer::Fading::Out) return;
  fadeOutLeftMs -= milliseconds;
  if (fadeOutLeftMs <= 0) EndTrack();
}

void MixerScript::EndTrack() {
  music.clear();
  fading = Mixer::Fading::None;
  fadeOutLeftMs = 0;
}

bool MixerScript::Called(const std::string& call) const {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

bool FakeMixer::InitAudio() {
  script_.calls.push_back("InitAudio");
  return !script_.initFails;
}

bool FakeMixer::OpenDevice(const DeviceFormat& f) {
  script_.calls.push_back("OpenDevice " + std::to_string(f.frequency) + " " + std::to_string(f.format) + " " +
                          std::to_string(f.channels) + " " + std::to_string(f.chunkSize) + " " +
                          std::to_string(f.allowedChanges));
  return !script_.openFails;
}

void FakeMixer::CloseDevice() { script_.calls.push_back("CloseDevice"); }

void FakeMixer::AllocateChannels(int count) { script_.calls.push_back("AllocateChannels " + std::to_string(count)); }

std::unique_ptr<Mixer::Chunk> FakeMixer::LoadChunk(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  script_.calls.push_back("LoadChunk " + name);
  // An unloadable name gives nullptr after the call is recorded, and gets no volume entry.
  if (script_.unloadable.count(name) != 0) return nullptr;
  // A new chunk starts at full volume, 128, replacing any earlier entry for the same file name.
  script_.chunkVolumes[name] = 128;
  return std::make_unique<FakeChunk>(script_, name);
}

std::unique_ptr<Mixer::Music> FakeMixer::LoadMusic(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  script_.calls.push_back("LoadMusic " + name);
  if (script_.unloadable.count(name) != 0) return nullptr;
  return std::make_unique<FakeMusic>(script_, name);
}

int FakeMixer::PlayChannel(int channel, Chunk& chunk, int loops) {
  // Channel -1 takes the first free slot ("" entry) of the 32, or fails with -1 when all are busy.
  if (channel < 0) {
    const auto free = std::find(script_.channels.begin(), script_.channels.end(), std::string());
    if (free == script_.channels.end()) return -1;
    channel = static_cast<int>(free - script_.channels.begin());
  }
  // An explicit channel is overwritten whatever it was playing.
  script_.channels[static_cast<std::size_t>(channel)] = FileOf(chunk);
  script_.calls.push_back("PlayChannel " + std::to_string(channel) + " " + FileOf(chunk) + " " + std::to_string(loops));
  return channel;
}

void FakeMixer::HaltChannel(int channel) {
  script_.calls.push_back("HaltChannel " + std::to_string(channel));
  // A negative channel halts all 32 at once.
  if (channel < 0) {
    script_.channels.fill({});
  } else {
    script_.channels[static_cast<std::size_t>(channel)].clear();
  }
}

int FakeMixer::VolumeChunk(Chunk& chunk, int volume) {
  int& current = script_.chunkVolumes[FileOf(chunk)];
  const int before = current;
  // A negative volume only queries; larger values are capped, e.g. 200 sets 128. The value before
  // the change is returned either way.
  if (volume >= 0) current = std::min(volume, 128);
  return before;
}

int FakeMixer::VolumeMusic(int volume) {
  const int before = script_.musicVolume;
  if (volume >= 0) script_.musicVolume = std::min(volume, 128);
  return before;
}

void FakeMixer::StartMusic(Music& music, Fading fading) {
  // Starting a track while another fades out counts a stall, then replaces it at once and
  // unpauses.
  if (script_.fading == Fading::Out) ++script_.stalls;
  script_.music = FileOf(music);
  script_.fading = fading;
  script_.paused = false;
}

void FakeMixer::PlayMusic(Music& music, int loops) {
  StartMusic(music, Fading::None);
  script_.calls.push_back("PlayMusic " + FileOf(music) + " " + std::to_string(loops));
}

void FakeMixer::FadeInMusic(Music& music, int loops, int milliseconds) {
  StartMusic(music, Fading::In);
  script_.calls.push_back("FadeInMusic " + FileOf(music) + " " + std::to_string(loops) + " " +
                          std::to_string(milliseconds));
}

void FakeMixer::FadeOutMusic(int milliseconds) {
  script_.calls.push_back("FadeOutMusic " + std::to_string(milliseconds));
  // With no track playing, only the call is recorded and the fading state stays as it was.
  if (script_.music.empty()) return;
  script_.fading = Fading::Out;
  script_.fadeOutLeftMs = milliseconds;
}

void FakeMixer::HaltMusic() {
  script_.calls.push_back("HaltMusic");
  script_.EndTrack();
}

void FakeMixer::PauseMusic() {
  script_.calls.push_back("PauseMusic");
  script_.paused = true;
}

void FakeMixer::ResumeMusic() {
  script_.calls.push_back("ResumeMusic");
  script_.paused = false;
}

}  // namespace vantrix::sound::testing
