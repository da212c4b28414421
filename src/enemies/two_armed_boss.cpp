#include "enemies/two_armed_boss.h"

#include <cmath>

#include "enemies/installation.h"
#include "ship/player_ship.h"
#include "ship/ship_sprite.h"

namespace vantrix::enemies {

namespace {

constexpr int kMinDecision = 4000;
constexpr int kEsperaBorde = 2500;
constexpr int kQuieto = 2000;
constexpr double kIzquierda = 100;
constexpr double kGiroMano = 0.05;
constexpr double kRotacionPorGrado = 0.72;
constexpr double kPiezasCaida = 10;

}  // namespace

TMonstruo7::TMonstruo7(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, int z,
                       std::string_view subtipo, bool finalNivel)
    : TMonstruo(engine, world, id, z, subtipo, finalNivel, 7, {}) {}

TMonstruo7::~TMonstruo7() { Quitar(); }

void TMonstruo7::Matar() {
  TMonstruo::Matar();
  Quitar();
}

void TMonstruo7::Quitar() {
  for (auto& brazo : ListaBrazo) {
    for (const platform::SpriteHandle handle : brazo) {
      if (platform::Sprite* pieza = engine().get(handle)) pieza->kill();
    }
  }
}

void TMonstruo7::Armar() {
  armado_ = true;
  XAnt = x;
  YAnt = y;
  for (int b = 0; b < 2; ++b) {
    double ax = 0;
    double ay = 0;
    Anclar(b, ax, ay);
    for (int k = 0; k < kPiezas; ++k) {
      const bool mano = k == kPiezas - 1;
      auto& pieza = world_.Engine().create<TPiezaBase>(
          world_, SubTipoEnemigo, TPiezaBase::Perfil{.prefijo = mano ? "Bos3_07" : "Bos2_07", .explosionMuerte = 3});
      pieza.Registrar(false);
      pieza.setZ(z() + (b == 0 ? -1 : 1));
      ship::CentreOn(pieza, ax, ay);
      ListaBrazo[static_cast<std::size_t>(b)].push_back(pieza.handle());
    }
  }
}

void TMonstruo7::Anclar(int brazo, double& ax, double& ay) const {
  ax = brazo == 0 ? x + width / 6.0 : XCentro();
  ay = brazo == 0 ? y + height / 4.0 : YCentro();
}

void TMonstruo7::Mover(int e) {
  if (!armado_) Armar();
  if (Decide()) {
    Perseguir(e, kMinDecision, kEsperaBorde, kIzquierda);
    if (LagMovimiento > kQuieto) {
      x += DireccionX * Velocidad * e;
      y += DireccionY * Velocidad * e;
    }
    if (LagDisparos > LagEntreDisparos) {
      LagDisparos = 0;
      HeDisparado = 0;
      DispararLasers(1, kLasers, true);
    }
  } else if (DisparoRemoto) {
    DispararLasers(1, kLasers, true);
  }
  // The arms go where the boss went, then reach.
  const double dx = x - XAnt;
  const double dy = y - YAnt;
  XAnt = x;
  YAnt = y;
  for (int b = 0; b < 2; ++b) MoverBrazo(b, e, dx, dy);
}

void TMonstruo7::MoverBrazo(int b, int e, double dx, double dy) {
  std::vector<platform::Sprite*> piezas;
  for (const platform::SpriteHandle handle : ListaBrazo[static_cast<std::size_t>(b)]) {
    platform::Sprite* pieza = engine().get(handle);
    if (pieza == nullptr) return;
    pieza->x += dx;
    pieza->y += dy;
    piezas.push_back(pieza);
  }
  double tx = 0;
  double ty = 0;
  CentroSeguido(tx, ty);
  double ax = 0;
  double ay = 0;
  Anclar(b, ax, ay);
  ship::CentreOn(*piezas[0], ax, ay);
  for (std::size_t k = 1; k < piezas.size(); ++k) {
    const platform::Sprite& previa = *piezas[k - 1];
    AcercarPieza(*piezas[k], tx, ty, e * Velocidad, previa.x + previa.width / 2.0, previa.y + previa.height / 2.0,
                 e * Velocidad / 2);
  }
  platform::Sprite& mano = *piezas.back();
  double& angulo = Angulo[static_cast<std::size_t>(b)];
  GirarHacia(angulo, AnguloDe(mano.x + mano.width / 2.0 - tx, mano.y + mano.height / 2.0 - ty), kGiroMano * e);
  mano.angle = static_cast<int>(std::lrint(angulo * kRotacionPorGrado));
}

void TMonstruo7::CaerPartes(int, double caida) {
  for (auto& brazo : ListaBrazo) {
    for (std::size_t k = 0; k < brazo.size(); ++k) {
      if (platform::Sprite* pieza = engine().get(brazo[k])) pieza->y += caida * (kPiezasCaida - k) / kPiezasCaida;
    }
  }
}

}  // namespace vantrix::enemies
