/*
 * Dispatches each game state to its handler and carries out the two passes that lead to the title
 * menu. Ejecutar sends the menu, lobby and stage states to TitleMenu, Lobby and StageStates, and
 * handles the pre-menu and menu passes itself. Only the pre-menu pass can end the tick early.
 * PasarMenu resets the run's variables, the chat, the music, the player and the loaded stage, then
 * switches to ejMenu and sets the loop's timer.
 */
#include "program/game_states.h"

#include <algorithm>

#include "platform/sprite_engine.h"
#include "program/current_stage.h"
#include "program/game.h"
#include "shell/config.h"

namespace vantrix::program {

using shell::EstadoJuego;
using shell::FinEstado;

FinEstado GameStates::Ejecutar(EstadoJuego estado) {
  switch (estado) {
    case EstadoJuego::ejPasarPreMenu:
      // This is the only case that can return TerminarTick; every other case ends in Seguir.
      return PasarPreMenu();
    case EstadoJuego::ejPasarMenu:
      PasarMenu();
      break;
    case EstadoJuego::ejMenu:
      menu_.Tick();
      break;
    case EstadoJuego::ejPasarChat:
      lobby_.PasarChat();
      break;
    case EstadoJuego::ejChat:
      lobby_.Tick();
      break;
    case EstadoJuego::ejPasarFase:
      fase_.PasarFase();
      break;
    case EstadoJuego::ejFase:
      fase_.Fase();
      break;
    case EstadoJuego::ejFinFase:
      fase_.FinFase();
      break;
    case EstadoJuego::ejCreditos:
    case EstadoJuego::ejActualizando:  // no handler: nothing enters these states
      break;
  }
  return FinEstado::Seguir;
}

// The state moves on before the options window is asked for, so that the next tick does not ask
// again; a player who cancels the first-run options leaves without the exit question.
FinEstado GameStates::PasarPreMenu() {
  j_.acciones.aplicarModoPantalla();
  j_.shell.EstadoJuego = EstadoJuego::ejPasarMenu;
  if (j_.ventanas.FaltaCuenta()) {
    // The continuation runs when the options window closes, on a later tick; it binds the Game
    // reference rather than this.
    j_.ventanas.AbrirOpciones([&j = j_](bool cancelada) {
      if (cancelada) j.acciones.cerrarSinPregunta();
      if (j.pantalla.PantallaCompleta()) j.pantalla.OcultarCursor();
    });
    return FinEstado::TerminarTick;
  }
  if (j_.config.ComprobarActualizaciones) j_.actualizaciones.BuscarActualizaciones();
  return FinEstado::Seguir;
}

void GameStates::PasarMenu() {
  // IndiceMapa 0 puts the selector on the catalogue's first entry, and the level and current-entry
  // fields go back to a new run's values.
  j_.v.IndiceMapa = 0;
  j_.v.NivelMaximo = 1;
  j_.infoActual.Nivel = 0;
  j_.infoActual.Identificador.clear();
  j_.infoActual.Nombre.clear();
  j_.shell.PartidaIniciada = false;
  j_.acciones.releerTrucos();
  j_.chat.MostrarCaja(false, false);
  j_.chat.Borrar();
  j_.chat.Pintar(0);
  j_.sonido.DetenerMusica(500);
  j_.sprites.setPosition(0, 0);
  j_.jugadores.ReiniciarJugador(true, true);
  LiberarFase(j_);
  j_.sprites.sweepDead();
  j_.jugadores.MostrarJugador(false);
  j_.shell.EstadoJuego = EstadoJuego::ejMenu;
  j_.v.ColorFondo = 0;
  j_.jugadores.JugadorLocal().MenuSeleccionado = 0;
  j_.skin.time = 0;
  j_.preguntas.QuitarEspera();
  if (j_.pantalla.PantallaCompleta()) j_.pantalla.OcultarCursor();
  // The loop's timer interval is set from the configuration, clamped to 0..50 ms.
  j_.acciones.fijarIntervalo(IntervaloTemporizador(j_.config.Intervalo));
}

const char* NombreEstado(EstadoJuego estado) {
  static constexpr const char* kNombres[] = {"ejPasarPreMenu", "ejPasarMenu",   "ejMenu", "ejPasarChat",
                                             "ejChat",         "ejPasarFase",   "ejFase", "ejFinFase",
                                             "ejCreditos",     "ejActualizando"};
  // kNombres must list the names in the order of EstadoJuego's enumerators, because the state's
  // value is used as the index.
  return kNombres[static_cast<std::size_t>(estado)];
}

// 30 stays 30, 80 becomes 50, and any negative value becomes 0.
int IntervaloTemporizador(int intervaloConfigurado) { return std::clamp(intervaloConfigurado, 0, 50); }

}  // namespace vantrix::program
