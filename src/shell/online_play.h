#pragma once

#include <string_view>

#include "shell/players.h"

// `OnlinePlay`: the online game as the loop, the game states and the closing order use it. The online
// engine (`TBRMOnlineEngine`) with its game messages implements it; `NullOnlinePlay` stands in while
// the game is offline only.
namespace vantrix::shell {

class OnlinePlay {
 public:
  virtual ~OnlinePlay() = default;
  virtual bool Estoy_Conectado() const = 0;
  virtual bool Soy_Servidor() const = 0;
  // This machine's player is the master of the hosted game: it picks the stages.
  virtual bool SoyMaster() const = 0;

  // The loop's receive and send steps.
  virtual void RecibirTramasPendientes() = 0;
  virtual void EnviarTramasPendientes(int intervaloMs) = 0;
  // The team of this machine (the host's own team).
  virtual int IDEquipoPropio() const = 0;
  // True while the team is still in the engine's ListaEquipos.
  virtual bool EquipoConectado(int idEquipo) const = 0;
  // Message kind 110 with the new master, to everyone.
  virtual void EnviarMaster(int idMaster) = 0;

  // Message kind 4: the ship's index and the letter of its stage result.
  virtual void EnviarEstado(const DatosNave& nave, bool aTodos, bool desechable) = 0;
  virtual void EnviarPuntos(const DatosNave& nave) = 0;
  virtual void EnviarArmas(const DatosNave& nave) = 0;
  virtual void EnviarListaJugadores() = 0;                      // kind 113
  virtual void EnviarInicio(int tiempoSegundos) = 0;            // kind 101
  virtual void EnviarFase(std::string_view identificador) = 0;  // kind 103; empty for no stage
  // Leaves the online game (the host closes it for everyone).
  virtual void CerrarPartida() = 0;
  virtual void QuitarJugadorRemoto() = 0;
};

}  // namespace vantrix::shell
