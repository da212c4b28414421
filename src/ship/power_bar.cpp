/*
 * Maps the nine power-up bar cells to the ship's level fields, with their tops, next-level
 * captions and HUD patterns. CogerCapsula moves the cursor round the bar and sets the caption;
 * TomarArma raises the level under the cursor, clears the weapons it excludes, shows the pickup
 * flash, sends the weapons message and re-sorts the players. The option cell's top comes from the
 * settings, the other tops from kTopes.
 */
#include "ship/power_bar.h"

#include <algorithm>
#include <array>

#include "platform/sprite_engine.h"
#include "ship/pickup_flash.h"
#include "ship/player_list.h"
#include "ship/player_ship.h"
#include "ship/shield.h"
#include "ship/ship_world.h"
#include "shell/shell_state.h"
#include "sound/sound.h"

namespace vantrix::ship {

namespace {

// The values 1..9 are the cell numbers, so they index kTopes directly.
enum Celda { KSpeed = 1, KMissile, KNormal, KUpLaser, KDiagonal, KRipple, KLaser, KOption, KShield };

// Indexed by cell; entry 0 is unused and the option entry is unused because CellTop takes
// maxOptions. Missile, for example, tops at 4, one level per name in kMissiles.
constexpr std::array<int, kBarCells + 1> kTopes = {0, 6, 4, 4, 2, 3, 2, 3, 0, 2};

// Each name list is indexed by the current level, so it names the next level. Normal starts at
// level 1, so its first caption is "TAIL BEAM".
constexpr std::array<const char*, 4> kMissiles = {"MISSILE", "LAND MISSILE", "HAWK MISSILE", "HOMING MISSILE"};
constexpr std::array<const char*, 4> kNormales = {"NORMAL", "TAIL BEAM", "4-WAY BEAM", "8-WAY BEAM"};
constexpr std::array<const char*, 2> kUpLasers = {"UP LASER", "UP LASER EXPAND"};
constexpr std::array<const char*, 3> kDiagonales = {"DIAGONAL LASER", "DIAGONAL REFLEX", "DIAGONAL QUAD"};
constexpr std::array<const char*, 2> kRipples = {"RIPPLE", "SUPER RIPPLE"};
constexpr std::array<const char*, 3> kLasers = {"LASER", "METEO", "SCREW"};
constexpr std::array<const char*, 2> kShields = {"SHIELD", "FORCE FIELD"};

// A level outside the list gives an empty caption.
template <std::size_t N>
std::string Nombre(const std::array<const char*, N>& nombres, int nivel) {
  return nivel >= 0 && nivel < static_cast<int>(N) ? nombres[static_cast<std::size_t>(nivel)] : "";
}

// No bound here; TomarArma only raises a level below its top.
std::int16_t Raise(std::int16_t nivel) { return static_cast<std::int16_t>(nivel + 1); }

}  // namespace

int CellLevel(const TJugador& j, int celda) {
  switch (celda) {
    case KSpeed: return j.NumSpeed;
    case KMissile: return j.NumMissile;
    case KNormal: return j.NumNormal;
    case KUpLaser: return j.NumUpLaser;
    case KDiagonal: return j.NumDiagonal;
    case KRipple: return j.NumRipple;
    case KLaser: return j.NumLaser;
    case KOption: return j.NumOption;
    case KShield: return j.NumShield;
    default: return 0;
  }
}

int CellTop(int celda, int maxOptions) {
  if (celda == KOption) return maxOptions;
  // A cell outside 1..9 has top 0, so AtTop holds for it and it gets no caption.
  return celda >= 1 && celda <= kBarCells ? kTopes[static_cast<std::size_t>(celda)] : 0;
}

bool AtTop(const TJugador& jugador, int celda, int maxOptions) {
  return CellLevel(jugador, celda) >= CellTop(celda, maxOptions);
}

std::string CellCaption(const TJugador& j, int celda, int maxOptions) {
  if (celda < 1 || celda > kBarCells || AtTop(j, celda, maxOptions)) return "";
  const int nivel = CellLevel(j, celda);
  switch (celda) {
    // Level 0 reads "SPEED UP#1".
    case KSpeed: return "SPEED UP#" + std::to_string(nivel + 1);
    case KMissile: return Nombre(kMissiles, nivel);
    case KNormal: return Nombre(kNormales, nivel);
    case KUpLaser: return Nombre(kUpLasers, nivel);
    case KDiagonal: return Nombre(kDiagonales, nivel);
    case KRipple: return Nombre(kRipples, nivel);
    case KLaser: return Nombre(kLasers, nivel);
    case KOption: return "OPTION #" + std::to_string(nivel + 1);
    // Only the shield cell reaches this case, since the range check above rules out the rest.
    default: return Nombre(kShields, nivel);
  }
}

int CellPattern(const TJugador& jugador, int celda, int maxOptions) {
  // A selected cell at its top gives 3.
  return (jugador.PosArma == celda ? 1 : 0) + (AtTop(jugador, celda, maxOptions) ? 2 : 0);
}

std::int16_t NormalShotLimit(int nivelNormal) {
  // Integer halving: levels 0 to 3 give 4 shots, level 4 gives 4 * 2 = 8.
  return static_cast<std::int16_t>(4 * std::max(1, nivelNormal / 2));
}

void TJugador::CogerCapsula() {
  // The cursor runs 1..9 and wraps: 9 % 9 + 1 = 1, and 0 also becomes 1.
  PosArma = static_cast<std::int16_t>(PosArma % kBarCells + 1);
  world_.sound.ReproducirSonido("CogerCapsula");
  NomArma = CellCaption(*this, PosArma, world_.settings.MaxOptions);
}

void TJugador::TomarArma() {
  const int celda = PosArma;
  // With the cursor off the bar or at a top nothing is raised, but the weapons message and the
  // sort still happen.
  if (celda >= 1 && celda <= kBarCells && !AtTop(*this, celda, world_.settings.MaxOptions)) {
    switch (celda) {
      case KSpeed:
        NumSpeed = Raise(NumSpeed);
        Velocidad = 1.5 + 0.5 * NumSpeed;
        break;
      case KMissile:
        NumMissile = Raise(NumMissile);
        break;
      case KNormal:
        NumNormal = Raise(NumNormal);
        // Normal, ripple and laser exclude one another as the main weapon, and each sets its own
        // shot limit and type.
        NumRipple = NumLaser = 0;
        MaxDisparos = NormalShotLimit(NumNormal);
        TipoDisparo = tdNormal;
        break;
      case KUpLaser:
        NumUpLaser = Raise(NumUpLaser);
        // Up laser and diagonal exclude each other.
        NumDiagonal = 0;
        break;
      case KDiagonal:
        NumDiagonal = Raise(NumDiagonal);
        NumUpLaser = 0;
        break;
      case KRipple:
        NumRipple = Raise(NumRipple);
        NumNormal = NumLaser = 0;
        MaxDisparos = 2;
        TipoDisparo = tdRipple;
        break;
      case KLaser:
        NumLaser = Raise(NumLaser);
        NumNormal = NumRipple = 0;
        MaxDisparos = 1;
        // Laser level 1 gives tdLaser, 2 tdMeteo, 3 tdScreew.
        TipoDisparo = static_cast<TTiposDisparos>(tdLaser + NumLaser - 1);
        break;
      case KOption:
        AddOption();
        NumOption = Raise(NumOption);
        break;
      default:
        NumShield = Raise(NumShield);
        // Level 1 is the front shield at its strength, level 2 the force field at its own.
        SetShield(NumShield, NumShield == 1 ? TShield::kFrontStrength : TShield::kFieldStrength);
        break;
    }
    // Every raise shows the pickup flash; speed adds a second one.
    engine().create<TCogerArma>(*this);
    if (celda == KSpeed) engine().create<TCogerSpeed>(*this);
  }
  TramaArmas(false);
  // Stage-score order.
  world_.players.Sort(true);
}

}  // namespace vantrix::ship
