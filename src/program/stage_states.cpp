/*
 * Drives the three stage states of the game loop over the shared Game. PasarFase sets a stage up
 * once (chat, events, start banner, world position, local ship) and only then switches to ejFase;
 * Fase computes each tick's scroll increments, makes the local ship die when time runs out, and
 * moves and draws; FinFase turns the remaining time into bonus points, speeds the ship off, and
 * when it is fast enough with no time left closes the flight and switches to ejPasarChat.
 * StageArea gives the loop the stage's events and turns a fired end-of-stage event into ejFinFase.
 */
#include "program/stage_states.h"

#include <exception>

#include "platform/canvas.h"
#include "platform/image_list.h"
#include "platform/sprite_engine.h"
#include "program/current_stage.h"
#include "program/game.h"
#include "shell/log/log.h"
#include "stage/load_errors.h"
#include "stage/stage.h"

namespace vantrix::program {

namespace {

using shell::EstadoJuego;

constexpr double kScrollBase = 0.046875;  // pixels per millisecond at factor 1
// The ship's scroll speed is divided by this when the horizontal factor is exactly 1.
constexpr double kEscalaVelocidadScroll = 128.0;
// FinFase adds MoveCount / 256 to the end acceleration each tick: MoveCount 16 adds 0.0625.
constexpr double kAceleracionSalida = 256.0;
// Above this end acceleration, and with no time left, the flight ends.
constexpr double kAceleracionFinal = 35.0;
// Each unit of time left at the end of a stage is worth 100 points.
constexpr int kBonusPorTick = 100;
constexpr int kXInicio = 280;
constexpr int kYInicio = 232;

// A drawing step that fails is logged and the tick goes on.
template <typename Paso>
void Registrado(std::string_view linea, Paso&& paso) {
  // Each step is guarded on its own, so one failure does not stop the others.
  try {
    paso();
  } catch (const std::exception& e) {
    shell::LogError(e, linea);
  }
}

}  // namespace

IncrementosScroll CalcularIncrementos(double factorX, double factorY, double velocidadScroll,
                                      double moveCount, double mundoX, double mundoY) {
  // Only a factor of exactly 1 uses the ship's speed: speed 6, moveCount 16 gives paso 6 / 128 =
  // 0.046875 and x 0.75; any other factor uses kScrollBase, and factorY 0 gives y 0.
  const double paso = factorX == 1.0 ? velocidadScroll / kEscalaVelocidadScroll : kScrollBase;
  IncrementosScroll inc{factorX * paso * moveCount, factorY * paso * moveCount};
  // For example x -0.5 with mundoX 0 becomes 0, while with mundoX -10 it stays.
  if (inc.x < 0 && mundoX >= 0) inc.x = 0;
  if (inc.y < 0 && mundoY >= 0) inc.y = 0;
  return inc;
}

void StageStates::PasarFase() {
  j_.chat.VaciarTexto();
  j_.v.VerChatResumen = false;
  j_.v.TrucoTecleado.clear();
  j_.shell.PartidaIniciada = true;
  j_.preguntas.QuitarEspera();
  // Only the server of a connected game refreshes its publication.
  if (j_.online.Estoy_Conectado() && j_.online.Soy_Servidor()) j_.web.RefrescarPublicacion();
  j_.escenario.LimpiarCampo();
  if (j_.pantalla.PantallaCompleta()) j_.pantalla.OcultarCursor();
  PrepararChatDeJuego();
  LeerEscenario();
  PintarInicio();
  ColocarMundo();
  j_.escenario.OcultarFondos();
  j_.sprites.move(1);
  j_.sprites.sweepDead();
  j_.jugadores.PintarPantallaJuego(j_.escenario.LimpiarPantalla());
  j_.jugadores.ReiniciarJugador(false, false);
  // The state switches to play only after the stage, the screen and the ship are ready.
  j_.shell.EstadoJuego = EstadoJuego::ejFase;
  j_.pantalla.CursorAlOrigen();
  j_.sonido.DetenerMusica(500);
}

void StageStates::PrepararChatDeJuego() {
  Registrado("ERROR al poner el chat", [this] {
    j_.chat.MostrarCaja(false, false);
    j_.chat.Colocar(false);
  });
}

// The events are read again, so that the stage starts from its first event; enemies that wait for
// nothing are created after the field was cleared, so that they are there in play.
void StageStates::LeerEscenario() {
  stage::TBRMMapa* mapa = j_.fase.Mapa.get();
  if (mapa == nullptr) return;
  const EscenarioJuego::Lectura lectura = j_.escenario.Leer(*mapa);
  // A failed sort only warns; the stage still starts with the events as read.
  if (!lectura.ordenEnemigos) j_.Aviso(j_.Mensaje(stage::kTextoErrorOrdenarEnemigos));
  if (!lectura.ordenOtros) j_.Aviso(j_.Mensaje(stage::kTextoErrorOrdenarEventos));
  if (!lectura.objetos) j_.Aviso(j_.Mensaje(stage::kTextoErrorOrdenarObjetos));
  MostrarErrorCarga(j_, mapa->ErrorDeCarga, true, mapa->Identificador);
  // Offline or on the server the initial enemies are created here; a connected client does not
  // create them.
  if (!j_.online.Estoy_Conectado() || j_.online.Soy_Servidor()) j_.escenario.CrearEnemigosIniciales();
}

// The banner is presented at once: the rest of the tick draws the play screen over it.
void StageStates::PintarInicio() {
  j_.jugadores.PintarPantallaJuego(true);
  // Without a "start" picture only the play screen is presented; x counts from where the 4:3
  // screen starts.
  if (const platform::Picture* inicio = j_.imagenes.find("start")) {
    j_.pantalla.Canvas().draw(*inicio, 0, j_.pantalla.Desplazamiento() + kXInicio, kYInicio);
  }
  j_.pantalla.Presentar();
}

void StageStates::ColocarMundo() {
  const stage::TBRMMapa* mapa = j_.fase.Mapa.get();
  // The world offset is the map origin negated, so the map's origin lands at the screen corner.
  if (mapa != nullptr) j_.sprites.setPosition(-mapa->XOrigen, -mapa->YOrigen);
  // Each stage starts scrolling horizontally only.
  j_.shell.FactorScrollX = 1;
  j_.shell.FactorScrollY = 0;
  shell::DatosNave& nave = j_.jugadores.JugadorLocal();
  nave.AceleracionFin = 0;
  nave.Aceleracion = 0;
  nave.PuntosFase = 0;
  nave.XScroll = 0;
  nave.YScroll = 0;
  // Every listed ship, local included, starts as failed; AcabarVuelo marks the local one
  // completed.
  for (shell::DatosNave* otra : j_.jugadores.ListaJugadores()) otra->EstFinNivel = shell::TEstadoFinNivel::efnFallado;
}

void StageStates::Fase() {
  shell::DatosNave& nave = j_.jugadores.JugadorLocal();
  const IncrementosScroll inc =
      CalcularIncrementos(j_.shell.FactorScrollX, j_.shell.FactorScrollY, nave.VelocidadScroll,
                          j_.shell.MoveCount, j_.sprites.x(), j_.sprites.y());
  j_.shell.IncScrollX = inc.x;
  j_.shell.IncScrollY = inc.y;
  // Time out kills the ship once: after lives are 0 and LagMuriendo is set, the condition no
  // longer holds.
  if (j_.shell.TiempoRestante < 1 && (nave.Vidas > 0 || nave.LagMuriendo == 0)) {
    nave.Vidas = 0;
    nave.LagMuriendo = 1;
  }
  // Set each tick, so the ship reads as in play while this state runs.
  nave.Estado = EstadoJuego::ejFase;
  MoverYPintar();
}

void StageStates::MoverYPintar() {
  Registrado("ERROR al mover los sprites", [this] { j_.sprites.move(j_.shell.MoveCount); });
  Registrado("ERROR al matar los sprites", [this] { j_.sprites.sweepDead(); });
  Registrado("ERROR al pintar la pantalla", [this] { PintarPantalla(); });
}

// The chat goes over everything else; a minimised window draws nothing.
void StageStates::PintarPantalla() {
  if (j_.shell.Minimizado) return;
  j_.jugadores.PintarPantallaJuego(j_.escenario.LimpiarPantalla());
  j_.chat.Pintar(j_.shell.MoveCount);
}

void StageStates::FinFase() {
  j_.shell.IncScrollX = 0;
  j_.shell.IncScrollY = 0;
  shell::DatosNave& nave = j_.jugadores.JugadorLocal();
  if (j_.shell.TiempoRestante > 0) {
    --j_.shell.TiempoRestante;
    // With TiempoRestante 3 this gives 100 points on each of the next three ticks, 300 in all.
    nave.Puntos += kBonusPorTick;
    nave.PuntosFase += kBonusPorTick;
  }
  // A ship in chat does not fly off; the bonus is still counted.
  if (nave.Estado != EstadoJuego::ejChat) {
    nave.Estado = EstadoJuego::ejFinFase;
    nave.AceleracionFin += j_.shell.MoveCount / kAceleracionSalida;
    // The ship advances by half the accumulated acceleration, so it goes faster each tick.
    j_.jugadores.Adelantar(nave.AceleracionFin / 2);
  }
  MoverYPintar();
  // Both must hold: the time bonus has to run out before the flight can end.
  if (nave.AceleracionFin > kAceleracionFinal && j_.shell.TiempoRestante < 1) AcabarVuelo();
}

void StageStates::AcabarVuelo() {
  shell::DatosNave& nave = j_.jugadores.JugadorLocal();
  j_.online.EnviarArmas(nave);
  nave.EstFinNivel = shell::TEstadoFinNivel::efnCompletado;
  if (const stage::TBRMMapa* mapa = j_.fase.Mapa.get()) {
    // The highest level reached only grows: it becomes at least this map's level + 1.
    j_.v.NivelMaximo = std::max(mapa->Nivel + 1, j_.v.NivelMaximo);
  }
  // Every map entry with the chosen identifier is marked as passed.
  for (stage::TBRMInfoMapa& entrada : j_.mapas) {
    if (entrada.Identificador == j_.v.MapaElegido) entrada.Superado = true;
  }
  j_.sprites.sweepDead();
  ++j_.v.FasesCompletadas;
  j_.shell.EstadoJuego = EstadoJuego::ejPasarChat;
}

bool StageArea::HayFase() const { return j_.fase.Mapa != nullptr; }

void StageArea::EventosEnemigos() { j_.escenario.EventosEnemigos(); }

shell::OtherEvents StageArea::OtrosEventos() {
  const shell::OtherEvents otros = j_.escenario.OtrosEventos();
  // Only an end event during play counts; once in ejFinFase a repeat changes nothing.
  if (otros.finDeFase && j_.shell.EstadoJuego == EstadoJuego::ejFase) {
    j_.shell.EstadoJuego = EstadoJuego::ejFinFase;
    j_.v.EstadoFinNivel = shell::TEstadoFinNivel::efnCompletado;
  }
  return otros;
}

}  // namespace vantrix::program
