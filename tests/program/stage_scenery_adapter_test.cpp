/*
 * Tests two parts of the stage scenery adapter: the rule that decides whether stage music may
 * play, and LimpiarPantalla, which says whether the play screen must be filled before drawing. The
 * second depends on the stage's cloud layer, a TEstrellas sprite the adapter creates, hides, shows
 * and frees with the stage.
 */
#include "program/stage_scenery_adapter.h"

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "program/current_stage.h"
#include "stage/null_enemies.h"
#include "stage/star_field.h"

namespace vantrix::program {
namespace {

using shell::EstadoJuego;
using shell::TEstadoFinNivel;

// Music plays only in a started game, in play, with time left, with no stage result and with lives
// at zero or more.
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
    // The ship is marked failed in every case, yet the in-play case still allows music: the rule
    // reads the stage result passed in, not the ship's.
    local.EstFinNivel = shell::TEstadoFinNivel::efnFallado;  // every ship's until it completes the stage
    EXPECT_EQ(MusicaDeFasePermitida(shell, caso.resultado, local), caso.permitida) << caso.nombre;
  }
}

class StageSceneryAdapterTest : public testing::JuegoTest {};

// The "Nuves" image is registered first so the cloud layer can be built; the screen needs filling
// before the layer exists, while it is hidden, and after Liberar, and not while it is shown.
TEST_F(StageSceneryAdapterTest, ThePlayScreenIsFilledUnlessTheStagesCloudsAreOnScreen) {
  imagenes.add("Nuves",
               platform::SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888)),
               platform::PatternLayout{8, 8, 0, 0});
  mapas = {testing::Entrada("A1", 1)};
  CargarFase(juego, &mapas[0]);
  ASSERT_NE(fase.Mapa, nullptr);
  stage::NullEnemies enemigos;
  StageSceneryAdapter adaptador(sprites, imagenes, shell, fase, sonido, enemigos, jugadores, v,
                                [](int) { return 0; }, jugadores.Stage());
  EXPECT_TRUE(adaptador.LimpiarPantalla()) << "no clouds yet";
  adaptador.CrearEstrellasYNubes(*fase.Mapa, true);
  adaptador.OcultarFondos();
  EXPECT_TRUE(adaptador.LimpiarPantalla()) << "hidden clouds";
  stage::TEstrellas* nubes = nullptr;
  // The clouds are found by scanning every sprite for a TEstrellas at depth -100.
  sprites.forEach([&nubes](platform::Sprite& s) {
    auto* capa = dynamic_cast<stage::TEstrellas*>(&s);
    if (capa != nullptr && capa->z() == -100) nubes = capa;
  });
  ASSERT_NE(nubes, nullptr);
  // Showing the layer makes it cover the screen, so filling is no longer needed.
  nubes->Aparecer(16, 255);
  EXPECT_FALSE(adaptador.LimpiarPantalla()) << "the clouds cover the screen";
  adaptador.Liberar();
  EXPECT_TRUE(adaptador.LimpiarPantalla()) << "the stage's clouds went with it";
}

}  // namespace
}  // namespace vantrix::program
