#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

// `Mixer`: the few SDL2_mixer calls the sound engine makes, behind one seam, so that the engine's
// queue, fade, volume and slot rules can run against a scripted mixer as well as the real one.
namespace vantrix::sound {

class Mixer {
 public:
  // A loaded sound effect or music track; destroying it frees it in the mixer.
  class Chunk {
   public:
    virtual ~Chunk() = default;
  };
  class Music {
   public:
    virtual ~Music() = default;
  };

  enum class Fading { None, Out, In };

  struct DeviceFormat {
    int frequency = 22050;
    std::uint16_t format = 0x8010;  // signed 16-bit little-endian
    int channels = 2;
    int chunkSize = 4096;
    int allowedChanges = 7;  // frequency, format and channel count may differ from what was asked
  };

  virtual ~Mixer() = default;

  // SDL's audio subsystem; false on failure (see Error()).
  virtual bool InitAudio() = 0;
  // The default device; false on failure (see Error()).
  virtual bool OpenDevice(const DeviceFormat& format) = 0;
  virtual void CloseDevice() = 0;
  virtual void AllocateChannels(int count) = 0;
  // The last error text of SDL.
  virtual std::string Error() const = 0;

  // Null when the file cannot be loaded.
  virtual std::unique_ptr<Chunk> LoadChunk(const std::filesystem::path& file) = 0;
  virtual std::unique_ptr<Music> LoadMusic(const std::filesystem::path& file) = 0;

  // `channel` -1 takes the first free one; `loops` 0 plays once, -1 forever. Returns the channel
  // used, -1 when nothing played.
  virtual int PlayChannel(int channel, Chunk& chunk, int loops) = 0;
  // -1 halts every channel.
  virtual void HaltChannel(int channel) = 0;
  // Volumes run 0 to 128; -1 only asks. Both return the volume before the call.
  virtual int VolumeChunk(Chunk& chunk, int volume) = 0;
  virtual int VolumeMusic(int volume) = 0;

  virtual void PlayMusic(Music& music, int loops) = 0;
  virtual void FadeInMusic(Music& music, int loops, int milliseconds) = 0;
  virtual void FadeOutMusic(int milliseconds) = 0;
  virtual void HaltMusic() = 0;
  virtual void PauseMusic() = 0;
  virtual void ResumeMusic() = 0;
  // True while a track plays, also while it fades out.
  virtual bool PlayingMusic() const = 0;
  virtual Fading FadingMusic() const = 0;
};

}  // namespace vantrix::sound
