/*
 * Builds a serpent installation on the same body scheme as the serpent boss. The head plus
 * NumCuerpos + 1 trailing pieces are built on the first move. Each move drags the body, steers
 * toward the nearest ship and publishes the heading as one of 248 steps per turn, plus one.
 * AplicarValoresOnline decodes that value on other machines.
 */
#include "enemies/serpent_installation.h"

#include <algorithm>
#include <cmath>

#include "ship/ship_sprite.h"

namespace vantrix::enemies {

namespace {

constexpr double kPasosAngulo = 248;

}  // namespace

TBase16::TBase16(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, int z, double y0, double x0,
                 int separacion, int numCuerpos, std::string_view subtipo, std::uint16_t capsula)
    : TBase(engine, world, id, subtipo, capsula, 16,
            {.puntosToque = 100, .puntosMuerte = 2000, .lagEntreDisparos = 2000, .muereEnMove = true,
             .sigueScroll = true}),
      NumCuerpos(std::clamp(numCuerpos, 0, kMaxCuerpos)),
      Separacion(std::clamp(separacion, 0, kMaxSeparacion)) {
  setZ(z);
  x = x0;
  y = y0;
}

TBase16::~TBase16() { MatarPiezas(ListaCuerpo, false); }

void TBase16::Matar() {
  TEnemigo::Matar();
  MatarPiezas(ListaCuerpo, true);
}

void TBase16::CrearCuerpo() {
  armado_ = true;
  // The last piece uses auxiliary prefix 3 at depth offset 0; the others use prefix 2 one level
  // behind.
  for (int k = 0; k <= NumCuerpos; ++k) {
    const bool cola = k == NumCuerpos;
    TPiezaBase& pieza = NuevaPieza(
        *this, world_, {.prefijo = PrefijoAuxiliar(cola ? 3 : 2), .explosionMuerte = 3},
        cola ? 0 : -1);
    ship::CentreOn(pieza, XCentro(), YCentro());
    LlenarCola(pieza, Separacion);
    ListaCuerpo.push_back(pieza.handle());
  }
}

void TBase16::Mover(int e) {
  if (!armado_) CrearCuerpo();
  ArrastrarCuerpo(engine());
  SeguirA(nullptr);  // the nearest ship
  double tx = 0;
  double ty = 0;
  CentroSeguido(tx, ty);
  Serpentear(*this, e, Velocidad, Decide(), tx, ty);
  // Example: Angulo 90 gives lrint(62) + 1 = 63. The +1 keeps every sent value above zero.
  ParametroOnline1 = static_cast<int>(std::lrint(Angulo / 360 * kPasosAngulo)) + 1;
  SeguirCabeza(*this, e);
}

void TBase16::AplicarValoresOnline(int valor1, int) {
  // Example: 63 decodes to 62 / 248 * 360 = 90. Values of zero or less are ignored.
  if (valor1 > 0) Angulo = (valor1 - 1) / kPasosAngulo * 360;
}

}  // namespace vantrix::enemies
