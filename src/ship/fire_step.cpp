// The fire step of `TJugador`: every option fires the main weapon of the bar, the up laser or diagonal,
// and the missile.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/input.h"
#include "platform/sprite_engine.h"
#include "shell/shell_state.h"
#include "ship/diagonal_shot.h"
#include "ship/laser_shot.h"
#include "ship/missile_shot.h"
#include "ship/normal_shot.h"
#include "ship/option.h"
#include "ship/player_ship.h"
#include "ship/ripple_shot.h"
#include "ship/ship_sprite.h"
#include "ship/ship_world.h"
#include "ship/up_laser_shot.h"

namespace vantrix::ship {

namespace {

struct Direction {
  int dx;
  int dy;
};

// The normal shots of each level: each level adds its own to those below.
const std::vector<Direction>& NormalVolley(int level) {
  // Each list contains the one below it: level 2 adds the backward shot, level 3 adds up and down,
  // and level 4 adds the four diagonals.
  static const std::vector<std::vector<Direction>> kVolleys = {
      {{1, 0}},
      {{1, 0}, {-1, 0}},
      {{1, 0}, {-1, 0}, {0, -1}, {0, 1}},
      {{1, 0}, {-1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
  };
  // Levels are clamped to 1..4, so level 0 still fires one forward shot and level 6 fires all
  // eight.
  return kVolleys[static_cast<std::size_t>(std::clamp(level, 1, 4) - 1)];
}

constexpr double kRemoteFarLeft = -800;  // remote options further left than this do not fire

}  // namespace

void TJugador::Fire() {
  LagDisparos = 0;
  // A new press fires at once; a held button waits for each option's last volley to go.
  const bool newPress =
      Local && (world_.shell.EstadoAnterior & platform::kStateButton1) == 0 && !world_.shell.Minimizado;
  for (std::size_t i = 0; i < ListaOptions.size(); ++i) {
    TOption* option = Option(i);
    if (option == nullptr) continue;
    if (!Local && ScreenXOf(*option) < kRemoteFarLeft) continue;
    FireOption(*option, newPress);
  }
  // Cleared only after every option has used it, so each fire request from a remote ship yields
  // one volley.
  TengoQueDisparar = false;
}

void TJugador::FireOption(TOption& option, bool newPress) {
  // Besides staying under the cap, a main volley needs one of three things: a new press, no main
  // shot of this option still in flight, or a remote request.
  const bool mayFire = newPress || option.NumDisparosPrincipal == 0 || (!Local && TengoQueDisparar);
  if (option.NumDisparosPrincipal < MaxDisparos && mayFire) FireMain(option);
  if (option.NumDisparosUpLaser == 0 && NumUpLaser > 0) {
    engine().create<TDisparoUpLaser>(world_, option, *this, NumUpLaser);
  }
  // Diagonal heads raise the option's up-laser counter, so the up laser and the diagonals share
  // one slot per option, and a new diagonal volley waits until that counter is back at zero.
  if (option.NumDisparosUpLaser == 0 && NumDiagonal > 0) FireDiagonals(option);
  if (option.NumDisparosMissile == 0 && NumMissile > 0) engine().create<TDisparoMissile>(world_, option, *this);
}

void TJugador::FireMain(TOption& option) {
  HeDisparado = 0;
  switch (TipoDisparo) {
    case tdRipple:
      engine().create<TDisparoRipple>(world_, option, *this);
      break;
    case tdLaser:
    case tdMeteo:
    case tdScreew: {
      option.LargoLaser = TDisparoLaser::Largo(TipoDisparo);
      auto& head = engine().create<TDisparoLaser>(world_, option, *this, TipoDisparo, 1);
      // The laser head starts flush with the option's right edge: an option at x 100 that is 32
      // wide puts a 16-wide head at 116, centred on the option's height.
      head.x = option.x + option.width - head.width;
      head.y = option.YCentro() - head.height / 2.0;
      break;
    }
    default:
      for (const Direction& d : NormalVolley(NumNormal)) {
        engine().create<TDisparoNormal>(world_, option, *this, d.dx, d.dy);
      }
      break;
  }
}

void TJugador::FireDiagonals(TOption& option) {
  // Level 1 fires two forward heads that die on scenery, level 2 makes them bounce, and level 3 or
  // above adds two backward heads that always bounce.
  const bool bounce = NumDiagonal > 1;
  const auto head = [&](std::int16_t direction, bool atTop, bool rebota) {
    auto& shot = engine().create<TDisparoDiagonal>(world_, option, *this, direction, rebota, 1, true);
    shot.x = option.XCentro() - shot.width / 2.0;
    shot.y = (atTop ? option.y : option.y + option.height) - shot.height / 2.0;
    // The rounded start is where the head measures its travel from, and its followers inherit it.
    shot.XIni = static_cast<std::int32_t>(std::lrint(shot.x));
    shot.YIni = static_cast<std::int32_t>(std::lrint(shot.y));
  };
  head(TDisparoDiagonal::UpForward, true, bounce);
  head(TDisparoDiagonal::DownForward, false, bounce);
  if (NumDiagonal < 3) return;
  head(TDisparoDiagonal::DownBack, false, true);
  head(TDisparoDiagonal::UpBack, true, true);
}

}  // namespace vantrix::ship
