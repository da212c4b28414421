/*
 * Evaluates the loaded stage's enemy events against the ships' positions and turns due events into
 * enemies through the factory. It also keeps the enemy table in step with the stage.
 * CrearEnemigosIniciales runs at a stage's start: it restarts the table and creates every event
 * with CantidadACrear 0. EventosEnemigos runs each update. It marks each event in or out of its
 * zone, counts its waits down by the frame's move count, and calls Crear when the event is due.
 * Crear spreads the position at random and picks the followed ship. For repeated creations it then
 * restores the event's position and identifier. Either pass erases an event that cannot make an
 * enemy.
 */
#include "enemies/enemy_engine.h"

#include <algorithm>

#include "enemies/enemy.h"
#include "enemies/enemy_factory.h"
#include "shell/log/log.h"
#include "shell/shell_state.h"
#include "ship/player_list.h"
#include "ship/player_ship.h"
#include "stage/events_file.h"
#include "stage/stage.h"

namespace vantrix::enemies {

namespace {

// Types whose motion draws on the two random values of their event.
bool UsaTemporales(const stage::TBRMEvento& evento) {
  // An empty class reads as a blank, which matches neither 'N' nor 'B', so such an event takes no
  // random values here.
  const char clase = evento.ClaseEnemigo.empty() ? ' ' : evento.ClaseEnemigo[0];
  const int tipo = evento.TipoEnemigo;
  return (clase == 'N' && (tipo == 13 || tipo == 20 || tipo == 21)) || (clase == 'B' && tipo == 17);
}

}  // namespace

EnemyEngine::EnemyEngine(ship::ShipWorld& ship, EnemyMessages& online, std::function<int(int)> random)
    : table_(ship.engine), world_{ship, table_, online, std::move(random), 0} {}

void EnemyEngine::SeguirFase() {
  const stage::TBRMMapa* mapa = world_.Mapa();
  // Compared by pointer: the same map object seen again does not restart the table.
  if (mapa == fase_) return;
  fase_ = mapa;
  if (mapa != nullptr) table_.Empezar(mapa->UltimoID, mapa->UltimoGrupo);
}

bool EnemyEngine::AlguienEnZona(const stage::TBRMEvento& evento, const stage::TBRMMapa& mapa) const {
  for (const ship::TJugador* jugador : world_.ship.players.Ships()) {
    // Only ships in stage play can open a zone.
    if (jugador->Estado != shell::EstadoJuego::ejFase) continue;
    if (evento.ContienePosicion(jugador->XScroll, jugador->YScroll, mapa.AnchoMapa, mapa.AltoMapa))
      return true;
  }
  return false;
}

bool EnemyEngine::Descartar(const stage::TBRMEvento& evento) const {
  // Dereferences the map unchecked; both callers return early when there is no map.
  const std::string motivo = MotivoEnemigoNoValido(evento, *world_.Mapa());
  if (motivo.empty()) return false;
  shell::AnyadirLog(
      "[ENEMIES] Evento de enemigo descartado en X " + std::to_string(evento.PosXIniScroll) + " : " + motivo,
      false);
  return true;
}

void EnemyEngine::EventosEnemigos(stage::EventosMapa& eventos) {
  const stage::TBRMMapa* mapa = world_.Mapa();
  if (mapa == nullptr) return;
  SeguirFase();
  // The frame's move count, by which every wait of the events is counted down.
  const int e = world_.ship.shell.MoveCount;
  std::vector<stage::TBRMEvento>& lista = eventos.ListaEventosEnemigos;
  for (std::size_t i = 0; i < lista.size();) {
    stage::TBRMEvento& evento = lista[i];
    // The previous frame's zone state. A zone just left (true before, false now) restarts the
    // out-of-zone wait.
    const bool antes = evento.DentroZona;
    evento.DentroZona = AlguienEnZona(evento, *mapa);
    bool valido = true;
    // Out of the zone and not activated: the creation wait is cleared and the out-of-zone wait
    // runs down. For example, with e = 16 on the frame the zone is left, it starts at 5000 and
    // ends the frame at 4984; it never goes below 0.
    if (!evento.DentroZona && !evento.Activado) {
      evento.LAGCreacion = 0;
      if (antes) evento.LagFueraZona = kLagFueraZona;
      evento.LagFueraZona = std::max(evento.LagFueraZona - e, 0);
    } else if (evento.LagFueraZona < 1) {
      // Nothing is created while the creation wait runs, after all repetitions are made, or when
      // the count is below 1. Start events (CantidadACrear 0) therefore never create here.
      const bool esperando = evento.LAGCreacion > 0 || evento.NumRepeLlevamos >= evento.CantidadACrear ||
                             evento.CantidadACrear < 1;
      if (esperando) {
        evento.LAGCreacion = std::max(evento.LAGCreacion - e, 0);
      } else {
        valido = Crear(evento, false);
      }
    }
    if (valido) {
      ++i;
    } else {
      // Not advancing i: the next event has slid into index i.
      lista.erase(lista.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void EnemyEngine::CrearEnemigosIniciales(stage::EventosMapa& eventos) {
  const stage::TBRMMapa* mapa = world_.Mapa();
  if (mapa == nullptr) return;
  // Set directly so that the next SeguirFase sees this map and does not restart the table again.
  fase_ = mapa;
  table_.Empezar(mapa->UltimoID, mapa->UltimoGrupo);
  std::vector<stage::TBRMEvento>& lista = eventos.ListaEventosEnemigos;
  for (std::size_t i = 0; i < lista.size();) {
    // Only start events are created here, and only they can be erased; the others are left for the
    // update.
    if (lista[i].CantidadACrear == 0 && !Crear(lista[i], true)) {
      lista.erase(lista.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

bool EnemyEngine::Crear(stage::TBRMEvento& evento, bool inicial) {
  if (Descartar(evento)) return false;
  const std::int32_t x = evento.XEnemigo;
  const std::int32_t y = evento.YEnemigo;
  const std::int32_t id = evento.IDEnemigo;
  // Random(2v) - v gives -v..v-1. For example, XVEnemigo 10 moves X by -10..9. A spread of 0 or
  // less leaves the position as it is.
  if (evento.XVEnemigo > 0) evento.XEnemigo += world_.Random(2 * evento.XVEnemigo) - evento.XVEnemigo;
  if (evento.YVEnemigo > 0) evento.YEnemigo += world_.Random(2 * evento.YVEnemigo) - evento.YVEnemigo;
  // The followed ship is picked from the spread position.
  evento.IndiceJugadorSigo =
      static_cast<std::int16_t>(JugadorMasCercano(world_, evento.XEnemigo, evento.YEnemigo));
  if (UsaTemporales(evento)) {
    evento.Temporal1 = world_.Random(100);
    evento.Temporal2 = world_.Random(100);
  }
  // The start path keeps the spread position and does not touch the repetition count or the
  // creation wait.
  if (inicial) {
    CrearEnemigo(world_, evento);  // the spread is kept: such events create only this once
    return true;
  }
  evento.Activado = false;
  // The first creation uses the event's own identifier; each later one draws a fresh identifier
  // from the table's counter.
  if (evento.NumRepeLlevamos > 0) evento.IDEnemigo = table_.ProximoEnemigoID();
  CrearEnemigo(world_, evento);
  // Restoring the saved values makes each repetition spread from the same origin, and the event
  // keeps its identifier.
  evento.XEnemigo = x;
  evento.YEnemigo = y;
  evento.IDEnemigo = id;
  // For example, PosCadScroll 40 gives a wait of 100, and PosCadScroll 300 gives 300.
  evento.LAGCreacion = std::max(evento.PosCadScroll, kMinLagCreacion);
  ++evento.NumRepeLlevamos;
  return true;
}

bool EnemyEngine::EnemigoVivo(int id) const {
  const TEnemigo* enemigo = table_.Enemigo(id);
  // The table already hides dead sprites; HeMuerto is checked as well.
  return enemigo != nullptr && !enemigo->HeMuerto;
}

}  // namespace vantrix::enemies
