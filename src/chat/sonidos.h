#pragma once

#include <string_view>

namespace vantrix::chat {

// Sound effects played by name ("CHAT", "ERROR"). The sound engine implements it; a name the sound
// list lacks is silent.
class ReproductorSonidos {
 public:
  virtual ~ReproductorSonidos() = default;
  virtual void ReproducirSonido(std::string_view nombre) = 0;
};

// For a game without sound, and for screens built before the sound engine.
class SonidosNulos final : public ReproductorSonidos {
 public:
  void ReproducirSonido(std::string_view) override {}
};

}  // namespace vantrix::chat
