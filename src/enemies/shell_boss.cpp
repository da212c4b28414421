/*
 * Drives the shell boss. Its animation frames show the shell opening, from frame 0 (open) to the
 * last frame (closed). The sprite's own animation is stopped and animPos is moved by hand in
 * Cambiar. The deciding machine moves it up and down inside the view, toggles the shell now and
 * then and fires. Other machines only read the state back from the frame.
 */
#include "enemies/shell_boss.h"

#include <algorithm>

namespace vantrix::enemies {

namespace {

constexpr double kAperturaMinima = 1 / 8192.0;  // a speed of 0 would never finish a change
constexpr int kAzarDireccion = 100;
constexpr int kAzarCambio = 40;

}  // namespace

TMonstruo1::TMonstruo1(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, int z,
                       std::string_view subtipo, bool finalNivel)
    : TMonstruo(engine, world, id, z, subtipo, finalNivel, 1, {}) {
  // The sprite's animSpeed is reused as the opening speed in frames per ms.
  VelocidadApertura = std::max(animSpeed, kAperturaMinima);
  animSpeed = 0;
  animLooped = false;
  DireccionY = 1;
}

void TMonstruo1::Mover(int e) {
  SeguirA(nullptr);  // the nearest ship
  const int ultimo = std::max(animCount - 1, 0);
  if (!Decide()) {
    // Frames strictly between the ends mean the shell is changing; any frame before the last means
    // it is open.
    Cambiando = frame() > 0 && frame() < ultimo;
    Abierto = frame() < ultimo;
    if (DisparoRemoto) Disparar();
    return;
  }
  LagCambiar += e;
  const double ys = YScroll();
  // The shell turns down when above the view's top, turns up when its bottom passes the view's
  // bottom, and otherwise may flip at random.
  if (ys > y) {
    DireccionY = 1;
  } else if (y + height > ys + kAltoPantalla) {
    DireccionY = -1;
  } else if (Azar(kAzarDireccion)) {
    DireccionY = -DireccionY;
  }
  // While the shell is changing it neither moves nor fires.
  if (Cambiando) {
    Cambiar(e);
    return;
  }
  y += DireccionY * Velocidad * e;
  if (LagCambiar > kEntreCambios && Azar(kAzarCambio)) {
    Abierto = !Abierto;
    Cambiando = true;
    LagCambiar = 0;
  } else if (LagDisparos > ProxLagDisparo && ProbabiDisparo > 0) {
    Disparar();
  }
}

void TMonstruo1::Cambiar(int e) {
  const double ultimo = std::max(animCount - 1, 0);
  // Example: with 4 frames and a speed of 0.001, a full change takes 3 / 0.001 = 3000 ms.
  animPos += (Abierto ? -1 : 1) * e * VelocidadApertura;
  if (animPos >= ultimo || animPos <= 0) {
    animPos = std::clamp(animPos, 0.0, ultimo);
    Cambiando = false;
  }
}

void TMonstruo1::Disparar() {
  LagDisparos = 0;
  Disparado();
  if (!Cambiando && Jugador() != nullptr) {
    if (Abierto) {
      DispararLasers(7, 10, true);
    } else {
      DispararLasers(1, 6, true);
    }
  }
  // The next delay is LagEntreDisparos plus world_.Random(4 * ProbabiDisparo).
  ProxLagDisparo = world_.Random(4 * ProbabiDisparo) + LagEntreDisparos;
}

}  // namespace vantrix::enemies
