/*
 * Runs TMonstruo7, a boss with two arms that are built on its first Mover, not in the constructor.
 * Each arm is a list of kPiezas piece handles in ListaBrazo, and the last piece uses the hand
 * picture. Each move, Rondar moves the boss, Desplazamiento yields its displacement from
 * XAnt/YAnt, and MoverBrazo shifts each arm's pieces by it and reaches from the arm's anchor
 * towards the followed ship's centre. Quitar kills every piece and is called from both Matar and
 * the destructor.
 */
#include "enemies/two_armed_boss.h"

#include <cmath>

#include "enemies/boss_arm.h"
#include "enemies/installation.h"
#include "ship/player_ship.h"
#include "ship/ship_sprite.h"

namespace vantrix::enemies {

namespace {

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
  for (auto& brazo : ListaBrazo) MatarPiezas(engine(), brazo, false);
}

void TMonstruo7::Armar() {
  armado_ = true;
  // Seeds the previous position with the position at build time, so the first displacement is
  // measured from there.
  XAnt = x;
  YAnt = y;
  for (int b = 0; b < 2; ++b) {
    double ax = 0;
    double ay = 0;
    Anclar(b, ax, ay);
    for (int k = 0; k < kPiezas; ++k) {
      const bool mano = k == kPiezas - 1;
      TPiezaBase& pieza = NuevaParte({.prefijo = mano ? "Bos3_07" : "Bos2_07", .explosionMuerte = 3},
                                     z() + (b == 0 ? -1 : 1));
      ship::CentreOn(pieza, ax, ay);
      ListaBrazo[static_cast<std::size_t>(b)].push_back(pieza.handle());
    }
  }
}

void TMonstruo7::Anclar(int brazo, double& ax, double& ay) const {
  // Arm 0 is anchored a sixth of the width and a quarter of the height in from the top-left; arm 1
  // at the centre.
  ax = brazo == 0 ? x + width / 6.0 : XCentro();
  ay = brazo == 0 ? y + height / 4.0 : YCentro();
}

void TMonstruo7::Mover(int e) {
  if (!armado_) Armar();
  Rondar(e);
  // The arms go where the boss went, then reach.
  double dx = 0;
  double dy = 0;
  Desplazamiento(XAnt, YAnt, dx, dy);
  for (int b = 0; b < 2; ++b) MoverBrazo(b, e, dx, dy);
}

void TMonstruo7::MoverBrazo(int b, int e, double dx, double dy) {
  const auto piezas = PiezasDelBrazo(engine(), ListaBrazo[static_cast<std::size_t>(b)], dx, dy);
  // The pull is half the step; for example, e = 20 and Velocidad 0.5 give paso 10 and tiron 5.
  Alcance alcance{.paso = e * Velocidad, .tiron = e * Velocidad / 2};
  CentroSeguido(alcance.tx, alcance.ty);
  Anclar(b, alcance.ax, alcance.ay);
  Alcanzar(piezas, alcance, Angulo[static_cast<std::size_t>(b)], e);
}

void TMonstruo7::CaerPartes(int, double caida) {
  // Each arm drops with the same caida and kPiezasCaida of 10.
  for (const auto& brazo : ListaBrazo) CaerBrazo(brazo, caida, kPiezasCaida);
}

}  // namespace vantrix::enemies
