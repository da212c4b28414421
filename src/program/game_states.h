#pragma once

#include "program/stage_states.h"
#include "program/lobby.h"
#include "program/title_menu.h"
#include "shell/frame_ports.h"

namespace vantrix::program {

struct Game;

// Every game state's handler, run by the loop's state step.
class GameStates final : public shell::EstadosTick {
 public:
  explicit GameStates(Game& juego) : j_(juego), menu_(juego), lobby_(juego), fase_(juego) {}
  shell::FinEstado Ejecutar(shell::EstadoJuego estado) override;

  TitleMenu& Menu() { return menu_; }
  Lobby& LobbyState() { return lobby_; }

 private:
  shell::FinEstado PasarPreMenu();
  void PasarMenu();

  Game& j_;
  TitleMenu menu_;
  Lobby lobby_;
  StageStates fase_;
};

// "ejChat" and so on: the state's name as the code spells it.
const char* NombreEstado(shell::EstadoJuego estado);

// Intervalo is kept within 0 .. 50 ms.
int IntervaloTemporizador(int intervaloConfigurado);

}  // namespace vantrix::program
