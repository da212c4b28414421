/*
 * Runs four installations that release flying enemies through SoltarEnemigo. Each Mover keeps its
 * timers and animation on the deciding machine and calls Soltar when a release is due. Remoto
 * calls Soltar directly. Every release first looks for a target ship and does nothing if there is
 * none.
 */
#include "enemies/spawner_installations.h"

#include <algorithm>
#include <cmath>

#include "enemies/aimed_enemies.h"
#include "enemies/cell_enemies.h"
#include "enemies/special_enemies.h"
#include "enemies/turret_enemies.h"
#include "ship/player_list.h"
#include "ship/player_ship.h"
#include "ship/ship_sprite.h"
#include "stage/stage_event.h"

namespace vantrix::enemies {

namespace {

constexpr int kTiempoFrame = 200;
constexpr double kVelocidadMisilCinta = 0.2;
constexpr int kProfundidadMisilCinta = 5;
constexpr int kTiempoHuevo = 3200;
constexpr int kEsperaNido = 3200;
constexpr int kAzarNido = 3000;
constexpr int kMoscas = 4;
constexpr double kAlturaHuevo = 15;
constexpr int kCapsulaMosca = 5;
constexpr double kXXMoscas[kMoscas] = {-0.15, -0.1, 0.1, 0.15};
constexpr double kYYMoscas[kMoscas] = {0.1, 0.15, 0.15, 0.1};
constexpr int kEntreOrbitas = 400;

}  // namespace

TBase1::TBase1(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, std::string_view subtipo,
               std::uint16_t capsula)
    : TBase(engine, world, id, subtipo, capsula, 1, {.muereEnMove = true}) {
  animLooped = false;
  animSpeed = 0;
  animPause = 0;
  Bocabajo = SubtipoEn("BDFH");
}

void TBase1::Mover(int) {
  if (!Decide()) return;
  const int ultimo = std::max(animCount - 1, 0);
  switch (Paso) {
    case 1:
      // Example: Parametro1 150 means waiting 1500 ms closed.
      if (Lag > Parametro1 * 10) {
        Lag = 0;
        Paso = 2;
      }
      break;
    case 2:
      if (Lag > kTiempoFrame) {
        Lag = 0;
        animPos += 1;
        // Opening ends after the last frame: animPos is clamped back to the last frame and the
        // release count restarts.
        if (animPos >= animCount) {
          animPos = ultimo;
          Paso = 3;
          EnemigosSalidos = 0;
        }
      }
      break;
    case 3:
      if (Lag > Parametro2 * 100) {
        Lag = 0;
        Disparado();
        // The count rises before Soltar, so the sixth call still releases, and a call that finds
        // no ship still counts.
        if (++EnemigosSalidos >= kSueltas) Paso = 4;
        Soltar();
      }
      break;
    default:
      if (Lag > kTiempoFrame) {
        Lag = 0;
        animPos -= 1;
        if (animPos <= 0) {
          animPos = 0;
          Paso = 1;
        }
      }
      break;
  }
}

void TBase1::Soltar() {
  ship::TJugador* nave = NaveCercana();
  // Nothing is released unless the origin lies to the right of the ship's XScroll.
  if (nave == nullptr || XOrigen() <= nave->XScroll) return;
  auto& riser = SoltarEnemigo<TEnemigo14>(world_, Decide(), "A", DaCapsula);
  riser.x = XOrigen() - riser.width / 2.0;
  riser.y = YOrigen() + YDisparo - riser.height / 2.0;
  riser.setZ(z());
  riser.YOrigen = std::lrint(riser.y);
  riser.Velocidad = Velocidad;
  riser.ProbabiDisparo = ProbabiDisparo;
  // Upside-down subtypes B, D, F and H send their risers down.
  riser.Subo = !Bocabajo;
  riser.SeguirA(nave);
  // The riser moves horizontally toward the ship.
  riser.Direccion = riser.x > nave->x ? -1 : 1;
}

TBase2::TBase2(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, std::string_view subtipo,
               std::uint16_t capsula)
    : TBase(engine, world, id, subtipo, capsula, 2, {.explosionToque = -1, .lagEntreDisparos = 200}) {}

void TBase2::Mover(int e) {
  y += e * Velocidad;
  const double yScroll = YScrollDe(NaveMasCercana());
  // The conveyor's sprite wraps around the nearest ship's view: past yScroll + 500 it reappears
  // above the top, and above the top it reappears at the view's bottom.
  if (y > yScroll + 500) {
    y = yScroll - height;
  } else if (y < yScroll - (height + 20)) {
    y = yScroll + kAltoPantalla;
  }
  if (!Decide()) return;
  const int f = frame();
  if (LagDisparos > LagEntreDisparos && ProbabiDisparo > 0 && world_.Random(ProbabiDisparo) == 1 &&
      (f == 0 || f == 2)) {
    Soltar();
  }
}

void TBase2::Soltar() {
  // In the first half of the frames the origin is on the left side, and in the second half it is
  // mirrored to the right.
  const double ox = frame() < Frames() / 2.0 ? x + XDisparo : x + width - XDisparo;
  const double oy = YOrigen();
  ship::TJugador* nave = NaveMasCercana();
  if (nave == nullptr || ox <= nave->XScroll || std::hypot(nave->XCentro() - ox, nave->YCentro() - oy) >= kAlcance)
    return;
  LagDisparos = 0;
  Disparado();
  auto& misil = SoltarEnemigo<TEnemigo15>(world_, Decide(), "B", 0);
  ship::CentreOn(misil, ox, oy);
  misil.setZ(z() + kProfundidadMisilCinta);
  misil.Velocidad = kVelocidadMisilCinta;
  misil.ProbabiDisparo = 0;
  misil.Grupo = 0;
  const ship::TJugador* local = world_.ship.players.JugadorLocal();
  // The missile follows the local player when there is one; otherwise it follows the nearest ship.
  misil.SeguirA(local != nullptr ? local : nave);
  misil.Preparar({});
}

TBase13::TBase13(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, std::string_view subtipo,
                 std::uint16_t capsula)
    : TBase(engine, world, id, subtipo, capsula, 13, {.puntosMuerte = 1500, .muereEnMove = true}) {
  animSpeed = 0;
  animLooped = false;
  Bocabajo = SubtipoEn("BDFH");
}

void TBase13::Mover(int) {
  if (!Decide()) return;
  if (LagMovimiento > kTiempoHuevo) {
    LagMovimiento = 0;
    // The egg grows one frame every 3200 ms and stops at the last frame.
    animPos = std::min(animPos + 1, static_cast<double>(std::max(animCount - 1, 0)));
  }
  // The threshold is drawn again on every call.
  if (LagDisparos > kEsperaNido + world_.Random(kAzarNido)) Soltar();
}

void TBase13::Soltar() {
  // The lag resets even when no ship is found, so the nest waits again.
  LagDisparos = 0;
  Disparado();
  ship::TJugador* nave = NaveCercana();
  if (nave == nullptr) return;
  for (int i = 0; i < kMoscas; ++i) {
    const bool conCapsula = Azar(kCapsulaMosca);
    auto& mosca = SoltarEnemigo<TEnemigo23>(world_, Decide(), conCapsula ? "B" : "A", conCapsula ? 1 : 0);
    mosca.x = XOrigen() - mosca.width / 2.0;
    // The launch point moves 15 units per frame of egg growth. Upside-down nests launch from their
    // bottom edge.
    mosca.y = Bocabajo ? y + height - YDisparo + frame() * kAlturaHuevo : YOrigen() - frame() * kAlturaHuevo;
    mosca.setZ(z());
    mosca.Velocidad = Velocidad;
    mosca.ProbabiDisparo = ProbabiDisparo;
    mosca.SeguirA(Seguido());
    // The y offsets are mirrored for upside-down nests.
    const double yy = kYYMoscas[i] * (Bocabajo ? 1 : -1);
    mosca.EmpezarDardo(kXXMoscas[i], yy, world_.Random(350) + 150);
  }
}

TBase14::TBase14(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, std::string_view subtipo,
                 std::uint16_t capsula)
    : TBase(engine, world, id, subtipo, capsula, 14, {.puntosMuerte = 1500}) {
  // The last frame is left out of the loop because it is shown only once the portal is beaten.
  animCount = std::max(Frames() - 1, 1);
  animLooped = true;
  Bocabajo = SubtipoEn("BDFH");
  // The glow is created hidden and keeps its handle; the destructor kills it.
  auto& brillo = engine.create<TAdorno>(world.Mapa(), PrefijoAuxiliar(2), SubTipoEnemigo.empty() ? 'A' : SubTipoEnemigo[0]);
  brillo.visible = false;
  SpriteSaliendo = brillo.handle();
}

TBase14::~TBase14() {
  if (platform::Sprite* brillo = engine().get(SpriteSaliendo)) brillo->kill();
}

void TBase14::MostrarBrillo(bool visible) {
  platform::Sprite* brillo = engine().get(SpriteSaliendo);
  if (brillo == nullptr) return;
  brillo->visible = visible;
  brillo->setZ(z() + 1);
  ship::CentreOn(*brillo, XOrigen(), YOrigen());
}

void TBase14::Mover(int) {
  if (HeMuerto) {
    MostrarBrillo(false);
    // Once the portal is beaten, only the last frame stays on screen.
    animStart = std::max(Frames() - 1, 0);
    animCount = 1;
    animPos = 0;
    return;
  }
  MostrarBrillo(Paso == 2);
  if (!Decide()) return;
  if (Paso == 1) {
    // Example: Parametro2 50 means 500 ms of rest.
    if (Lag > Parametro2 * 10) {
      Lag = 0;
      Paso = 2;
      EnemigosSalidos = 0;
    }
  } else if (Lag > kEntreOrbitas) {
    Lag = 0;
    Disparado();
    // The portal shares TBase1's count of 6 releases per opening.
    if (++EnemigosSalidos >= TBase1::kSueltas) Paso = 1;
    Soltar();
  }
}

void TBase14::Soltar() {
  // Only ships within 700 units count as targets.
  ship::TJugador* nave = NaveCercana(kAlcancePortal);
  if (nave == nullptr) return;
  auto& orbita = SoltarEnemigo<TEnemigo27>(world_, Decide(), SubTipoEnemigo, DaCapsula);
  orbita.x = XOrigen() - orbita.width / 2.0;
  orbita.y = YOrigen() + YDisparo - orbita.height / 2.0;
  orbita.setZ(z() - 1);
  orbita.Velocidad = Velocidad;
  orbita.ProbabiDisparo = ProbabiDisparo;
  orbita.SeguirA(nave);
  orbita.Parametro1 = Parametro1;
}

}  // namespace vantrix::enemies
