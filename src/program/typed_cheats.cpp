/*
 * Hashes the typed text and applies the effect of the first digest that matches, by `Cheat` index,
 * to the local ship. The effects fall into three kinds: invulnerability and the option limits
 * always succeed; the two full power-ups share the once-per-stage flag `TrucoCompletoUsado`; and a
 * single weapon step uses `TrucoArmaUsado`. `CheatState` holds references, so although it is
 * passed by value, its changes reach the flags and limits it points at. Each weapon change ends
 * with `TramaArmas(false)`.
 */
#include "program/typed_cheats.h"

#include <algorithm>

#include "shell/util/md5.h"
#include "ship/player_ship.h"
#include "ship/shield.h"
#include "sound/sound.h"

namespace vantrix::program {

namespace {

using ship::TJugador;

// Entry i triggers `static_cast<Cheat>(i)`, so these entries must keep the order of the `Cheat`
// enumerators.
constexpr CheatDigests kDigests = {
    "afacfe27e3143462b5e54bb0c4dce7af", "26c64bab7455676823b02352842478d1", "31aec297b207b1b23623782bc3496cae",
    "b3bec929300fd1375d1dc60878464cfd", "a81f2cc7d56aee05dfc587d080ee1d67", "1abf5b51520bf9adb3138e99284d807a",
    "4d0725e98c8654f93a776481be0a88e3", "4671fbdf084de8d51360a07cdb734163", "4d01cd546783523e376266dd395cd22a",
    "a0e17e2709a0404ae3d7de03b8ea9093", "3e73e3378f7c81e5b0f08b332e42d77f", "331525caeabd92ad49e5f90ed064df5d",
    "49844f1c0aaf77e3e54b9e481c52294a", "560d45750733c1dae8f470e68b45527b", "ddde8ff8c6e8fd414ff859cc85931461",
};

void AlMenos(CheatState& estado, int opciones) {
  // The limits are only ever raised by this function, never lowered.
  estado.MaxOptions = std::max(estado.MaxOptions, opciones);
  estado.MaxOptionsTotal = std::max(estado.MaxOptionsTotal, opciones);
}

void CompletarOptions(TJugador& nave, int maxOptions) {
  // The loop adds options and raises the count with each `AddOption` call until the count reaches
  // the limit; a ship already at or above it is left unchanged.
  while (nave.NumOption < maxOptions) {
    nave.AddOption();
    ++nave.NumOption;
  }
}

// What both full power-ups share after their own levels: no normal shots, one shot at a time, the
// options up to the limit, no cell selected, and the peers told.
void CerrarPowerUp(TJugador& nave, int maxOptions) {
  nave.NumNormal = 0;
  nave.NumUpLaser = 0;
  nave.NumRipple = 0;
  nave.MaxDisparos = 1;
  CompletarOptions(nave, maxOptions);
  nave.PosArma = 0;
  nave.NomArma.clear();
  nave.TramaArmas(false);
}

// The levels a full power-up gives.
struct PowerUpNiveles {
  int minOptions;  // the option limits become at least this (0: unchanged)
  std::int16_t speed;
  double velocidad;
  std::int16_t missile;
  std::int16_t diagonal;
  std::int16_t laser;
  ship::TTiposDisparos tipo;
  int shield;
  int fuerzaShield;
};
// The level-2 power-up raises the option limits to at least 4, while the level-1 one leaves them
// unchanged (0).
constexpr PowerUpNiveles kPowerUp2{4, 3, 3.0, 4, 3, 2, ship::tdMeteo, 2, ship::TShield::kFieldStrength};
constexpr PowerUpNiveles kPowerUp1{0, 2, 2.5, 2, 0, 1, ship::tdLaser, 1, ship::TShield::kFrontStrength};

bool PowerUp(TJugador& nave, CheatState& estado, const PowerUpNiveles& niveles) {
  if (estado.TrucoCompletoUsado) return false;
  // The flag is set before any change is made, so a second full power-up in the same stage returns
  // false and plays no sound.
  estado.TrucoCompletoUsado = true;
  // The limits are raised before `CerrarPowerUp` fills the options: with `MaxOptions` at 2,
  // `kPowerUp2` lifts it to 4 and the ship is given options up to 4.
  AlMenos(estado, niveles.minOptions);
  nave.NumSpeed = niveles.speed;
  nave.Velocidad = niveles.velocidad;
  nave.NumMissile = niveles.missile;
  nave.NumDiagonal = niveles.diagonal;
  nave.NumLaser = niveles.laser;
  nave.TipoDisparo = niveles.tipo;
  nave.SetShield(niveles.shield, niveles.fuerzaShield);
  CerrarPowerUp(nave, estado.MaxOptions);
  return true;
}

// One step of one weapon; false when it is at its top.
bool PasoArma(Cheat truco, TJugador& nave, int maxOptions) {
  switch (truco) {
    case Cheat::Speed:
      if (nave.NumSpeed >= 6) return false;
      ++nave.NumSpeed;
      // Speed follows its level: level 3 gives 3.0, and the top level 6 gives 4.5.
      nave.Velocidad = nave.NumSpeed * 0.5 + 1.5;
      return true;
    case Cheat::Missile:
      if (nave.NumMissile >= 4) return false;
      ++nave.NumMissile;
      return true;
    case Cheat::Double:
      if (nave.NumNormal >= 2) return false;
      ++nave.NumNormal;
      // The double shot clears the ripple and laser levels and allows 4 shots at once.
      nave.NumRipple = nave.NumLaser = 0;
      nave.MaxDisparos = 4;
      nave.TipoDisparo = ship::tdNormal;
      return true;
    case Cheat::UpLaser:
      if (nave.NumUpLaser >= 2) return false;
      ++nave.NumUpLaser;
      // The upward laser and the diagonal shot exclude each other; each step clears the other's
      // level.
      nave.NumDiagonal = 0;
      return true;
    case Cheat::Diagonal:
      if (nave.NumDiagonal >= 3) return false;
      ++nave.NumDiagonal;
      nave.NumUpLaser = 0;
      return true;
    case Cheat::Ripple:
      if (nave.NumRipple >= 1) return false;
      ++nave.NumRipple;
      nave.NumLaser = 0;
      nave.MaxDisparos = 2;
      nave.TipoDisparo = ship::tdRipple;
      return true;
    case Cheat::Laser:
      if (nave.NumLaser >= 3) return false;
      ++nave.NumLaser;
      nave.NumRipple = 0;
      nave.MaxDisparos = 1;
      // Laser levels 1 to 3 map to `tdLaser`, `tdLaser + 1` and `tdLaser + 2`.
      nave.TipoDisparo = static_cast<ship::TTiposDisparos>(ship::tdLaser + nave.NumLaser - 1);
      return true;
    case Cheat::Option:
      // Options stop at the current `MaxOptions`, which the option-limit cheats can raise.
      if (nave.NumOption >= maxOptions) return false;
      nave.AddOption();
      ++nave.NumOption;
      return true;
    case Cheat::FrontShield:
      if (nave.NumShield >= 2) return false;
      nave.SetShield(1, ship::TShield::kFrontStrength);
      return true;
    case Cheat::ForceField:
      // The force field has no top, so it always succeeds.
      nave.SetShield(2, ship::TShield::kFieldStrength);
      return true;
    default:
      return false;
  }
}

bool Aplicar(Cheat truco, TJugador& nave, CheatState& estado) {
  switch (truco) {
    case Cheat::Invulnerable:
      estado.Invulnerable = !estado.Invulnerable;
      nave.MostrarJugador(true);
      return true;
    case Cheat::EightOptions:
      AlMenos(estado, 8);
      return true;
    case Cheat::FourOptions:
      AlMenos(estado, 4);
      return true;
    case Cheat::FullPowerUp2:
      return PowerUp(nave, estado, kPowerUp2);
    case Cheat::FullPowerUp1:
      return PowerUp(nave, estado, kPowerUp1);
    default:
      // The flag is checked before the step, and it is set only when the step changed something,
      // so a weapon already at its top leaves the flag free.
      if (estado.TrucoArmaUsado || !PasoArma(truco, nave, estado.MaxOptions)) return false;
      estado.TrucoArmaUsado = true;
      nave.TramaArmas(false);
      return true;
  }
}

}  // namespace

const CheatDigests& GameCheatDigests() { return kDigests; }

bool TypedCheats::Probar(std::string_view tecleado, std::string_view identificadorFase, TJugador& nave,
                         CheatState estado, sound::Sound& sonido) const {
  const std::string digesto = shell::MD5Texto(tecleado);
  // Typing the loaded stage's identifier counts as the level-1 power-up; an empty identifier never
  // matches.
  const bool esFase = !identificadorFase.empty() && tecleado == identificadorFase;
  for (std::size_t i = 0; i < digests_.size(); ++i) {
    const auto truco = static_cast<Cheat>(i);
    // The digest is compared for every effect; the level-1 power-up also matches on the stage
    // identifier.
    const bool coincide = digesto == digests_[i] || (truco == Cheat::FullPowerUp1 && esFase);
    if (!coincide) continue;
    const bool hecho = Aplicar(truco, nave, estado);
    if (hecho) sonido.ReproducirSonido("CogerArma");
    // The first match ends the search even if its effect is refused, so the later digests are
    // never tested.
    return hecho;
  }
  return false;
}

}  // namespace vantrix::program
