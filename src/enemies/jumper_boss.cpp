/*
 * Runs a boss that walks along a ground line taken from its event. Where Decide is true, Elegir
 * picks a new direction when its random delay runs out or when the boss leaves the view, and
 * sometimes starts a jump. A jump rises with a vertical speed that gravity lowers each millisecond
 * until the boss lands back on YOrigen. Bombs drop when a jump starts, or on a client when the
 * first air frame appears. The lasers fire whenever TengoQueDisparar is set.
 */
#include "enemies/jumper_boss.h"

#include <algorithm>
#include <cmath>

#include "enemies/bomb_enemies.h"
#include "enemies/installation.h"
#include "ship/player_ship.h"

namespace vantrix::enemies {

namespace {

constexpr int kAzarEleccion = 2000;
constexpr int kMinEleccion = 500;
constexpr double kBorde = 50;
constexpr double kDesnivel = 50;
constexpr int kAzarSalto = 4;
constexpr int kEntreSaltos = 3000;
constexpr int kFrameAire = 4;
constexpr int kFramesAire = 2;

}  // namespace

TMonstruo5::TMonstruo5(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, int z,
                       std::string_view subtipo, bool finalNivel)
    : TMonstruo(engine, world, id, z, subtipo, finalNivel, 5, {}) {}

void TMonstruo5::Preparar(const stage::TBRMEvento&) { YOrigen = std::lrint(y); }

void TMonstruo5::Mover(int e) {
  LagSalto += e;
  if (Decide()) {
    const double xs = XScroll();
    // Leaving the view forces a new choice at once.
    const bool fuera = x < xs || x + width > xs + world_.AnchoPantalla();
    if (LagMovimiento > ProxLagMovimiento || fuera) Elegir();
    // Parametro1 counts hundreds of milliseconds and negatives count as 0: Parametro1 30 fires
    // once LagDisparos passes 3000.
    if (LagDisparos > std::max(Parametro1, 0) * 100) TengoQueDisparar = true;
  } else if (DisparoRemoto) {
    TengoQueDisparar = true;
  }
  x += DireccionX * Velocidad * e;
  if (Saltando) {
    // A positive DireccionY rises; gravity lowers it until it turns negative. With 0.2 px/ms, the
    // top comes after about 1333 ms.
    y -= DireccionY * e;
    DireccionY -= kGravedad * e;
    // Landing clamps to the ground line and ends the jump.
    if (y >= YOrigen) {
      y = YOrigen;
      Saltando = false;
      DireccionY = 0;
    }
  }
  if (Decide()) {
    Cuadros(Saltando);
  } else {
    // A client takes its frames from the host and sees the leap in them: its own copies of the bombs
    // drop when the first frame of the leap comes up.
    if (frame() == kFrameAire && cuadroAnterior_ != kFrameAire) Bombas();
    // Recording the frame means bombs drop only on entering frame 4, not on every tick it shows.
    cuadroAnterior_ = frame();
  }
  if (TengoQueDisparar) {
    TengoQueDisparar = false;
    LagDisparos = 0;
    Disparado();
    DispararLasers();
  }
}

// The first rule that holds wins: within 50 px of the left edge it moves right, past the right
// edge it moves left, with the ship to its right it moves at 2, with the ship more than 50 px
// below it moves at ±3 towards it, and otherwise it picks at random.
void TMonstruo5::Elegir() {
  LagMovimiento = 0;
  ProxLagMovimiento = world_.Random(kAzarEleccion) + kMinEleccion;
  const double xs = XScroll();
  const ship::TJugador* jugador = Jugador();
  if (x < xs + kBorde) {
    DireccionX = 1;
  } else if (x + width > xs + world_.AnchoPantalla()) {
    DireccionX = -1;
  } else if (jugador != nullptr && XCentro() < jugador->XCentro()) {
    DireccionX = 2;
  } else if (jugador != nullptr && jugador->YCentro() > YCentro() + kDesnivel) {
    DireccionX = jugador->XCentro() < XCentro() ? -3 : 3;
  } else {
    DireccionX = world_.Random(4) - 1;
  }
  // Jumps only when it is not heading right, is not already jumping, and more than 3000 ms have
  // passed since its last jump.
  if (DireccionX <= 0 && !Saltando && LagSalto > kEntreSaltos && Azar(kAzarSalto)) Saltar();
}

void TMonstruo5::Saltar() {
  Saltando = true;
  LagSalto = 0;
  DireccionY = (world_.Random(50) + 70) / 512.0;
  Bombas();
}

void TMonstruo5::Bombas() {
  // The cap falls as ProbabiDisparo rises but never goes below 1: ProbabiDisparo 200 gives (400 -
  // 200) / 20 = 10.
  const int maximo = std::max(static_cast<int>(std::lrint((400 - ProbabiDisparo) / 20.0)), 1);
  const int bombas = world_.Random(maximo) + 1;
  for (int k = 0; k < bombas; ++k) {
    auto& bomba = SoltarEnemigo<TEnemigo21>(world_, Decide(), "A", DaCapsula);
    bomba.x = x + XDisparo - bomba.width / 2.0;
    bomba.y = y + YDisparo - bomba.height / 2.0;
    bomba.setZ(z());
    // Horizontal speed is zero or leftwards.
    bomba.VelX = -world_.Random(50) / 256.0;
    bomba.VelY = (world_.Random(50) + 70) / 256.0;
  }
}

// Ground frames 0..3 loop; air frames start at 4 and are capped to what exists, so a 5-frame
// picture gets a single air frame that does not loop.
void TMonstruo5::Cuadros(bool aire) {
  const int frames = Frames();
  if (frames <= kFrameAire) return;  // a picture without the jump's frames keeps its own
  const int inicio = aire ? kFrameAire : 0;
  const int cuenta = aire ? std::min(kFramesAire, frames - kFrameAire) : kFrameAire;
  if (animStart == inicio && animCount == cuenta) return;
  animStart = inicio;
  animCount = cuenta;
  animPos = 0;
  animLooped = cuenta > 1;
}

}  // namespace vantrix::enemies
