#pragma once

#include <vector>

#include "shell/players.h"

namespace vantrix::platform {
class Canvas;
class SpriteEngine;
}  // namespace vantrix::platform

// `NullPlayers`: the local ship alone, as a record with the new-game and new-stage resets, and a play
// screen of the sprites without a HUD. It says once in the log that it stands in for the ship engine.
namespace vantrix::shell {

class NullPlayers final : public Players {
 public:
  NullPlayers(int vidasIniciales, platform::SpriteEngine& sprites, platform::Canvas& canvas);

  DatosNave& JugadorLocal() override { return local_; }
  std::vector<DatosNave*> ListaJugadores() override { return {&local_}; }
  void Ordenar(bool) override {}
  void ReiniciarJugador(bool perderArmas, bool nuevaPartida) override;
  void MostrarJugador(bool) override {}
  void PintarPantallaJuego() override;

 private:
  DatosNave local_;
  int vidasIniciales_;
  platform::SpriteEngine& sprites_;
  platform::Canvas& canvas_;
};

}  // namespace vantrix::shell
