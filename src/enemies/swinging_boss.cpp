/*
 * Runs TMonstruo3, a boss with a separate arms sprite. The constructor creates the arms and keeps
 * only their handle. Each Mover swings Angulo back and forth between 0 and kMaxAngulo, then
 * MostrarBrazos re-centres the arms on the boss and sets their angle and frame. When Decide() is
 * true the boss also chases, moves once it has stood still long enough, and fires at random;
 * otherwise it fires only while DisparoRemoto is set. Matar and the destructor both look the arms
 * up by handle, so arms that are already gone are skipped.
 */
#include "enemies/swinging_boss.h"

#include <algorithm>
#include <cmath>

#include "enemies/installation.h"
#include "ship/ship_sprite.h"

namespace vantrix::enemies {

namespace {

constexpr int kProfundidadBrazos = 6;
// At 1/32 per ms, a full sweep from 0 to 255 takes about 255 * 32 = 8160 ms.
constexpr double kGiroPorMs = 1 / 32.0;
// The arms' integer angle is rewritten only when it drifts more than 2 from Angulo, so small steps
// don't reset it every move.
constexpr double kDiferenciaMinima = 2;
constexpr int kMinDecision = 2500;
constexpr int kEsperaFuera = 2000;
constexpr int kQuieto = 1500;
constexpr double kIzquierda = 10;
constexpr int kFrameCaida = 2;

}  // namespace

TMonstruo3::TMonstruo3(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, int z,
                       std::string_view subtipo, bool finalNivel)
    : TMonstruo(engine, world, id, z, subtipo, finalNivel, 3, {}) {
  // The swing starts at Angulo 0 and increases.
  DireccionA = 1;
  auto& brazos = world.Engine().create<TPiezaBase>(
      world, SubTipoEnemigo, TPiezaBase::Perfil{.prefijo = "Bos2_03", .explosionToque = -1, .explosionMuerte = 3});
  brazos.Registrar(false);
  brazos.setZ(kProfundidadBrazos);
  // With animSpeed 0 the arms never animate on their own; MostrarBrazos and CaerPartes set animPos
  // by hand.
  brazos.animSpeed = 0;
  brazos.animLooped = false;
  Brazos = brazos.handle();
}

TMonstruo3::~TMonstruo3() {
  if (platform::Sprite* brazos = engine().get(Brazos)) brazos->kill();
}

void TMonstruo3::Matar() {
  TMonstruo::Matar();
  if (platform::Sprite* brazos = engine().get(Brazos)) brazos->kill();
}

void TMonstruo3::Mover(int e) {
  if (Decide()) {
    Balancear(e);
    Perseguir(e, kMinDecision, kEsperaFuera, kIzquierda, true);
    // The boss only moves after LagMovimiento exceeds kQuieto (1500 ms).
    if (LagMovimiento > kQuieto) {
      x += DireccionX * Velocidad * e;
      y += DireccionY * Velocidad * e;
    }
    // A shot needs the interval to have passed and a roll of Random(ProbabiDisparo) equal to 1;
    // LagDisparos restarts the interval.
    if (LagDisparos > LagEntreDisparos && ProbabiDisparo > 0 && world_.Random(ProbabiDisparo) == 1) {
      LagDisparos = 0;
      Disparado();
      DispararLasers(1, kLasers, true);
    }
  } else if (DisparoRemoto) {
    DispararLasers(1, kLasers, true);
  }
  MostrarBrazos();
}

void TMonstruo3::Balancear(int e) {
  // For example, e = 16 ms changes Angulo by 0.5; at either bound it is clamped and DireccionA
  // flips.
  Angulo += DireccionA * e * kGiroPorMs;
  if (Angulo >= kMaxAngulo) {
    Angulo = kMaxAngulo;
    DireccionA = -1;
  } else if (Angulo <= 0) {
    Angulo = 0;
    DireccionA = 1;
  }
  // Publishes the swing as Angulo / 3 + 8: 0 gives 8 and 255 gives 93. AplicarValores inverts
  // this, so 93 * 3 - 24 = 255.
  ParametroOnline1 = static_cast<int>(std::lrint(Angulo / 3 + 8));
}

void TMonstruo3::MostrarBrazos() {
  platform::Sprite* brazos = engine().get(Brazos);
  if (brazos == nullptr) return;
  ship::CentreOn(*brazos, XCentro(), YCentro());
  if (std::abs(brazos->angle - Angulo) > kDiferenciaMinima) brazos->angle = static_cast<int>(std::lrint(Angulo));
  // The first half of the frames swings one way, the second half mirrors it the other way.
  const int frames = brazos->animCount;
  // mitad is at least 1, so mitad - 1 can never go negative in the next line.
  const int mitad = std::max(frames / 2, 1);
  // With 8 frames, mitad is 4. Angulo 128 gives 128 / 256 * 4 = 2, and Angulo 255 gives 3.98,
  // which truncates to 3. On the way back (DireccionA -1) the same swing uses frame 4 + 2 = 6.
  const int paso = std::min(static_cast<int>(Angulo / (kMaxAngulo + 1) * mitad), mitad - 1);
  brazos->animPos = std::clamp(DireccionA > 0 ? paso : mitad + paso, 0, std::max(frames - 1, 0));
}

void TMonstruo3::AplicarValores(int valor1, int) {
  // Values below 8 lie outside the encoding above and are ignored.
  if (valor1 < 8) return;
  Angulo = valor1 * 3 - 24;
  if (platform::Sprite* brazos = engine().get(Brazos)) brazos->angle = static_cast<int>(Angulo);
}

void TMonstruo3::CaerPartes(int, double) {
  auto* brazos = static_cast<TEnemigo*>(engine().get(Brazos));
  if (brazos == nullptr) return;
  // While falling, the arms can't be killed, don't collide, stay pinned at the boss's centre with
  // its angle, and show frame kFrameCaida, capped at their last frame.
  brazos->PuedoMatar = false;
  brazos->SetNoColision(true);
  ship::CentreOn(*brazos, XCentro(), YCentro());
  brazos->angle = angle;
  brazos->animPos = std::min(kFrameCaida, std::max(brazos->animCount - 1, 0));
}

}  // namespace vantrix::enemies
