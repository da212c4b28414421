/*
 * Runs one game tick in a fixed order against the shared ShellState. The order is sound and online
 * receive, input, the game clock, stage and enemy events, and the current state's handler. Then
 * come scroll factor easing, online send with master supervision, and finally queued main-thread
 * work. Every engine call goes through Guardado, so a step that throws is logged and the rest of
 * the tick still runs. MoveCount, the clamped elapsed time, is set first, and every timer and lag
 * counter later in the tick advances by it. While paused, the tick stops after input and queued
 * work.
 */
#include "shell/frame.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "platform/clock.h"
#include "shell/log/log.h"

namespace vantrix::shell {

namespace {

// CicloMarcador wraps at this many ms; e.g. 4990 plus a 20 ms tick gives 5010 % 5000 = 10.
constexpr int kCicloMarcador = 5000;
// TiempoPedirJugador stops growing at this cap.
constexpr int kMaxTiempoPedirJugador = 5000;
// The server refreshes its web publication once LagPublicar passes this many ms.
constexpr std::int64_t kLagPublicar = 300000;
// How many ms a master may stay invalid before it is replaced or cleared.
constexpr std::int64_t kLagMaster = 5000;
// Factors ease by 1/1024 per ms; e.g. a 16 ms tick moves a factor by 0.015625.
constexpr double kPasoFactorPorMs = 1.0 / 1024.0;

// Runs one step; an exception is logged with the step's line and goes no further.
template <typename Paso>
void Guardado(std::string_view lineaPaso, Paso&& paso) {
  try {
    paso();
  } catch (const std::exception& e) {
    LogErrorBucle(e, lineaPaso);
  } catch (...) {
    LogErrorBucleDesconocido(lineaPaso);
  }
}

bool EnFaseOLobby(EstadoJuego estado) {
  return estado == EstadoJuego::ejChat || estado == EstadoJuego::ejPasarFase ||
         estado == EstadoJuego::ejFase || estado == EstadoJuego::ejFinFase;
}

// The stage area runs in the lobby only with a stage loaded, and always while a stage is played.
bool AreaFaseActiva(EstadoJuego estado, bool hayFase) {
  // In ejChat the area depends on a loaded stage; ejPasarFase, ejFase and ejFinFase always run it;
  // every other state never does.
  return estado == EstadoJuego::ejChat ? hayFase : EnFaseOLobby(estado);
}

}  // namespace

double Acercar(double valor, double objetivo, double paso) {
  // e.g. 0.99 toward 1.0 by 0.0156 lands on 1.0, not 1.0056; a value already equal to the target
  // is returned unchanged.
  if (valor < objetivo) return std::min(valor + paso, objetivo);
  if (valor > objetivo) return std::max(valor - paso, objetivo);
  return valor;
}

void DevolverFactores(const OtherEvents& eventos, double ms, double& factorX, double& factorY) {
  // A scroll stop freezes both factors, including an axis that no speed event covered.
  if (eventos.scrollParado) return;
  const double paso = ms * kPasoFactorPorMs;
  if (!eventos.eventoFactorX) factorX = Acercar(factorX, 1.0, paso);
  if (!eventos.eventoFactorY) factorY = Acercar(factorY, 0.0, paso);
}

Frame::Frame(ShellState& estado, PuertosTick puertos, const platform::Clock& relojJuego)
    : estado_(estado), puertos_(puertos), reloj_(relojJuego) {}

void Frame::DXTimerTimer(int transcurridoMs, int intervaloMs) {
  // Negative or oversized elapsed times are clamped, so every counter below advances by 0 to
  // kMaxMoveCount ms.
  estado_.MoveCount = std::clamp(transcurridoMs, 0, kMaxMoveCount);
  if (!estado_.Pausado) {
    Guardado("[BUCLE] ERROR in Sonido.Update", [this] { Sonido(); });
    Guardado("[BUCLE] ERROR in Online.RecibirTramasPendientes", [this] { RecibirOnline(); });
    estado_.CicloMarcador = (estado_.CicloMarcador + estado_.MoveCount) % kCicloMarcador;
  }
  Guardado("[BUCLE] ERROR in Controles.Update", [this] { Controles(); });
  if (estado_.Pausado) {
    // Paused offline play: only the keys (one of them ends the pause) and the queued work go on.
    Guardado("[BUCLE] ERROR in TareasPendientes", [this] { puertos_.tareas.EjecutarPendientes(); });
    return;
  }
  RelojJuego();
  // Captured once, so the lobby-or-stage check and PasoFase's scroll check agree on the same
  // state.
  const EstadoJuego estadoAlEmpezar = estado_.EstadoJuego;
  if (EnFaseOLobby(estadoAlEmpezar)) {
    Guardado("[BUCLE] ERROR in Eventos.Update", [this, estadoAlEmpezar] { PasoFase(estadoAlEmpezar); });
  }
  FinEstado fin = FinEstado::Seguir;
  // If the handler throws, fin stays Seguir, so the stage area and online send still run.
  Guardado("[BUCLE] ERROR in Estados.Update",
           [this, &fin] { fin = puertos_.estados.Ejecutar(estado_.EstadoJuego); });
  // TerminarTick skips scroll and send only; the queued work below still runs.
  if (fin == FinEstado::Seguir) {
    Guardado("[BUCLE] ERROR in Scroll.Update", [this] { StageArea(); });
    Guardado("[BUCLE] ERROR in Online.EnviarTramasPendientes",
             [this, intervaloMs] { EnviarOnline(intervaloMs); });
  }
  // Worker results must reach the title menu offline too, so this runs on every tick.
  Guardado("[BUCLE] ERROR in TareasPendientes", [this] { puertos_.tareas.EjecutarPendientes(); });
}

void Frame::Sonido() {
  // Sound is not updated while the window is minimized.
  if (!estado_.Minimizado) puertos_.sonido.Update();
}

void Frame::RecibirOnline() {
  if (!puertos_.online.Estoy_Conectado()) return;
  // Grows only while connected, and never past kMaxTiempoPedirJugador.
  estado_.TiempoPedirJugador =
      std::min(estado_.TiempoPedirJugador + estado_.MoveCount, kMaxTiempoPedirJugador);
  puertos_.online.RecibirTramasPendientes();
}

void Frame::Controles() {
  if (estado_.Minimizado) return;
  // The bits from the previous read are kept as the previous state before Leer replaces them.
  estado_.EstadoAnterior = puertos_.controles.Estados();
  puertos_.controles.Leer();
  puertos_.controles.TeclasShell();
}

void Frame::RelojJuego() {
  // The remaining time is left untouched before a game starts and once the stage has ended.
  if (!estado_.PartidaIniciada || estado_.EstadoJuego == EstadoJuego::ejFinFase) return;
  const std::uint64_t ahora = reloj_.monotonicMs();
  // An end time already passed gives 0 instead of wrapping the unsigned subtraction.
  const std::uint64_t restanteMs = estado_.FinTiempo > ahora ? estado_.FinTiempo - ahora : 0;
  // Whole seconds, capped at 65535; e.g. 90500 ms left gives 90.
  estado_.TiempoRestante = static_cast<std::uint16_t>(std::min<std::uint64_t>(restanteMs / 1000, UINT16_MAX));
}

void Frame::PasoFase(EstadoJuego estadoAlEmpezar) {
  if (estadoAlEmpezar == EstadoJuego::ejFase) {
    MundoTick& mundo = puertos_.mundo;
    // The world moves by the scroll increments but is capped at 0, keeping the offset
    // non-positive; e.g. X -10 with IncScrollX -15 would give 5, so 0 is set.
    mundo.Fijar(std::min(mundo.X() - estado_.IncScrollX, 0.0), std::min(mundo.Y() - estado_.IncScrollY, 0.0));
  }
  for (std::int64_t* lag :
       {&estado_.LagSonidoFallado, &estado_.LagSonidoExplosion1, &estado_.LagSonidoExplosion2,
        &estado_.LagSonidoExplosion3, &estado_.LagSonidoExplosion4, &estado_.LagSonidoDisparo}) {
    *lag += estado_.MoveCount;
  }
  NotarJugadores();
  // Offline play, or the server when online, runs enemy events; a connected client leaves them to
  // the server.
  const bool decidoEnemigos = !puertos_.online.Estoy_Conectado() || puertos_.online.Soy_Servidor();
  // Skipped while every player is in the lobby, a flag NotarJugadores refreshed just above.
  if (!estado_.TodosEnLobby && puertos_.fase.HayFase() && decidoEnemigos) puertos_.fase.EventosEnemigos();
}

void Frame::NotarJugadores() {
  const std::vector<DatosNave*> jugadores = puertos_.jugadores.ListaJugadores();
  // With no players both flags are true, because all_of over an empty list is true.
  estado_.TodosTienenFase =
      std::all_of(jugadores.begin(), jugadores.end(), [](const DatosNave* j) { return j->TengoLaFase; });
  estado_.TodosEnLobby = std::all_of(jugadores.begin(), jugadores.end(),
                                     [](const DatosNave* j) { return j->Estado == EstadoJuego::ejChat; });
}

void Frame::StageArea() {
  if (!AreaFaseActiva(estado_.EstadoJuego, puertos_.fase.HayFase())) return;
  DevolverFactores(puertos_.fase.OtrosEventos(), estado_.MoveCount, estado_.FactorScrollX, estado_.FactorScrollY);
}

void Frame::EnviarOnline(int intervaloMs) {
  OnlinePlay& online = puertos_.online;
  if (!online.Estoy_Conectado()) return;
  online.EnviarTramasPendientes(intervaloMs);
  if (!online.Soy_Servidor()) return;
  // On the server only: once LagPublicar has summed more than kLagPublicar ms of ticks, the
  // publication is refreshed and the counter restarts.
  estado_.LagPublicar += estado_.MoveCount;
  if (estado_.LagPublicar > kLagPublicar) {
    puertos_.web.RefrescarPublicacion();
    estado_.LagPublicar = 0;
  }
  if (estado_.Master) SupervisarMaster();
}

void Frame::SupervisarMaster() {
  if (MasterValido()) {
    estado_.LagMaster = 0;
    return;
  }
  // Capped just past the limit, so the counter stays bounded while there is no one to take over.
  estado_.LagMaster = std::min(estado_.LagMaster + estado_.MoveCount, kLagMaster + 1);
  if (estado_.LagMaster <= kLagMaster) return;
  const std::vector<DatosNave*> jugadores = puertos_.jugadores.ListaJugadores();
  // With players, the first one listed becomes master and the wait restarts. With none, the master
  // is cleared and announced once; later ticks return at the check below without sending.
  if (jugadores.empty()) {
    if (estado_.IDMaster == 0) return;
    estado_.IDMaster = 0;
  } else {
    estado_.IDMaster = jugadores.front()->IDEquipo;
    estado_.LagMaster = 0;
  }
  puertos_.online.EnviarMaster(estado_.IDMaster);
}

bool Frame::MasterValido() {
  OnlinePlay& online = puertos_.online;
  const std::vector<DatosNave*> jugadores = puertos_.jugadores.ListaJugadores();
  const int propio = online.IDEquipoPropio();
  // A local player, or one on the server's own team, means the server plays, so no separate master
  // is needed; any master that is set is cleared and announced as 0.
  const bool servidorJuega =
      std::any_of(jugadores.begin(), jugadores.end(),
                  [propio](const DatosNave* j) { return j->Local || j->IDEquipo == propio; });
  if (servidorJuega) {
    if (estado_.IDMaster != 0) {
      estado_.IDMaster = 0;
      online.EnviarMaster(0);
    }
    return true;
  }
  const int master = estado_.IDMaster;
  const bool masterJuega = std::any_of(jugadores.begin(), jugadores.end(),
                                       [master](const DatosNave* j) { return j->IDEquipo == master; });
  // A master is valid only while some player is on its team and that team is still connected.
  return masterJuega && online.EquipoConectado(master);
}

}  // namespace vantrix::shell
