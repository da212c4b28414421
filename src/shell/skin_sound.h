#pragma once

#include <filesystem>
#include <string_view>

namespace vantrix::shell {

// The music a skin asks of the sound engine: tracks registered by name and the title schedule's
// starts, stops and volume. The sound engine implements it; MusicaSkinNula stands in until then.
class MusicaSkin {
 public:
  virtual ~MusicaSkin() = default;
  // Loads or replaces a named track; false when it cannot be loaded.
  virtual bool CargarMusica(std::string_view id, const std::filesystem::path& fichero) = 0;
  virtual void ReproducirMusica(std::string_view id, int loops, int fadeInMs) = 0;
  // Stops the music, fading over `fadeOutMs` when it is 1 or more.
  virtual void DetenerMusica(int fadeOutMs) = 0;
  virtual void CambiarVolumenMusica(int volumen) = 0;
};

class MusicaSkinNula final : public MusicaSkin {
 public:
  bool CargarMusica(std::string_view, const std::filesystem::path&) override { return false; }
  void ReproducirMusica(std::string_view, int, int) override {}
  void DetenerMusica(int) override {}
  void CambiarVolumenMusica(int) override {}
};

}  // namespace vantrix::shell
