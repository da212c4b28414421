#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrix::ship {
class TJugador;
}
namespace vantrix::sound {
class Sound;
}

// The typed cheats of play: the MD5 digest of what was typed since the last Enter, against fifteen
// digests, each bound to one effect on the local ship.
namespace vantrix::program {

// The effects, in the order the digests are tested.
enum class Cheat : std::uint8_t {
  Invulnerable,
  EightOptions,
  FourOptions,
  FullPowerUp2,
  FullPowerUp1,
  Speed,
  Missile,
  Double,
  UpLaser,
  Diagonal,
  Ripple,
  Laser,
  Option,
  FrontShield,
  ForceField,
};
inline constexpr std::size_t kCheats = 15;
using CheatDigests = std::array<std::string_view, kCheats>;

// The game's own digests, by Cheat.
const CheatDigests& GameCheatDigests();

// What a cheat may change besides the ship: its once-per-stage flags (`TrucoCompletoUsado`,
// `TrucoArmaUsado`) and the option limits of the ships' settings.
struct CheatState {
  bool& TrucoCompletoUsado;
  bool& TrucoArmaUsado;
  int& MaxOptions;
  int& MaxOptionsTotal;
  bool& Invulnerable;
};

class TypedCheats {
 public:
  explicit TypedCheats(const CheatDigests& digests = GameCheatDigests()) : digests_(digests) {}

  // Tests `tecleado` (the text typed, and the loaded stage's identifier for the level-1 power-up);
  // true when an effect did something, which plays "CogerArma".
  bool Probar(std::string_view tecleado, std::string_view identificadorFase, ship::TJugador& nave,
              CheatState estado, sound::Sound& sonido) const;

 private:
  const CheatDigests& digests_;
};

}  // namespace vantrix::program
