/*
 * Backs the mixer seam with SDL2_mixer. SdlChunk and SdlMusic own one native handle each and free
 * it when destroyed. Native casts a seam object back, so every Chunk or Music passed in must come
 * from this class's loaders. Two flags make the start-up calls repeatable and let the destructor
 * give back exactly what was taken; the rest passes straight through.
 */
#include "sound/sdl_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace vantrix::sound {

namespace {

class SdlChunk final : public Mixer::Chunk {
 public:
  explicit SdlChunk(Mix_Chunk* chunk) : chunk_(chunk) {}
  ~SdlChunk() override { Mix_FreeChunk(chunk_); }
  // Copying is deleted so each handle is freed once.
  SdlChunk(const SdlChunk&) = delete;
  SdlChunk& operator=(const SdlChunk&) = delete;
  Mix_Chunk* Get() const { return chunk_; }

 private:
  Mix_Chunk* chunk_;
};

class SdlMusic final : public Mixer::Music {
 public:
  explicit SdlMusic(Mix_Music* music) : music_(music) {}
  ~SdlMusic() override { Mix_FreeMusic(music_); }  // halts it first when it is the one playing
  SdlMusic(const SdlMusic&) = delete;
  SdlMusic& operator=(const SdlMusic&) = delete;
  Mix_Music* Get() const { return music_; }

 private:
  Mix_Music* music_;
};

// An unchecked downcast: the object must be one of the wrappers above.
Mix_Chunk* Native(Mixer::Chunk& chunk) { return static_cast<SdlChunk&>(chunk).Get(); }
Mix_Music* Native(Mixer::Music& music) { return static_cast<SdlMusic&>(music).Get(); }

}  // namespace

SdlMixer::~SdlMixer() {
  // The device closes before the audio subsystem it runs on is given back.
  if (deviceOpen_) Mix_CloseAudio();
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixer::InitAudio() {
  // A repeat call takes no second reference on the subsystem.
  if (audioStarted_) return true;
  // SDL_InitSubSystem returns 0 on success.
  audioStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  return audioStarted_;
}

bool SdlMixer::OpenDevice(const DeviceFormat& format) {
  if (deviceOpen_) return true;
  // A null device name opens the default device; SDL_mixer returns 0 on success and -1 on failure.
  deviceOpen_ = Mix_OpenAudioDevice(format.frequency, format.format, format.channels, format.chunkSize, nullptr,
                                    format.allowedChanges) >= 0;
  return deviceOpen_;
}

void SdlMixer::CloseDevice() {
  // SDL_mixer counts opens; a failed open took none, so a close would undo someone else's.
  if (!deviceOpen_) return;
  Mix_CloseAudio();
  deviceOpen_ = false;
}

void SdlMixer::AllocateChannels(int count) { Mix_AllocateChannels(count); }

std::string SdlMixer::Error() const { return SDL_GetError(); }

std::unique_ptr<Mixer::Chunk> SdlMixer::LoadChunk(const std::filesystem::path& file) {
  SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb");
  if (source == nullptr) return nullptr;
  // A freesrc of 1 makes SDL_mixer close the source, loaded or not.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 1);
  if (chunk == nullptr) return nullptr;
  return std::make_unique<SdlChunk>(chunk);
}

std::unique_ptr<Mixer::Music> SdlMixer::LoadMusic(const std::filesystem::path& file) {
  Mix_Music* music = Mix_LoadMUS(file.string().c_str());
  if (music == nullptr) return nullptr;
  return std::make_unique<SdlMusic>(music);
}

int SdlMixer::PlayChannel(int channel, Chunk& chunk, int loops) {
  // A tick limit of -1 plays with no time limit.
  return Mix_PlayChannelTimed(channel, Native(chunk), loops, -1);
}

void SdlMixer::HaltChannel(int channel) { Mix_HaltChannel(channel); }

int SdlMixer::VolumeChunk(Chunk& chunk, int volume) { return Mix_VolumeChunk(Native(chunk), volume); }

int SdlMixer::VolumeMusic(int volume) { return Mix_VolumeMusic(volume); }

void SdlMixer::PlayMusic(Music& music, int loops) { Mix_PlayMusic(Native(music), loops); }

void SdlMixer::FadeInMusic(Music& music, int loops, int milliseconds) {
  Mix_FadeInMusic(Native(music), loops, milliseconds);
}

void SdlMixer::FadeOutMusic(int milliseconds) { Mix_FadeOutMusic(milliseconds); }

void SdlMixer::HaltMusic() { Mix_HaltMusic(); }

void SdlMixer::PauseMusic() { Mix_PauseMusic(); }

void SdlMixer::ResumeMusic() { Mix_ResumeMusic(); }

bool SdlMixer::PlayingMusic() const { return Mix_PlayingMusic() != 0; }

Mixer::Fading SdlMixer::FadingMusic() const {
  switch (Mix_FadingMusic()) {
    case MIX_FADING_OUT:
      return Fading::Out;
    case MIX_FADING_IN:
      return Fading::In;
    // MIX_NO_FADING and anything else read as no fade.
    default:
      return Fading::None;
  }
}

}  // namespace vantrix::sound
