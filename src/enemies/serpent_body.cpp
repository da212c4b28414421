/*
 * Drives a serpent's head and its trailing body. Serpentear steers the head with Girar and moves
 * it. Every kLagCuerpo ms, SeguirCabeza pushes the head's screen centre and rotation into each
 * piece's ring queue and places the piece at the entry that comes out. The entry that comes out is
 * passed on to the next piece, so each piece trails the head by the sum of the queue lengths up to
 * it. ArrastrarCuerpo keeps the pieces riding the scroll between pushes. LlenarCola must run on a
 * piece first, since a piece with an empty queue is skipped.
 */
#include "enemies/serpent_body.h"

#include <cmath>
#include <numbers>

#include "enemies/installation.h"
#include "ship/ship_sprite.h"

namespace vantrix::enemies {

namespace {

constexpr double kGiro = 0.08;
constexpr double kContraGiro = 0.12;
constexpr int kMaxMismoGiro = 400;

double Radianes(double grados) { return grados * std::numbers::pi / 180; }
int Signo(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

}  // namespace

void SerpentBody::Girar(int e, double diferencia) {
  // Differences of 1 degree or less count as no turn.
  const int sentido = std::abs(diferencia) > 1 ? Signo(diferencia) : 0;
  if (contraGiro_ != 0) {
    // Unwinds a long turn until the way to the ship lies on the other side.
    if (sentido == contraGiro_) {
      contraGiro_ = 0;
      ContadorDireccion = 0;
    } else {
      // Unwinds at 0.12 degrees per ms, faster than the normal 0.08, and wraps into 0..360.
      Angulo = std::fmod(Angulo + contraGiro_ * kContraGiro * e + 360, 360);
      return;
    }
  }
  if (sentido == 0) return;
  // Counts consecutive decisions in the same direction. Past 400 the head unwinds the other way,
  // which at e = 16 is about 6.4 s of turning one way.
  ContadorDireccion = sentido == UltimaDireccion ? ContadorDireccion + 1 : 0;
  UltimaDireccion = sentido;
  if (ContadorDireccion > kMaxMismoGiro) contraGiro_ = -sentido;
  GirarHacia(Angulo, Angulo + diferencia, kGiro * e);
}

void SerpentBody::Serpentear(platform::Sprite& cabeza, int e, double velocidad, bool decide, double tx,
                             double ty) {
  if (decide) {
    const double cx = cabeza.x + cabeza.width / 2.0;
    const double cy = cabeza.y + cabeza.height / 2.0;
    // The difference is from the target to the head, so moving along Angulo + 180 carries the head
    // towards the target.
    Girar(e, DiferenciaAngulos(Angulo, AnguloDe(cx - tx, cy - ty)));
    cabeza.x += std::cos(Radianes(Angulo + 180)) * velocidad * e;
    cabeza.y += std::sin(Radianes(Angulo + 180)) * velocidad * e;
  }
  cabeza.angle = static_cast<int>(std::lrint(Angulo * kRotacionPorGrado));
}

void SerpentBody::LlenarCola(TPiezaBase& pieza, int separacion) {
  const TPiezaBase::Entrada inicio{pieza.ScreenX() + pieza.width / 2.0, pieza.ScreenY() + pieza.height / 2.0, 0};
  pieza.ListaCordenadas.assign(static_cast<std::size_t>(separacion) + 1, inicio);
  pieza.Primera = 0;
}

void SerpentBody::SeguirCabeza(const platform::Sprite& cabeza, int e) {
  LagCuerpo += e;
  if (LagCuerpo <= kLagCuerpo) return;
  LagCuerpo = 0;
  platform::SpriteEngine& engine = cabeza.engine();
  TPiezaBase::Entrada entrada{ship::ScreenXOf(cabeza) + cabeza.width / 2.0,
                              ship::ScreenYOf(cabeza) + cabeza.height / 2.0, cabeza.angle};
  for (const platform::SpriteHandle handle : ListaCuerpo) {
    auto* pieza = static_cast<TPiezaBase*>(engine.get(handle));
    if (pieza == nullptr || pieza->ListaCordenadas.empty()) continue;
    std::vector<TPiezaBase::Entrada>& cola = pieza->ListaCordenadas;
    std::swap(entrada, cola[pieza->Primera]);  // the oldest out, the newest in
    // Primera advances modulo the queue size, so it always points at the oldest entry.
    pieza->Primera = (pieza->Primera + 1) % cola.size();
    ship::CentreOn(*pieza, entrada.x - engine.x(), entrada.y - engine.y());
    pieza->angle = entrada.angulo;
  }
}

void SerpentBody::ArrastrarCuerpo(platform::SpriteEngine& engine) const {
  for (const platform::SpriteHandle handle : ListaCuerpo) {
    if (platform::Sprite* pieza = engine.get(handle)) ship::RideScroll(*pieza);
  }
}

int SerpentBody::PiezasVivas(platform::SpriteEngine& engine) const {
  int vivas = 0;
  for (const platform::SpriteHandle handle : ListaCuerpo) {
    const platform::Sprite* pieza = engine.get(handle);
    // A released piece or a dead one is not counted.
    if (pieza != nullptr && !pieza->dead()) ++vivas;
  }
  return vivas;
}

}  // namespace vantrix::enemies
