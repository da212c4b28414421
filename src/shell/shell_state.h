#pragma once

#include <cstdint>

#include "shell/game_state.h"

namespace vantrix::shell {

// The shell's per-tick values, shared by the loop, the state handlers and the HUD.
struct ShellState {
  shell::EstadoJuego EstadoJuego = shell::EstadoJuego::ejPasarPreMenu;
  bool PartidaIniciada = false;
  bool Minimizado = false;  // hidden in the tray as a dedicated server
  // The pause of offline play: ticks go on for the keys and the screen, the game does not move. It is
  // a state of its own, so nothing that turns the frame timer on or off ends it.
  bool Pausado = false;
  std::uint64_t PausaInicio = 0;  // the game clock's milliseconds when it began

  int MoveCount = 0;                 // ms since the previous tick, at most kMaxMoveCount
  std::uint64_t EstadoAnterior = 0;  // the input states of the previous tick
  int CicloMarcador = 0;             // 0 .. 4999
  int TiempoPedirJugador = 0;        // 0 .. 5000, while connected
  std::int64_t LagPublicar = 0;      // ms since the hosted game was last published
  std::int64_t LagMaster = 0;        // ms the host has been without a valid master

  // The end of the time limit in the game clock's monotonic milliseconds, and the whole seconds left.
  std::uint64_t FinTiempo = 0;
  std::uint16_t TiempoRestante = 0;

  double FactorScrollX = 1;
  double FactorScrollY = 0;
  double IncScrollX = 0;
  double IncScrollY = 0;

  // Sound pacing counters: advanced every tick, reset by the sprite that plays the sound.
  std::int64_t LagSonidoFallado = 0;
  std::int64_t LagSonidoExplosion1 = 0;
  std::int64_t LagSonidoExplosion2 = 0;
  std::int64_t LagSonidoExplosion3 = 0;
  std::int64_t LagSonidoExplosion4 = 0;
  std::int64_t LagSonidoDisparo = 0;

  // Noted by the stage step for the lobby.
  bool TodosTienenFase = false;
  bool TodosEnLobby = false;

  bool Master = false;  // the hosted game appoints a master player
  int IDMaster = 0;
};

inline constexpr int kMaxMoveCount = 100;

}  // namespace vantrix::shell
