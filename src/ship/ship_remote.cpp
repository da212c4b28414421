// What a ship's messages carry: the bytes a local ship reports about itself, and how a remote copy takes
// what its messages report.
#include <algorithm>
#include <cmath>

#include "online/dead_reckoning.h"
#include "online/game_messages.h"
#include "platform/sprite_engine.h"
#include "shell/shell_state.h"
#include "ship/flame.h"
#include "ship/option.h"
#include "ship/player_list.h"
#include "ship/player_ship.h"
#include "ship/power_bar.h"
#include "ship/shield.h"
#include "ship/ship_messages.h"
#include "ship/ship_sprite.h"
#include "ship/ship_world.h"

namespace vantrix::ship {

namespace {

constexpr int kFired = 64;
constexpr int kKilled = 32;
constexpr int kEntering = 16;
constexpr int kMaxFrame = 9;
constexpr double kScreenXScale = 2.65;
constexpr double kScreenYScale = 1.73;
constexpr double kMovedOnScreen = 4;
constexpr int kEnteringAlpha = 100;

std::int16_t Level(int value, int top) { return static_cast<std::int16_t>(std::clamp(value, 0, top)); }

}  // namespace

int TJugador::FrameByte() const {
  int value = Local ? Posicion : static_cast<int>(animPos);
  const bool reportsLife = !(world_.settings.Invulnerable);
  if (reportsLife && LagMuriendo < 0) value += kEntering;
  if (reportsLife && LagMuriendo > 0) value += kKilled;
  if (HeDisparado < world_.messages.TiempoEntreTramas()) value += kFired;
  return value;
}

int TJugador::ShieldByte() const {
  const int strength = std::max<int>(0, EstadoShield);
  if (NumShield == 1) return strength;
  if (NumShield == 2) return strength + TShield::kFrontStrength;
  return 0;
}

void TJugador::ApplyPosition(const PositionMessage& message) {
  const bool transparencies = world_.settings.Transparencias;
  auto showEntering = [&] {
    MostrarJugador(true);
    drawMode = transparencies ? platform::DrawMode::Blend : platform::DrawMode::Plain;
    alpha = transparencies ? kEnteringAlpha : 255;
  };
  if (Estado != shell::EstadoJuego::ejFase) {
    showEntering();
    LagMuriendo = kLagEntrando;
    Estado = shell::EstadoJuego::ejFase;
  }
  if (LagMuriendo <= 0) MostrarJugador(true);

  int frame = message.frameByte;
  if (frame >= kFired) {
    TengoQueDisparar = true;
    frame -= kFired;
  }
  if (frame >= kKilled) {
    if (LagMuriendo <= 0) LagMuriendo = 1;
    frame -= kKilled;
  }
  if (frame >= kEntering) {
    if (LagMuriendo >= 0) {
      LagMuriendo = kLagEntrando;
      showEntering();
    }
    frame -= kEntering;
  }
  animPos = std::clamp(frame, 0, kMaxFrame);
  if (auto* flame = Llama()) flame->SetFlameWidth(message.flameWidth);

  DeadReckon(message);

  const double screenX = ScreenXOf(*this);
  const double screenY = ScreenYOf(*this);
  MeHeMovido = std::abs(screenX - UltimoWorldX) > kMovedOnScreen || std::abs(screenY - UltimoWorldY) > kMovedOnScreen;
  UltimoWorldX = screenX;
  UltimoWorldY = screenY;
}

// Dead reckoning: head for the reported place (or where it will be, with prediction) at a speed that
// changes smoothly, or jump there when too far off. A late batch leaves the ship gliding, unless it has
// glided too far off.
void TJugador::DeadReckon(const PositionMessage& message) {
  online::RemoteMotion motion{x, y, IncX, IncY, UltimoIncX, UltimoIncY, XUltimaTrama, YUltimaTrama, UltimoTT};
  online::DeadReckon(motion, message.X, message.Y, message.TUTrama, LagUltimaTrama, world_.settings.UsarPrediccion);
  x = motion.x;
  y = motion.y;
  IncX = motion.IncX;
  IncY = motion.IncY;
  UltimoIncX = motion.UltimoIncX;
  UltimoIncY = motion.UltimoIncY;
  XUltimaTrama = motion.XUltimaTrama;
  YUltimaTrama = motion.YUltimaTrama;
  UltimoTT = motion.UltimoTT;
  // Where the sender's screen is does not hang on the batch's timing: it follows every message.
  XScroll = std::trunc(message.X - message.screenXByte * kScreenXScale);
  YScroll = std::trunc(message.Y - message.screenYByte * kScreenYScale);
}

// Levels from another machine are kept to what the bar allows: more would pick pictures that do not
// exist, make negative shield blocks, or make hundreds of options.
void TJugador::ApplyWeapons(const online::Weapons& message) {
  const int maxOptions = world_.settings.MaxOptions;
  NumMissile = Level(message.NumMissile, CellTop(2, maxOptions));
  NumNormal = Level(message.NumNormal, CellTop(3, maxOptions));
  NumUpLaser = Level(message.NumUpLaser, CellTop(4, maxOptions));
  NumDiagonal = Level(message.NumDiagonal, CellTop(5, maxOptions));
  NumRipple = Level(message.NumRipple, CellTop(6, maxOptions));
  NumLaser = Level(message.NumLaser, CellTop(7, maxOptions));
  NumOption = Level(message.NumOption, world_.settings.MaxOptionsTotal);
  if (NumRipple >= 1) {
    TipoDisparo = tdRipple;
    MaxDisparos = 2;
  } else if (NumLaser >= 1) {
    TipoDisparo = static_cast<TTiposDisparos>(tdLaser + NumLaser - 1);
    MaxDisparos = 1;
  } else {
    TipoDisparo = tdNormal;
    MaxDisparos = 4;
  }
  while (NumOptions() - 1 < static_cast<std::size_t>(NumOption)) AddOption();
  while (NumOptions() - 1 > static_cast<std::size_t>(NumOption)) RemoveFirstOption();
  const int shield = std::max(0, message.shieldByte);
  if (shield == 0) {
    SetShield(0, 0);
  } else if (shield <= TShield::kFrontStrength) {
    SetShield(1, shield);
  } else {
    SetShield(2, std::min(shield - TShield::kFrontStrength, TShield::kFieldStrength));
  }
  PuntosFase = message.PuntosFase;
  world_.players.Sort(true);
}

}  // namespace vantrix::ship
