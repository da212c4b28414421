/*
 * Shares behaviour among the flying enemies. The constructor loads the picture named after the
 * type number and copies a PerfilVolador into the scoring, explosion and shooting fields. Each
 * tick, move runs the scroll ride first, then the Inerte check, then the subtype's Mover, and
 * MoveComun only if Mover left the enemy alive. The leaving tests, aiming, scaling and scenery
 * probe are helpers that subtypes call from their Mover.
 */
#include "enemies/flying_enemy.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "ship/player_ship.h"
#include "ship/scenery_probe.h"
#include "ship/ship_sprite.h"
#include "stage/map_layer.h"
#include "stage/stage.h"

namespace vantrix::enemies {

namespace {

// Builds "Enemy" followed by the type padded to two digits, e.g. tipo 7 gives "Enemy07"; snprintf
// truncates rather than write past the 16-byte buffer.
std::string Prefijo(int tipo) {
  char nombre[16];
  std::snprintf(nombre, sizeof nombre, "Enemy%02d", tipo);
  return nombre;
}

}  // namespace

FlyingEnemy::FlyingEnemy(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                         std::string_view subtipo, std::uint16_t capsula, int tipo,
                         const PerfilVolador& perfil)
    : TEnemigo(engine, world, id, subtipo, tipo, 'N'), fijo_(perfil.fijo) {
  PonerImagen(Prefijo(tipo));
  DaCapsula = capsula;
  PuntosToque = perfil.puntosToque;
  PuntosMuerte = perfil.puntosMuerte;
  ExplosionToque = perfil.explosionToque;
  ExplosionMuerte = perfil.explosionMuerte;
  LagEntreDisparos = perfil.lagEntreDisparos;
  DisparaNormal = perfil.disparaNormal;
  SincronizacionOnline = false;
}

void FlyingEnemy::move(double moveCount) {
  // Elapsed ms rounded to the nearest integer, e.g. 16.6 becomes 17; both online parameters start
  // each tick at zero, so only what this tick's Mover sets remains.
  const int e = static_cast<int>(std::lrint(moveCount));
  ParametroOnline1 = 0;
  ParametroOnline2 = 0;
  // The scroll ride comes before the Inerte check, so an inert enemy that is not fixed still rides
  // the scroll.
  if (!Fijo()) ship::RideScroll(*this);
  if (Inerte()) return;
  Mover(e);
  // Mover may have killed the enemy, for example through a leaving rule; the common move is then
  // skipped.
  if (!dead()) MoveComun(e);
}

bool FlyingEnemy::FueraDelMapa() const {
  const stage::TBRMMapa* mapa = world_.Mapa();
  // Without a map the right bound is 0 and the lower bound is kAltoPantalla; the left and top
  // bounds use screen coordinates, the right one the stage x.
  const double ancho = mapa ? mapa->AnchoMapa : 0;
  const double alto = mapa ? mapa->AltoMapa : kAltoPantalla;
  return ScreenX() < -width || x > ancho || ScreenY() < -height || ScreenY() > alto;
}

bool FlyingEnemy::FueraDePantalla() const {
  return ScreenX() < -2.0 * width || ScreenX() > 750 || ScreenY() < -2.0 * height || ScreenY() > 500;
}

void FlyingEnemy::ApuntarAlSeguido(double& despX, double& despY) {
  double dx = 0;
  double dy = 0;
  if (const ship::TJugador* jugador = Seguido()) {
    dx = jugador->XCentro() - x;
    dy = jugador->YCentro() - y;
  } else {
    dx = world_.Random(600) - 300;
    dy = world_.Random(400) - 200;
  }
  Escalar(dx, dy, despX, despY);
}

void FlyingEnemy::Escalar(double dx, double dy, double& despX, double& despY) const {
  // Scales by the larger absolute component: dx = -30, dy = 10 and Velocidad 0.2 give despX = -0.2
  // and despY of about 0.067.
  const double mayor = std::max(std::abs(dx), std::abs(dy));
  if (mayor == 0) {
    despX = -Velocidad;
    despY = 0;
    return;
  }
  despX = dx * Velocidad / mayor;
  despY = dy * Velocidad / mayor;
}

bool FlyingEnemy::TocaEscenario(double px, double py, bool barreras, bool bases) const {
  // With no stage loaded, nothing counts as scenery.
  if (!world_.ship.StageLoaded()) return false;
  const auto solido = [&](const stage::TBRMObjetoMapa& objeto) {
    return stage::ColisionPunto(objeto, px, py);
  };
  stage::CapaMapa& capa = *world_.ship.stage.capa;
  const stage::ProbeBox caja = stage::ProbeBox::At(px, py);
  // The collision list is probed first, then the barrier list only when barreras is set; each
  // candidate is tested at the exact point.
  if (ship::FindInList(capa.ListaColision(), caja, px, solido) != nullptr) return true;
  if (barreras && ship::FindInList(capa.ListaBarreras(), caja, px, solido) != nullptr) return true;
  ship::ProbePoint punto;
  // Installations are checked last, and only when bases is true.
  return bases && world_.ship.bases.FirstAt({{px, py}}, punto) != nullptr;
}

bool FlyingEnemy::SubtipoBocaBajo() const {
  // Only the subtype's first character counts; an empty subtype is never upside down.
  return !SubTipoEnemigo.empty() &&
         std::string_view("CDFH").find(SubTipoEnemigo[0]) != std::string_view::npos;
}

}  // namespace vantrix::enemies
