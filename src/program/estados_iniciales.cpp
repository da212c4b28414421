#include "program/estados_iniciales.h"

#include <algorithm>

namespace vantrix::program {

using shell::EstadoJuego;

EstadosIniciales::EstadosIniciales(shell::EstadoShell& estado, EnlacesEstados enlaces)
    : estado_(estado), enlaces_(std::move(enlaces)) {}

shell::FinEstado EstadosIniciales::Ejecutar(EstadoJuego estado) {
  switch (estado) {
    case EstadoJuego::ejPasarPreMenu:
      PasarPreMenu();
      break;
    case EstadoJuego::ejPasarMenu:
      PasarMenu();
      break;
    case EstadoJuego::ejMenu:
      enlaces_.limpiarPantalla();
      break;
    default:
      break;
  }
  return shell::FinEstado::Seguir;
}

void EstadosIniciales::PasarPreMenu() {
  enlaces_.aplicarModoPantalla();
  // The first-run options window (no account name yet) and the background update search hook in
  // here once the options window and the update engine exist.
  enlaces_.limpiarPantalla();
  estado_.EstadoJuego = EstadoJuego::ejPasarMenu;
}

void EstadosIniciales::PasarMenu() {
  // Resetting the stage choice, the ship and the chat for the title belongs to the title menu's
  // handler; what the loop needs now is the game's own pace.
  estado_.EstadoJuego = EstadoJuego::ejMenu;
  enlaces_.quitarMensajeEspera();
  enlaces_.fijarIntervalo(IntervaloTemporizador(enlaces_.intervaloConfigurado()));
}

}  // namespace vantrix::program
