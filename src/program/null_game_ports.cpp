#include "program/null_game_ports.h"

#include "platform/canvas.h"
#include "platform/sprite_engine.h"

namespace vantrix::program {

// efnNada and any value not named here both end in 'N'.
char LetraFinNivel(EstadoFinNivel estado) {
  switch (estado) {
    case EstadoFinNivel::efnCompletado:
      return 'C';
    case EstadoFinNivel::efnFallado:
      return 'F';
    case EstadoFinNivel::efnAbortado:
      return 'A';
    case EstadoFinNivel::efnNada:
      break;
  }
  return 'N';
}

void NaveNula::ReiniciarJugador(bool, bool nuevaPartida) {
  datos_.LagMuriendo = 0;
  datos_.AceleracionFin = 0;
  datos_.Aceleracion = 0;
  // A new stage clears only motion and dying. Score, lives and HeAcabado go back only for a new
  // game.
  if (!nuevaPartida) return;
  datos_.Puntos = 0;
  datos_.PuntosFase = 0;
  datos_.Vidas = vidasIniciales_;
  datos_.HeAcabado = false;
}

void MarcadorSoloSprites::PintarPantallaJuego() {
  platform::Canvas& canvas = pantalla_.Canvas();
  canvas.beginScene();
  canvas.fill(0);
  sprites_.draw(canvas);
}

}  // namespace vantrix::program
