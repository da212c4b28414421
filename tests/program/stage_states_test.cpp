/*
 * Tests the stage states driven by Tick: the scroll step math, starting a stage from ejPasarFase,
 * play in ejFase, the end fly-off and time bonus in ejFinFase, and the return to the title from
 * ejPasarMenu. The JuegoTest fixture records the scenery steps taken, presented frames, chat paint
 * calls with their move counts, sounds and questions. A test loads a stage with ConFase, sets the
 * state and a few values, ticks, then reads the recorded effects and the ship and shell fields.
 */
#include "program/stage_states.h"

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "ship/player_ship.h"
#include "program/current_stage.h"

namespace vantrix::program {
namespace {

using shell::EstadoJuego;
using testing::JuegoTest;

TEST(IncrementosScrollTest, FactorOneUsesTheShipsSpeedOtherFactorsTheBaseSpeed) {
  struct Caso {
    double factorX, factorY, mundoX, mundoY;
    double x, y;
  };
  for (const Caso& c : {
           Caso{1, 0, -100, 0, 6.0 / 128 * 30, 0},  // 1.40625 px in a 30 ms tick
           Caso{0.5, 0.25, -100, -50, 0.5 * 0.046875 * 30, 0.25 * 0.046875 * 30},
           Caso{-0.5, -0.25, 0, 0, 0, 0},  // never back past the start
           Caso{-0.5, -0.25, -10, -10, -0.5 * 0.046875 * 30, -0.25 * 0.046875 * 30},
           Caso{1, -1, -10, 0, 6.0 / 128 * 30, 0},
       }) {
    const IncrementosScroll inc = CalcularIncrementos(c.factorX, c.factorY, 6, 30, c.mundoX, c.mundoY);
    EXPECT_DOUBLE_EQ(inc.x, c.x) << c.factorX;
    EXPECT_DOUBLE_EQ(inc.y, c.y) << c.factorY;
  }
}

class StageStatesTest : public JuegoTest {
 protected:
  // Stage "A1" of level 2 chosen and loaded, as the lobby leaves it.
  void ConFase() {
    mapas = {testing::Entrada("A1", 2)};
    CargarFase(juego, &mapas[0]);
    ASSERT_NE(fase.Mapa, nullptr);
    fase.Mapa->Nivel = 2;
  }
};

// The start step clears the field before reading, then makes the enemies that wait for nothing and
// hides the backgrounds, in that order; the local ship starts the stage marked failed.
TEST_F(StageStatesTest, StartingClearsTheFieldBeforeTheEnemiesThatWaitForNothingAreMade) {
  ConFase();
  escenario.pasos.clear();
  shell.EstadoJuego = EstadoJuego::ejPasarFase;
  Tick();
  EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejFase);
  EXPECT_TRUE(shell.PartidaIniciada);
  EXPECT_EQ(escenario.pasos,
            (std::vector<std::string>{"LimpiarCampo", "Leer", "EnemigosIniciales", "OcultarFondos"}));
  EXPECT_EQ(jugadores.JugadorLocal().EstFinNivel, shell::TEstadoFinNivel::efnFallado);
}

// The 80 by 16 banner is drawn with its top-left at 280, 232, so its centre lands on 320, 240;
// only one frame is presented in the start tick.
TEST_F(StageStatesTest, TheStartBannerIsShownBeforeThePlayScreenCoversIt) {
  ConFase();
  platform::SurfacePtr naranja(SDL_CreateRGBSurfaceWithFormat(0, 80, 16, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(naranja.get(), nullptr, 0xFFFF8000);
  imagenes.add("start", std::move(naranja), platform::PatternLayout{80, 16, 0, 0});
  shell.EstadoJuego = EstadoJuego::ejPasarFase;
  Tick();
  ASSERT_EQ(pantalla.presentados.size(), 1u);
  EXPECT_EQ(pantalla.presentados[0].at(280 + 40, 232 + 8) & 0xFFFFFF, 0xFF8000u);
}

// Offline and hosting both make the starting enemies; a connected client does not.
TEST_F(StageStatesTest, OnlyThisMachineOrTheHostMakesTheStartingEnemies) {
  struct Caso {
    bool conectado, servidor, crea;
  };
  for (const Caso& c : {Caso{false, false, true}, Caso{true, true, true}, Caso{true, false, false}}) {
    ConFase();
    online.conectado = c.conectado;
    online.servidor = c.servidor;
    escenario.pasos.clear();
    shell.EstadoJuego = EstadoJuego::ejPasarFase;
    Tick();
    const bool creo = std::count(escenario.pasos.begin(), escenario.pasos.end(), "EnemigosIniciales") == 1;
    EXPECT_EQ(creo, c.crea) << c.conectado << c.servidor;
  }
}

// Each failed read part gives its own message, m11 then m23, and the stage still moves to play.
TEST_F(StageStatesTest, LoadErrorsFoundAtTheStartAreShownAndTheStageStillStarts) {
  ConFase();
  escenario.lectura.ordenEnemigos = false;
  escenario.lectura.objetos = false;
  shell.EstadoJuego = EstadoJuego::ejPasarFase;
  Tick();
  ASSERT_EQ(preguntas.hechas.size(), 2U);
  EXPECT_EQ(preguntas.hechas[0].texto, textos.Mensaje("m11"));
  EXPECT_EQ(preguntas.hechas[1].texto, textos.Mensaje("m23"));
  EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejFase);
}

// The third Tick value is the tick's move count: 30 moves give the 1.40625 step. With no time left
// the ship's lives drop to 0 and it is hidden.
TEST_F(StageStatesTest, PlaySetsTheScrollAndEndsTheShipsLivesWhenTimeIsOver) {
  ConFase();
  shell.EstadoJuego = EstadoJuego::ejFase;
  shell.TiempoRestante = 10;
  sprites.setPosition(-50, 0);
  Tick(0, 0, 30);
  EXPECT_DOUBLE_EQ(shell.IncScrollX, 1.40625);
  EXPECT_EQ(jugadores.JugadorLocal().Vidas, 3);
  shell.TiempoRestante = 0;
  Tick();
  EXPECT_EQ(jugadores.JugadorLocal().Vidas, 0);
  EXPECT_EQ(jugadores.JugadorLocal().LagMuriendo, 1 + 15) << "killed, then dead for the rest of the tick's move";
  EXPECT_FALSE(jugadores.Local().visible);
}

// The HUD's first picture is red at the top-left and the chat draws a blue square at 20, 10.
TEST_F(StageStatesTest, PlayFillsTheScreenUnlessTheCloudsCoverItAndPaintsTheChatOverTheHud) {
  ConFase();
  platform::SurfacePtr rojo(SDL_CreateRGBSurfaceWithFormat(0, 120, 24, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(rojo.get(), nullptr, 0xFFFF0000);
  imagenes.add("marcador", std::move(rojo), platform::PatternLayout{120, 24, 0, 0});  // the HUD's first picture
  chat.dibujar = [this] { pantalla.Canvas().fillRect(SDL_Rect{20, 10, 4, 4}, 0x0000FF); };
  shell.EstadoJuego = EstadoJuego::ejFase;
  shell.TiempoRestante = 100;
  for (const bool nubes : {false, true}) {
    escenario.nubes = nubes;
    pantalla.Canvas().fill(0x123456);  // the frame before
    chat.pintados.clear();
    Tick(0, 0, 30);
    const platform::PixelImage imagen = pantalla.Canvas().readPixels();
    // Without clouds the old frame is cleared to black; with clouds it is left for them to cover.
    EXPECT_EQ(imagen.at(600, 300) & 0xFFFFFF, nubes ? 0x123456u : 0u) << nubes;
    EXPECT_EQ(imagen.at(21, 11) & 0xFFFFFF, 0x0000FFu) << "the chat goes over the HUD";
    // 30, 11 is outside the chat square but inside the HUD picture.
    EXPECT_EQ(imagen.at(30, 11) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(chat.pintados, std::vector<int>{30}) << "once, with the tick's move count";
  }

  // The chat is also painted once during the end state, with that tick's 20 moves.
  shell.EstadoJuego = EstadoJuego::ejFinFase;
  chat.pintados.clear();
  Tick(0, 0, 20);
  EXPECT_EQ(chat.pintados, std::vector<int>{20});

  // A minimized window draws nothing and paints no chat.
  shell.Minimizado = true;
  chat.pintados.clear();
  pantalla.Canvas().fill(0x123456);
  Tick();
  EXPECT_TRUE(chat.pintados.empty());
  EXPECT_EQ(pantalla.Canvas().readPixels().at(600, 300) & 0xFFFFFF, 0x123456u) << "nothing drawn";
}

// The HUD keeps the highest scores seen during the stage: lowering the ship's scores does not
// lower them, and a dying ship does not raise them.
TEST_F(StageStatesTest, TheHudShowsTheRunningMaximaOfTheScoresUntilANewStageStarts) {
  ConFase();
  shell.EstadoJuego = EstadoJuego::ejPasarFase;
  shell.TiempoRestante = 100;
  Tick();
  ship::TJugador& nave = jugadores.Local();
  nave.Puntos = 1500;
  nave.PuntosFase = 700;
  Tick();
  EXPECT_EQ(jugadores.LeerMarcador().Puntos, 1500);
  EXPECT_EQ(jugadores.LeerMarcador().PuntosFase, 700);
  nave.Puntos = 900;  // lowered from outside, as a score message may
  nave.PuntosFase = 100;
  Tick();
  EXPECT_EQ(jugadores.LeerMarcador().Puntos, 1500);
  EXPECT_EQ(jugadores.LeerMarcador().PuntosFase, 700);
  nave.Puntos = 2000;
  nave.LagMuriendo = 1;  // a dead ship does not raise them
  Tick();
  EXPECT_EQ(jugadores.LeerMarcador().Puntos, 1500);

  // Starting a stage resets the HUD from the ship's own scores.
  shell.EstadoJuego = EstadoJuego::ejPasarFase;
  Tick();
  EXPECT_EQ(jugadores.LeerMarcador().Puntos, 2000) << "from the ship's own scores";
  EXPECT_EQ(jugadores.LeerMarcador().PuntosFase, 0);
}

// OtrosEventos moves play to the end only once the scenery reports finDeFase.
TEST_F(StageStatesTest, TheStageEndEventMovesPlayToTheEnd) {
  ConFase();
  StageArea area(juego);
  shell.EstadoJuego = EstadoJuego::ejFase;
  area.OtrosEventos();
  EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejFase);
  escenario.finDeFase = true;
  area.OtrosEventos();
  EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejFinFase);
}

// While ending, each tick moves the ship right and counts down the time bonus; 40 seconds give
// 4000 points, 100 per second. The ship never speeds off before the bonus is counted, and the cap
// of 10000 ticks stops the loop if the state never changes.
TEST_F(StageStatesTest, FortySecondsLeftGiveFourThousandPointsAndTheLobbyComesAfterTheFlyOff) {
  ConFase();
  shell.EstadoJuego = EstadoJuego::ejFinFase;
  jugadores.JugadorLocal().Estado = EstadoJuego::ejFase;  // it was playing
  shell.TiempoRestante = 40;
  v.MapaElegido = "A1";
  double xAnterior = jugadores.Local().x;
  int ticks = 0;
  while (shell.EstadoJuego == EstadoJuego::ejFinFase && ticks < 10000) {
    Tick();
    ++ticks;
    EXPECT_GT(jugadores.Local().x, xAnterior);
    xAnterior = jugadores.Local().x;
    if (shell.EstadoJuego == EstadoJuego::ejFinFase) {
      EXPECT_FALSE(jugadores.JugadorLocal().AceleracionFin > 35 && shell.TiempoRestante < 1);
    }
  }
  EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejPasarChat);
  EXPECT_EQ(jugadores.JugadorLocal().Puntos, 4000);
  EXPECT_EQ(jugadores.JugadorLocal().PuntosFase, 4000);
  EXPECT_GT(jugadores.JugadorLocal().AceleracionFin, 35);
  EXPECT_EQ(jugadores.JugadorLocal().EstFinNivel, shell::TEstadoFinNivel::efnCompletado);
  // The stage was level 2, so the level reached becomes 3, and the stage is marked passed.
  EXPECT_EQ(v.NivelMaximo, 3);
  EXPECT_TRUE(mapas[0].Superado);
  EXPECT_EQ(v.FasesCompletadas, 1);
}

// The ship is already past 35, yet with 3 seconds left the exit waits two ticks and comes on the
// third, with 300 points.
TEST_F(StageStatesTest, TheFlyOffWaitsForTheTimeBonusToBeCounted) {
  ConFase();
  shell.EstadoJuego = EstadoJuego::ejFinFase;
  jugadores.JugadorLocal().AceleracionFin = 40;
  shell.TiempoRestante = 3;
  for (int i = 0; i < 2; ++i) Tick();
  EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejFinFase);
  Tick();
  EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejPasarChat);
  EXPECT_EQ(jugadores.JugadorLocal().Puntos, 300);
}

