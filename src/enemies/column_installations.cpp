/*
 * Keeps column pieces and blocks in place while something holds them, and lets them fall once
 * support is gone. On each move of the deciding machine, the subclass's Buscar looks for support.
 * It checks the scenery first, with three probes across the piece's top and bottom rows, then
 * other live column pieces among the bases. Caer turns the answer into waiting, a landing sound,
 * or a fall at the event's speed after a delay set by Parametro1. The column piece also moves to a
 * new frame range each time its hits pass a quarter of what it can stand.
 */
#include "enemies/column_installations.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ship/scenery_probe.h"
#include "sound/sound.h"
#include "stage/collision.h"
#include "stage/map_layer.h"
#include "stage/map_object.h"
#include "stage/stage_event.h"

namespace vantrix::enemies {

namespace {

constexpr int kEtapas = 4;
constexpr int kMsPorParametro = 8;
constexpr int kMargenBloque = 4;

// Strict overlap: rectangles that only share an edge do not count.
bool Solapan(double ax, double ay, double aw, double ah, const platform::Sprite& b) {
  return ax < b.x + b.width && b.x < ax + aw && ay < b.y + b.height && b.y < ay + ah;
}

}  // namespace

ColumnInstallation::ColumnInstallation(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                                       std::string_view subtipo, std::uint16_t capsula, int tipo,
                                       const PerfilBase& perfil)
    : TBase(engine, world, id, subtipo, capsula, tipo, perfil) {}

void ColumnInstallation::Preparar(const stage::TBRMEvento& evento) {
  // Speed in px per ms: an event speed of -512 gives 2.
  Velocidad = std::abs(evento.VelocidadEnemigo) / 256.0;
}

void ColumnInstallation::Mover(int e) {
  // Only the deciding machine looks for support and moves the piece.
  if (Decide()) Caer(e, Buscar());
}

void ColumnInstallation::Sondas(double (&xs)[3]) const {
  // Probes sit at a quarter, half and three quarters of the width, rounded: x 100 and width 40
  // give 110, 120 and 130.
  for (int k = 0; k < 3; ++k) xs[k] = std::lrint(x + width * (k + 1) / 4.0);
}

bool ColumnInstallation::TocaSondas(const platform::Sprite& objeto, double py) const {
  double xs[3];
  Sondas(xs);
  return std::any_of(std::begin(xs), std::end(xs), [&](double px) { return stage::ColisionPunto(objeto, px, py); });
}

ColumnInstallation::Soporte ColumnInstallation::SoporteEscenario(bool arriba) const {
  if (!world_.ship.StageLoaded()) return Soporte::Ninguno;
  // One px above the top and just below the bottom: the rows a hanging piece and a resting piece
  // touch.
  const double yArriba = y - 1;
  const double yAbajo = y + height;
  Soporte soporte = Soporte::Ninguno;
  double xs[3];
  Sondas(xs);
  const ship::ProbePoint esquina{*std::min_element(std::begin(xs), std::end(xs)), yArriba};
  const ship::ProbePoint otra{*std::max_element(std::begin(xs), std::end(xs)), yAbajo};
  // The search box spans the probes from the upper row to the lower. Returning true stops the
  // search at the first object that gives support.
  ship::FindInList(world_.ship.stage.capa->ListaColision(), ship::BoxOf({esquina, otra}), x + width / 2.0,
                   [&](const stage::TBRMObjetoMapa& o) {
    if (arriba && TocaSondas(o, yArriba)) {
      soporte = Soporte::Sujeta;
    } else if (TocaSondas(o, yAbajo)) {
      soporte = Soporte::Apoyada;
    }
    return soporte != Soporte::Ninguno;
  });
  return soporte;
}

template <class F>
bool ColumnInstallation::OtraColumna(bool bloques, F&& toca) const {
  bool encontrada = false;
  world_.ship.bases.ForEach([&](ship::Enemy& enemigo) {
    const auto* otra = dynamic_cast<const ColumnInstallation*>(&enemigo);
    // Once a piece is found, later entries are skipped. Non-columns, itself and dead pieces never
    // count.
    if (encontrada || otra == nullptr || otra == this || otra->dead()) return;
    if (otra->TipoEnemigo == 18 || bloques) encontrada = toca(*otra);
  });
  return encontrada;
}

void ColumnInstallation::Caer(int e, Soporte soporte) {
  if (soporte != Soporte::Ninguno) {
    // Lag restarts while the piece is supported, so the delay counts from the moment support is
    // lost. A piece held (Sujeta) while falling keeps Cayendo, so it falls again at once, without
    // the delay, when the hold goes.
    Lag = 0;
    if (soporte == Soporte::Apoyada && Cayendo) {
      // Only landing from a fall makes a sound; a piece that starts supported is silent.
      world_.ship.sound.ReproducirSonido("ColumnaCae");
      Cayendo = false;
    }
    return;
  }
  if (Cayendo) {
    y += e * Velocidad;
  } else if (Lag > Parametro1 * kMsPorParametro) {
    Cayendo = true;
  }
}

TBase18::TBase18(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, std::string_view subtipo,
                 std::uint16_t capsula)
    : ColumnInstallation(engine, world, id, subtipo, capsula, 18, {.puntosMuerte = 1000, .disparaNormal = false}) {
  const int frames = Frames();
  // Each of the four stages gets Frames()/4 frames. The animation loops only with more than 7
  // frames, that is, at least two per stage.
  animCount = std::max(frames / kEtapas, 1);
  animLooped = animLooped && frames > 7;
  // Four stages need four hits at least.
  if (PuedoMorir) AguanteToques = std::max<std::int16_t>(AguanteToques, kEtapas);
}

std::int16_t TBase18::Hit(ship::TJugador& jugador, double X, std::int16_t Potencia, double Y) {
  if (PuedoMorir && !HeMuerto && !dead() && EnCaja(X, Y)) {
    // Stages come from Toques before TBase::Hit runs. With AguanteToques 12, q is 3; Toques 2 plus
    // Potencia 2 reaches stage 1, past stage 0, so the piece shows the second stage's frames and
    // plays the broken sound. The stage is capped at 3.
    const int q = std::max(AguanteToques / kEtapas, 1);
    const int etapa = (Toques + Potencia) / q;
    if (etapa > Toques / q) {
      animStart = std::min(etapa, kEtapas - 1) * animCount;
      world_.ship.sound.ReproducirSonido("ColumnaRota");
    } else {
      world_.ship.sound.ReproducirSonido("ColumnaToque");
    }
  }
  return TBase::Hit(jugador, X, Potencia, Y);
}

ColumnInstallation::Soporte TBase18::Buscar() const {
  // A piece may hang from scenery above it, but it can only rest on other pieces, 18 or 19 alike.
  const Soporte escenario = SoporteEscenario(true);
  if (escenario != Soporte::Ninguno) return escenario;
  const double yAbajo = y + height;
  const bool apoyada = OtraColumna(true, [&](const platform::Sprite& otra) { return TocaSondas(otra, yAbajo); });
  return apoyada ? Soporte::Apoyada : Soporte::Ninguno;
}

TBase19::TBase19(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, std::string_view subtipo,
                 std::uint16_t capsula)
    : ColumnInstallation(engine, world, id, subtipo, capsula, 19,
                         {.puntosMuerte = 0, .explosionMuerte = 1, .disparaNormal = false}) {}

ColumnInstallation::Soporte TBase19::Buscar() const {
  // Scenery can only land a block, never hold it from above.
  const Soporte escenario = SoporteEscenario(false);
  if (escenario != Soporte::Ninguno) return escenario;
  const double ancho = width - 2 * kMargenBloque;
  const double cuarto = height / 4.0;
  // A column piece over its upper three quarters holds it (silently: it is not falling onto it).
  if (OtraColumna(false, [&](const platform::Sprite& otra) {
        return Solapan(x + kMargenBloque, y - 1, ancho, 3 * cuarto + 1, otra);
      })) {
    return Soporte::Sujeta;
  }
  // Height 32 gives a quarter of 8. The holding band (type 18 only) runs from y - 1 to y + 24, and
  // the resting band from y + 8 to y + 33, both inset 4 px on each side.
  const bool apoyada = OtraColumna(true, [&](const platform::Sprite& otra) {
    return Solapan(x + kMargenBloque, y + cuarto, ancho, 3 * cuarto + 1, otra);
  });
  return apoyada ? Soporte::Apoyada : Soporte::Ninguno;
}

}  // namespace vantrix::enemies
