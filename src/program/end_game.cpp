/*
 * Ends the game. AcabarPartida either leaves at once or asks a question chosen by the player's
 * online role. Its answer calls Salir for the first button and SegundoBoton for the second, and
 * does nothing for any other. Salir saves the settings, closes the online game, removes the remote
 * player, moves the state to ejPasarMenu and withdraws the web publication when this machine was
 * the server.
 */
#include "program/end_game.h"

#include <exception>

#include "program/current_stage.h"
#include "program/game.h"
#include "shell/config.h"
#include "shell/log/log.h"

namespace vantrix::program {

namespace {

void Salir(Game& j) {
  j.preguntas.MostrarEspera(j.Mensaje("m59"));
  // The role is read before the game is closed, so the withdrawal at the end depends on the role
  // held when leaving.
  const bool eraServidor = j.online.Estoy_Conectado() && j.online.Soy_Servidor();
  // A failure while saving or closing is logged, and the remaining steps still run.
  try {
    j.acciones.grabarConfiguracion();
    if (j.online.Estoy_Conectado()) j.online.CerrarPartida();
  } catch (const std::exception& e) {
    shell::LogError(e, "ERROR al acabar la partida");
  }
  j.online.QuitarJugadorRemoto();
  j.shell.EstadoJuego = shell::EstadoJuego::ejPasarMenu;
  if (eraServidor) j.web.RetirarPublicacion();
}

// The second button's action, which stays in the game.
void SegundoBoton(Game& j) {
  // A dedicated master server minimises and a connected non-master restarts. Offline, this button
  // does nothing.
  if (j.online.Soy_Servidor() && j.config.Master) {
    j.acciones.minimizar();
  } else if (j.online.Estoy_Conectado()) {
    ReiniciarPartida(j);
  }
}

}  // namespace

void AcabarPartida(Game& j, bool preguntar) {
  if (!preguntar) {
    Salir(j);
    return;
  }
  auto respuesta = [&j](int boton) {
    if (boton == 1) Salir(j);
    if (boton == 2) SegundoBoton(j);
  };
  const bool servidor = j.online.Estoy_Conectado() && j.online.Soy_Servidor();
  if (servidor && j.config.Master) {
    j.preguntas.Preguntar(j.Mensaje("m111"), j.Boton(6), j.Boton(17), j.Boton(2), respuesta);
  } else if (servidor || (j.online.Estoy_Conectado() && j.online.SoyMaster())) {
    j.preguntas.Preguntar(j.Mensaje("m94"), j.Boton(6), j.Boton(9), j.Boton(2), respuesta);
  } else {
    // Offline or for a plain client the second button slot is empty, leaving only yes and no.
    j.preguntas.Preguntar(j.Mensaje("m36"), j.Boton(3), "", j.Boton(4), respuesta);
  }
}

}  // namespace vantrix::program
