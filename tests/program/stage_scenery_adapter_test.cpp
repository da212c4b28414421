#include "program/stage_scenery_adapter.h"

#include <gtest/gtest.h>

namespace vantrix::program {
namespace {

using shell::EstadoJuego;
using shell::TEstadoFinNivel;

TEST(MusicaDeFase, PlaysOnlyInAStartedGameWithTimeAndNoResultWhileLivesAreNotBelowZero) {
  struct Caso {
    const char* nombre;
    bool iniciada;
    EstadoJuego estado;
    int tiempo;
    int vidas;
    TEstadoFinNivel resultado;  // the stage's, not a ship's
    bool permitida;
  };
  const Caso casos[] = {
      {"in play", true, EstadoJuego::ejFase, 100, 3, TEstadoFinNivel::efnNada, true},
      {"not started", false, EstadoJuego::ejFase, 100, 3, TEstadoFinNivel::efnNada, false},
      {"in the lobby", true, EstadoJuego::ejChat, 100, 3, TEstadoFinNivel::efnNada, false},
      {"out of time", true, EstadoJuego::ejFase, 0, 3, TEstadoFinNivel::efnNada, false},
      {"last life", true, EstadoJuego::ejFase, 100, 0, TEstadoFinNivel::efnNada, true},
      {"lives below zero", true, EstadoJuego::ejFase, 100, -1, TEstadoFinNivel::efnNada, false},
      {"stage failed", true, EstadoJuego::ejFase, 100, 2, TEstadoFinNivel::efnFallado, false},
      {"stage completed", true, EstadoJuego::ejFase, 100, 2, TEstadoFinNivel::efnCompletado, false},
  };
  for (const Caso& caso : casos) {
    shell::ShellState shell;
    shell.PartidaIniciada = caso.iniciada;
    shell.EstadoJuego = caso.estado;
    shell.TiempoRestante = caso.tiempo;
    shell::DatosNave local;
    local.Vidas = caso.vidas;
    local.EstFinNivel = shell::TEstadoFinNivel::efnFallado;  // every ship's until it completes the stage
    EXPECT_EQ(MusicaDeFasePermitida(shell, caso.resultado, local), caso.permitida) << caso.nombre;
  }
}

}  // namespace
}  // namespace vantrix::program
