/*
 * Keeps the local ship as a bare record that is reset for a new stage or a new game. It paints the
 * play screen as a cleared canvas with the sprites drawn on it.
 */
#include "shell/null_players.h"

#include "platform/canvas.h"
#include "platform/sprite_engine.h"
#include "shell/log/log.h"

namespace vantrix::shell {

NullPlayers::NullPlayers(int vidasIniciales, platform::SpriteEngine& sprites, platform::Canvas& canvas)
    : vidasIniciales_(vidasIniciales), sprites_(sprites), canvas_(canvas) {
  AnyadirLog("[SHIP] No ship engine: the local ship is a record without sprite or HUD", false);
}

// Each call clears the dying lag and both accelerations. Only a new game also resets both scores,
// the finished flag, and the lives to the count given at construction.
void NullPlayers::ReiniciarJugador(bool, bool nuevaPartida) {
  local_.LagMuriendo = 0;
  local_.AceleracionFin = 0;
  local_.Aceleracion = 0;
  if (!nuevaPartida) return;
  local_.Puntos = 0;
  local_.PuntosFase = 0;
  local_.Vidas = vidasIniciales_;
  local_.HeAcabado = false;
}

// The fill with 0 comes before the sprites so that no earlier frame shows through.
void NullPlayers::PintarPantallaJuego() {
  canvas_.beginScene();
  canvas_.fill(0);
  sprites_.draw(canvas_);
}

}  // namespace vantrix::shell
