/*
 * A cannon installation that rises or sinks when a ship comes near, then opens and fires a ring of
 * eight bullets in repeating cycles; it can be killed only while open. The deciding side runs the
 * Pos state machine and publishes the open frame and Pos through ParametroOnline1/2. The other
 * side applies those values and mirrors the open state.
 */
#include "enemies/cannon_installation.h"

#include <algorithm>
#include <cmath>

#include "enemies/bullet_shots.h"
#include "ship/player_ship.h"
#include "ship/ship_sprite.h"

namespace vantrix::enemies {

namespace {

constexpr int kDistanciaPorDefecto = 150;
constexpr int kSubidaPorDefecto = 50;
constexpr int kVelocidadAnillo = 4;
constexpr double kDiagonal = 0.8;
constexpr double kAnillo[8][2] = {{0, -1},         {kDiagonal, -kDiagonal}, {1, 0},  {kDiagonal, kDiagonal},
                                  {0, 1},          {-kDiagonal, kDiagonal}, {-1, 0}, {-kDiagonal, -kDiagonal}};

}  // namespace

TBase7::TBase7(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, std::string_view subtipo,
               std::uint16_t capsula)
    : TBase(engine, world, id, subtipo, capsula, 7, {.muereEnMove = true}) {
  // The frames split into halves, closed then open; animCount marks where the open half starts and
  // is at least 1.
  animCount = std::max(Frames() / 2, 1);
  animLooped = animLooped && animCount > 1;
  // Subtypes B, D, F and H rise; the others sink.
  Subo = SubtipoEn("BDFH");
  PuedeMorirSi(false);
}

void TBase7::Mover(int e) {
  if (Decide()) {
    Decidir(e);
  } else {
    // A non-deciding copy shows itself open only when the host reported 2.
    Abrir(ParametroOnline1 == 2);
  }
}

void TBase7::Decidir(int e) {
  switch (Pos) {
    case 0: {
      // Zero parameters default to a 150 pixel trigger and a 50 pixel travel.
      if (Parametro1 == 0) Parametro1 = kDistanciaPorDefecto;
      if (Parametro2 == 0) Parametro2 = kSubidaPorDefecto;
      YOriginal = static_cast<std::int32_t>(std::lrint(y));
      Abrir(false);
      const ship::TJugador* nave = NaveMasCercana();
      // The move starts when the nearest ship's centre is within 3·Parametro1, which is 450 pixels
      // by default.
      if (nave != nullptr && std::hypot(nave->XCentro() - XCentro(), nave->YCentro() - YCentro()) < 3.0 * Parametro1)
        Pos = 1;
      break;
    }
    case 1:
      y += (Subo ? -1 : 1) * e * Velocidad;
      // It travels 2·Parametro2 (100 pixels by default) from YOriginal.
      if (std::abs(y - YOriginal) >= 2.0 * Parametro2) {
        // Lag is preset to 1000 instead of 0, so the first firing cycle begins part-way through.
        Lag = 1000;
        Pos = 2;
      }
      break;
    default:
      Abrir(Lag >= kApertura);
      // YaHeDisparado allows one ring per cycle, and only when ProbabiDisparo is positive.
      if (Lag > kDisparo && !YaHeDisparado && ProbabiDisparo > 0) {
        YaHeDisparado = true;
        Disparado();
        Anillo();
      }
      if (Lag > kCiclo) {
        Lag = 0;
        YaHeDisparado = false;
      }
      break;
  }
  // Pos is sent as Pos + 1 so that 0 means no value; AplicarValoresOnline ignores values that are
  // not positive.
  ParametroOnline1 = frame() >= animCount ? 2 : 1;
  ParametroOnline2 = Pos + 1;
}

void TBase7::Abrir(bool abierto) {
  // Opening starts the animation at the open half and makes the cannon killable at the same time.
  animStart = abierto ? animCount : 0;
  PuedeMorirSi(abierto);
}

void TBase7::AplicarValoresOnline(int valor1, int valor2) {
  if (valor1 > 0) ParametroOnline1 = valor1;
  if (valor2 > 0) {
    ParametroOnline2 = valor2;
    // Undoes the + 1 encoding of Pos.
    Pos = static_cast<std::int16_t>(valor2 - 1);
  }
}

void TBase7::Anillo() {
  // Eight directions clockwise from straight up. The diagonals use 0.8 rather than about 0.707, so
  // diagonal bullets are roughly 13% faster.
  for (const auto& [dx, dy] : kAnillo) {
    auto& bala = world_.Engine().create<TDisparoEnemigoNormal2>(world_, 0.0, 0.0, dx, dy, kVelocidadAnillo, 0,
                                                                "DisparoEnemigo");
    // Each bullet is created at (0, 0), then centred on the cannon's shot origin.
    ship::CentreOn(bala, XOrigen(), YOrigen());
  }
}

}  // namespace vantrix::enemies
