/*
 * Runs four enemies fixed to the scenery, each with a Mover that is called with the elapsed ms e.
 * TEnemigo5 only chooses its frame from how far the followed ship is to its side. TEnemigo10 fires
 * beams on a timer and a random roll. TEnemigo14 climbs or drops past its target's height, then
 * flies off horizontally. TEnemigo25 loops through waiting, coming out, firing a six-bullet ring
 * and hiding again, and can be killed only while it is out. Each Preparar derives its timing or
 * origin from Parametro1 and the spawn position.
 */
#include "enemies/turret_enemies.h"

#include <algorithm>
#include <cmath>

#include "enemies/bullet_shots.h"
#include "enemies/laser_shots.h"
#include "stage/stage.h"

namespace vantrix::enemies {

namespace {

constexpr int kGiroTorreta = 90;
constexpr int kFrameCentral = 5;
constexpr int kVelocidadLaser = 50;
constexpr int kPotenciaLaser = 10;
constexpr double kSalida = 50;
constexpr int kVelocidadAnillo = 4;

struct Direccion {
  double x;
  double y;
};
constexpr Direccion kAnillo[] = {{0.8, -0.8}, {1, 0}, {0.8, 0.8}, {-0.8, 0.8}, {-1, 0}, {-0.8, -0.8}};

}  // namespace

TEnemigo5::TEnemigo5(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                     std::string_view subtipo, std::uint16_t capsula)
    : FlyingEnemy(engine, world, id, subtipo, capsula, 5, {.fijo = true}) {
  animSpeed = 0;
  animLooped = false;
}

void TEnemigo5::Mover(int) {
  double tx = 0;
  double ty = 0;
  CentroSeguido(tx, ty);
  // Each 90 px of horizontal offset moves one frame. For example, a target centre 180 px to the
  // right gives d = -2 and frame 7. The clamp to ±5 keeps frames in 0..10, with 5 facing straight.
  const long d = std::lrint((XCentro() - tx) / kGiroTorreta);
  const int frame = kFrameCentral - static_cast<int>(std::clamp(d, -5L, 5L));
  animPos = std::clamp(frame, 0, std::max(animCount - 1, 0));
}

TEnemigo10::TEnemigo10(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                       std::string_view subtipo, std::uint16_t capsula)
    : FlyingEnemy(engine, world, id, subtipo, capsula, 10,
                  {.fijo = true, .puntosToque = 100, .puntosMuerte = 500, .disparaNormal = false}) {}

// Parametro1 counts in units of 100 ms, and values of 0 or below become 1, i.e. 100 ms.
void TEnemigo10::Preparar(const stage::TBRMEvento&) { LagEntreDisparos = std::max(Parametro1, 1) * 100; }

void TEnemigo10::Mover(int) {
  // Fires only when the interval has passed and Random(ProbabiDisparo) rolls 1.
  if (LagDisparos <= LagEntreDisparos || world_.Random(ProbabiDisparo) != 1) return;
  LagDisparos = 0;
  auto& laser =
      world_.Engine().create<TDisparoEnemigo2>(world_, ScreenX() > 0, 0, 0, kPotenciaLaser, kVelocidadLaser);
  laser.x = x;
  // The beam starts at the turret's left x, centred vertically on it.
  laser.y = YCentro() - laser.height / 2.0;
  laser.SetPadre(*this);
}

TEnemigo14::TEnemigo14(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                       std::string_view subtipo, std::uint16_t capsula)
    : FlyingEnemy(engine, world, id, subtipo, capsula, 14, {.fijo = true}) {}

void TEnemigo14::Preparar(const stage::TBRMEvento&) {
  YOrigen = y;
  // Parametro1 0 means it rises; any other value means it drops.
  Subo = Parametro1 == 0;
}

void TEnemigo14::Mover(int e) {
  if (!enHorizontal_) {
    double tx = 0;
    double ty = 0;
    CentroSeguido(tx, ty);
    y += (Subo ? -1 : 1) * Velocidad * e;
    const bool pasado = Subo ? YCentro() < ty : YCentro() > ty;
    // It goes horizontal only once it has both passed the target's height and travelled at least
    // kSalida (50 px) from YOrigen.
    enHorizontal_ = pasado && std::abs(y - YOrigen) >= kSalida;
  } else {
    // Horizontal flight runs at twice Velocidad, leftwards by default.
    x += Direccion * 2 * Velocidad * e;
  }
  const stage::TBRMMapa* mapa = world_.Mapa();
  // It leaves off the screen's left or past the map's width.
  if (ScreenX() < -width || (mapa != nullptr && x > mapa->AnchoMapa)) Salir();
}

TEnemigo25::TEnemigo25(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                       std::string_view subtipo, std::uint16_t capsula)
    : FlyingEnemy(engine, world, id, subtipo, capsula, 25, {.fijo = true, .disparaNormal = false}),
      puedoMorir_(PuedoMorir) {
  // Subtypes starting with A, B, E or F come out upwards; an empty subtype comes out downwards.
  Subo =
      !SubTipoEnemigo.empty() && std::string_view("ABEF").find(SubTipoEnemigo[0]) != std::string_view::npos;
  PuedoMorir = false;
}

void TEnemigo25::Preparar(const stage::TBRMEvento&) { YOrigen = y; }

void TEnemigo25::Mover(int e) {
  const double fuera = Subo ? -1 : 1;  // the way out of its hiding place
  const double paso = Velocidad * e;
  switch (Paso) {
    case 0:
      // Waits Parametro1 * 100 ms; for example, 30 waits 3000 ms. A negative value waits 0.
      if (LagMovimiento >= std::max(Parametro1, 0) * 100) {
        Paso = 1;
        PuedoMorir = puedoMorir_;
      }
      break;
    case 1:
      y += fuera * paso;
      if (std::abs(y - YOrigen) >= kSalida) {
        // The ring fires once per emergence, 50 px out, and only if the enemy is on screen then.
        if (EnPantalla()) Disparar();
        Paso = 2;
      }
      break;
    case 2:
      y += fuera * paso;
      // It keeps going until it reaches the screen band 20..460 - height, then turns back.
      if (ScreenY() < 20 || ScreenY() > 460 - height) Paso = 3;
      break;
    default:
      y -= fuera * paso;
      // A product of 0 or below means it has reached or passed YOrigen, so it snaps there and
      // restarts the wait, invulnerable again.
      if ((y - YOrigen) * fuera <= 0) {
        y = YOrigen;
        Paso = 0;
        LagMovimiento = 0;
        PuedoMorir = false;
      }
      break;
  }
  if (ScreenX() < -200) Salir();
}

void TEnemigo25::Disparar() {
  // Six bullets, one per direction; the diagonals use 0.8 components.
  for (const Direccion& d : kAnillo) {
    world_.Engine().create<TDisparoEnemigoNormal2>(world_, XCentro(), YCentro(), d.x, d.y, kVelocidadAnillo,
                                                   0, "DisparoEnemigo");
  }
}

}  // namespace vantrix::enemies
