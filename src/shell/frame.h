#pragma once

#include "shell/frame_ports.h"
#include "shell/online_play.h"
#include "shell/players.h"
#include "shell/shell_state.h"
#include "shell/web_lobby.h"
#include "sound/sound.h"

namespace vantrix::platform {
class Clock;
}

namespace vantrix::shell {

// The engines one tick talks to.
struct PuertosTick {
  sound::Sound& sonido;
  OnlinePlay& online;
  WebLobby& web;
  ControlesTick& controles;
  Players& jugadores;
  FaseTick& fase;
  EstadosTick& estados;
  MundoTick& mundo;
  TareasTick& tareas;
};

// One frame of the game, in its fixed order. Every step that calls into an engine runs in its own
// guard: an exception is logged with the step's line and the tick goes on with the next step.
class Frame {
 public:
  // Everything is borrowed. `relojJuego` is the game clock (FinTiempo is in its milliseconds).
  Frame(ShellState& estado, PuertosTick puertos, const platform::Clock& relojJuego);

  // One tick: `transcurridoMs` since the previous one, `intervaloMs` the frame timer's interval.
  void DXTimerTimer(int transcurridoMs, int intervaloMs);

 private:
  void Sonido();
  void RecibirOnline();
  void Controles();
  void RelojJuego();
  void PasoFase(shell::EstadoJuego estadoAlEmpezar);
  void NotarJugadores();
  void StageArea();
  void EnviarOnline(int intervaloMs);
  void SupervisarMaster();
  bool MasterValido();

  ShellState& estado_;
  PuertosTick puertos_;
  const platform::Clock& reloj_;
};

// Moves `valor` toward `objetivo` by at most `paso`, landing exactly on it.
double Acercar(double valor, double objetivo, double paso);

// After the other events: unless the scroll is stopped, the factors ease back towards 1 (X) and 0 (Y)
// by `ms`/1024 on each axis no speed event covered.
void DevolverFactores(const OtherEvents& eventos, double ms, double& factorX, double& factorY);

}  // namespace vantrix::shell
