#pragma once

#include "program/estados_fase.h"
#include "program/lobby.h"
#include "program/menu_titulo.h"
#include "shell/frame_ports.h"

namespace vantrix::program {

struct Juego;

// Every game state's handler, run by the loop's state step.
class EstadosJuego final : public shell::EstadosTick {
 public:
  explicit EstadosJuego(Juego& juego) : j_(juego), menu_(juego), lobby_(juego), fase_(juego) {}
  shell::FinEstado Ejecutar(shell::EstadoJuego estado) override;

  MenuTitulo& menu() { return menu_; }
  Lobby& lobby() { return lobby_; }

 private:
  shell::FinEstado PasarPreMenu();
  void PasarMenu();

  Juego& j_;
  MenuTitulo menu_;
  Lobby lobby_;
  EstadosFase fase_;
};

// "ejChat" and so on: the state's name as the code spells it.
const char* NombreEstado(shell::EstadoJuego estado);

// Intervalo is kept within 0 .. 50 ms.
int IntervaloTemporizador(int intervaloConfigurado);

}  // namespace vantrix::program