// A local ship already back in the lobby gets no end acceleration and stays in the lobby.
TEST_F(StageStatesTest, ALocalShipBackInTheLobbyDoesNotFlyOff) {
  ConFase();
  shell.EstadoJuego = EstadoJuego::ejFinFase;
  jugadores.JugadorLocal().Estado = EstadoJuego::ejChat;
  Tick();
  EXPECT_DOUBLE_EQ(jugadores.JugadorLocal().AceleracionFin, 0);
  EXPECT_EQ(jugadores.JugadorLocal().Estado, EstadoJuego::ejChat);
}

// Leaving to the title stops the music with 500, deletes the stage's musics, frees the map and the
// scenery, and resets the level reached and the stage index.
TEST_F(StageStatesTest, ReturningToTheTitleFreesTheStageAndItsMusics) {
  ConFase();
  fase.Mapa->Musica.resize(3);
  sonido.llamadas.clear();
  shell.EstadoJuego = EstadoJuego::ejPasarMenu;
  Tick();
  EXPECT_EQ(fase.Mapa, nullptr);
  EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejMenu);
  EXPECT_EQ(sonido.llamadas, (std::vector<std::string>{"DetenerMusica(500)", "BorrarMusica(Mapa1)", "BorrarMusica(Mapa2)"}));
  EXPECT_EQ(escenario.pasos.back(), "Liberar");
  EXPECT_EQ(v.NivelMaximo, 1);
  EXPECT_EQ(v.IndiceMapa, 0);
}

}  // namespace
}  // namespace vantrix::program
