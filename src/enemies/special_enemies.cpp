/*
 * Moves four flying enemies, each through a stepped Mover. TEnemigo16 flies left and stops to open
 * and drop a fan of five TEnemigo17. TEnemigo18 patrols the screen's top, left and bottom edges,
 * then leaves steering toward its ship. TEnemigo27 enters from a side set by its subtype, orbits
 * and then dashes at the nearest ship. TEnemigo31 hands its look and Parametro1 to a new capsule
 * through SoltarCapsula.
 */
#include "enemies/special_enemies.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "enemies/aimed_enemies.h"
#include "enemies/installation.h"
#include "ship/capsule.h"
#include "ship/player_ship.h"
#include "ship/ship_sprite.h"
#include "stage/stage.h"

namespace vantrix::enemies {

namespace {

constexpr int kVueloHatch = 1000;
constexpr int kTiempoFrame = 200;
constexpr int kPiezas = 5;
constexpr double kDespXPiezas = -0.125;
constexpr double kMargenPatrulla = 10;
constexpr double kGiroOrbita = 0.1;

double Radianes(double grados) { return grados * std::numbers::pi / 180; }

}  // namespace

TEnemigo16::TEnemigo16(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                       std::string_view subtipo, std::uint16_t capsula)
    : FlyingEnemy(engine, world, id, subtipo, capsula, 16,
                  {.puntosMuerte = 500, .explosionMuerte = 3, .disparaNormal = false}) {
  animSpeed = 0;
  animLooped = false;
}

void TEnemigo16::Mover(int e) {
  const int ultimo = std::max(animCount - 1, 0);
  switch (Paso) {
    case 0:
      x -= Velocidad * e;
      if (FueraPorIzquierda()) {
        Salir();
        return;
      }
      if (Lag + e >= kVueloHatch) {
        Paso = 1;
        LagMovimiento = -e;  // the common move adds this tick
      }
      break;
    case 1:
      // Example: with ultimo 3, the frames step at 200, 400 and 600 ms, and the opening ends at
      // 600.
      animPos = std::min(LagMovimiento / kTiempoFrame, ultimo);
      if (LagMovimiento >= ultimo * kTiempoFrame) {
        Paso = 2;
        LagMovimiento = -e;
      }
      break;
    case 2:
      // The enemy holds fully open for one frame time before it releases.
      if (LagMovimiento >= kTiempoFrame) {
        Soltar();
        Paso = 3;
        LagMovimiento = -e;
      }
      break;
    default:
      animPos = std::max(ultimo - LagMovimiento / kTiempoFrame, 0);
      if (LagMovimiento >= ultimo * kTiempoFrame) {
        Paso = 0;
        // Lag starts near -1000, so it needs about 2000 ms to reach kVueloHatch.
        Lag = -kVueloHatch - e;  // flies twice as long before it stops again
      }
      break;
  }
}

void TEnemigo16::Soltar() {
  // The shared offset g tilts the whole fan. With g 0, DespY runs -0.125, -0.0625, 0, 0.0625,
  // 0.125.
  const double g = (world_.Random(5) - 2) / 16.0;
  constexpr double kAbanico[kPiezas] = {-1, -0.5, 0, 0.5, 1};
  for (double desvio : kAbanico) {
    auto& pieza = SoltarEnemigo<TEnemigo17>(world_, Decide(), "A", 0);
    ship::CentreOn(pieza, x + XDisparo, y + YDisparo);
    pieza.setZ(z());
    pieza.DespX = kDespXPiezas;
    pieza.DespY = (g + desvio) / 8;
  }
}

TEnemigo18::TEnemigo18(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                       std::string_view subtipo, std::uint16_t capsula)
    : FlyingEnemy(engine, world, id, subtipo, capsula, 18,
                  {.puntosMuerte = 500, .explosionMuerte = 3, .disparaNormal = false}) {}

bool TEnemigo18::Bloqueado(double dx, double dy) const {
  // The probe point lies kMargenPatrulla beyond the edge in the direction of travel; an axis with
  // no movement uses the centre.
  const double px = dx < 0 ? x - kMargenPatrulla : dx > 0 ? x + width + kMargenPatrulla : XCentro();
  const double py = dy < 0 ? y - kMargenPatrulla : dy > 0 ? y + height + kMargenPatrulla : YCentro();
  return TocaEscenario(px, py, true, true);
}

void TEnemigo18::Mover(int e) {
  const double paso = Velocidad * e;
  const double ox = -engine().x();  // screen to stage
  const double oy = -engine().y();
  // The 630-of-640 limit is scaled to the real screen width: an 800-wide screen gives 787.5 -
  // width.
  const double derecha = 630.0 * world_.AnchoPantalla() / 640 - width;
  // Keeps a coordinate inside a band on the screen.
  const auto enBanda = [paso](double valor, double desde, double hasta) {
    return valor < desde   ? std::min(valor + paso, desde)
           : valor > hasta ? std::max(valor - paso, hasta)
                           : valor;
  };
  switch (Paso) {
    case 0:
      x -= paso;
      // Subtracting oy turns y into a screen coordinate for the band test, and adding it back
      // returns stage coordinates.
      y = enBanda(y - oy, 20, 25) + oy;
      if (ScreenX() <= 10 || Bloqueado(-1, 0)) Paso = 1;
      break;
    case 1:
      y += paso;
      x = enBanda(x - ox, 5, 10) + ox;
      if (ScreenY() >= 455 - height || Bloqueado(0, 1)) Paso = 2;
      break;
    case 2:
      x += paso;
      y = enBanda(y - oy, 455 - height, 460 - height) + oy;
      if (ScreenX() >= derecha || Bloqueado(1, 0)) Paso = 3;
      break;
    default: {
      x -= paso;
      double tx = 0;
      double ty = 0;
      CentroSeguido(tx, ty);
      // In the last step the enemy steers toward the followed ship by at most 0.6 * paso per move.
      const double giro = 0.6 * paso;
      y += std::clamp(ty - YCentro(), -giro, giro);
      break;
    }
  }
  if (ScreenX() < -width) Salir();
}

TEnemigo27::TEnemigo27(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                       std::string_view subtipo, std::uint16_t capsula)
    : FlyingEnemy(engine, world, id, subtipo, capsula, 27, {}) {}

void TEnemigo27::Mover(int e) {
  switch (Paso) {
    case 0:
      Entrar(e);
      break;
    case 1:
      Girar(e);
      // The enemy orbits for Parametro1 seconds, with a negative value counted as 0, then sets one
      // fixed dash.
      if (Lag >= std::max(Parametro1, 0) * 1000) {
        SeguirA(nullptr);  // the nearest ship
        double tx = 0;
        double ty = 0;
        CentroSeguido(tx, ty);
        const double dx = tx - XCentro();
        const double dy = ty - YCentro();
        // Dividing by the larger component makes it move at 2 * Velocidad: dx 300 and dy -100 give
        // DespX 2V and DespY -2V/3. The floor of 1 stops a division by zero.
        const double mayor = std::max({std::abs(dx), std::abs(dy), 1.0});
        DespX = 2 * Velocidad * dx / mayor;
        DespY = 2 * Velocidad * dy / mayor;
        Paso = 2;
      }
      break;
    default:
      x += DespX * e;
      y += DespY * e;
      break;
  }
  if (FueraDelMapa()) Salir();
}

void TEnemigo27::Entrar(int e) {
  const char letra = SubTipoEnemigo.empty() ? 'A' : SubTipoEnemigo[0];
  const double paso = Velocidad * e;
  const double cx = ScreenX() + width / 2.0;
  const double cy = ScreenY() + height / 2.0;
  const auto llega = [this](double angulo) {
    Angulo = angulo;
    Paso = 1;
  };
  // B and F come down to a centre y of 180, C and G go left to a centre x of 320, D and H go
  // right, and any other letter rises to a centre y of 300.
  switch (letra) {
    case 'B':
    case 'F':
      y += paso;
      if (cy >= 180) llega(180);
      break;
    case 'C':
    case 'G':
      x -= paso;
      if (cx <= 320) llega(0);
      break;
    case 'D':
    case 'H':
      x += paso;
      // The 320 mark is moved right by however much the screen is wider than 640.
      if (cx >= 320 + (world_.AnchoPantalla() - 640)) llega(180);
      break;
    default:
      y -= paso;
      if (cy <= 300) llega(0);
      break;
  }
}

void TEnemigo27::Girar(int e) {
  Angulo += kGiroOrbita * e * (1 + world_.Random(8) / 8.0);
  // Each move travels along the direction Angulo + 180 degrees, while Angulo grows with time.
  const double rumbo = Radianes(Angulo + 180);
  x += std::cos(rumbo) * Velocidad * (1 + world_.Random(8) / 8.0) * e;
  y += std::sin(rumbo) * Velocidad * (1 + world_.Random(8) / 8.0) * e;
}

TEnemigo31::TEnemigo31(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                       std::string_view subtipo, std::uint16_t)
    : FlyingEnemy(engine, world, id, subtipo, 1, 31,
                  {.puntosMuerte = 0, .explosionToque = -1, .explosionMuerte = -1, .disparaNormal = false}) {}

void TEnemigo31::SoltarCapsula() {
  ship::TCapsula* capsula = ship::TCapsula::Create(world_.ship);
  // If no capsule is created, nothing else happens.
  if (capsula == nullptr) return;
  // The capsule gets this enemy's picture and animation, so it looks like the enemy.
  if (picture() != nullptr && world_.Mapa() != nullptr) {
    capsula->setPicture(world_.Mapa()->DXImageListEnemigos->share(picture()->name()));
    capsula->width = width;
    capsula->height = height;
    capsula->animCount = animCount;
    capsula->animLooped = animLooped;
    capsula->animSpeed = animSpeed;
    capsula->animPause = animPause;
  }
  capsula->setZ(z());
  capsula->Tipo = static_cast<std::int16_t>(Parametro1);
  ship::CentreOn(*capsula, XCentro(), YCentro());
}

}  // namespace vantrix::enemies
