#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

// `SoundTally`: how many times each sound effect and each music track started, by upper-cased name.
// The engine counts only what the mixer really started, so a headless run (dummy audio driver) can
// tell which sounds and music a stage played.
namespace vantrix::sound {

class SoundTally {
 public:
  void AddSound(std::string_view id);
  void AddMusic(std::string_view id);
  // Names in any case.
  int Sounds(std::string_view id) const;
  int Music(std::string_view id) const;
  int TotalSounds() const;
  // "sounds: DISPARONORMAL=12 EXPLOSION1=3; music: MAPA1=1" (names in order).
  std::string Summary() const;

 private:
  std::map<std::string, int, std::less<>> sounds_;
  std::map<std::string, int, std::less<>> music_;
};

}  // namespace vantrix::sound
