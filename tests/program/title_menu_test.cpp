/*
 * Tests the title menu through the game fixture. Key presses and ticks move the local player's
 * selected entry, and the skin's intro time decides when the menu shows. Drawing measures each
 * entry into the skin, and EntradaBajoPuntero and PulsacionAceptaMenu then test the pointer
 * against those sizes, so those tests tick once before asking. Choosing an entry calls Actuar,
 * which may enter the lobby, wait on a connection callback or open a notice. The last two tests
 * follow start-up from the pre-menu state into the title.
 */
#include "program/title_menu.h"

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "platform/input.h"

namespace vantrix::program {
namespace {

using shell::EstadoJuego;
using testing::JuegoTest;

class TitleMenuTest : public JuegoTest {
 protected:
  // Each test starts on the title menu.
  TitleMenuTest() { shell.EstadoJuego = EstadoJuego::ejMenu; }
  int Seleccionada() { return jugadores.JugadorLocal().MenuSeleccionado; }
};

// Up from the first entry wraps to the sixth, and down from the sixth wraps to the first. Each
// move plays the move sound once and nothing else.
TEST_F(TitleMenuTest, UpAndDownWrapAroundTheSixEntries) {
  struct Caso {
    int desde;
    std::uint64_t tecla;
    int hasta;
  };
  for (const Caso& c : {Caso{0, platform::kStateUp, 5}, Caso{5, platform::kStateDown, 0},
                        Caso{2, platform::kStateDown, 3}, Caso{3, platform::kStateUp, 2}}) {
    jugadores.JugadorLocal().MenuSeleccionado = c.desde;
    sonido.llamadas.clear();
    Pulsar(c.tecla);
    EXPECT_EQ(Seleccionada(), c.hasta) << c.desde;
    EXPECT_EQ(sonido.llamadas, std::vector<std::string>{"ReproducirSonido(MenuMover)"});
  }
  // Held, not pressed again: nothing moves.
  Tick(platform::kStateDown, platform::kStateDown);
  // The last case left entry 2 selected. A tick where the key was already down is no new press, so
  // the selection stays.
  EXPECT_EQ(Seleccionada(), 2);
}

TEST_F(TitleMenuTest, TheFirstPressOfTheIntroOnlySkipsIt) {
  // Intro time 1 is before menu_in 5, so the menu is still coming in.
  skin.menu_in = 5;
  skin.time = 1;
  jugadores.JugadorLocal().MenuSeleccionado = 0;
  Pulsar(platform::kStateButton1 | platform::kStateDown);
  // The press jumps the intro time to menu_in and stops the music, without moving the selection or
  // choosing an entry.
  EXPECT_DOUBLE_EQ(skin.time, 5);
  EXPECT_EQ(Seleccionada(), 0);
  EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejMenu);
  EXPECT_EQ(sonido.llamadas, std::vector<std::string>{"DetenerMusica(0)"});
  // Still held on the next tick: the menu shows now, and the held press chooses nothing.
  Tick(platform::kStateButton1, platform::kStateButton1);
  EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejMenu);
  // No question is asked, so the held button chose no entry.
  EXPECT_TRUE(preguntas.hechas.empty());
}

TEST_F(TitleMenuTest, EntriesAreDrawnFromTheSkinWithShadowAndTheSelectedColour) {
  skin.menu_font.shadow = 2;
  skin.menu_font.color1 = 0x0000FF;  // red, lowest byte first
  skin.menu_font.color2 = 0x000000;
  skin.menu_font.color3 = 0x00FF00;
  jugadores.JugadorLocal().MenuSeleccionado = 1;
  Tick();
  // "OFFLINE" is 56 pixels wide: centred on x 320 and measured into the skin.
  EXPECT_EQ(skin.menu_offline.width, 56);
  const auto* offline = pantalla.Buscar("OFFLINE");
  ASSERT_NE(offline, nullptr);
  // Centring puts the entry at 320 minus half of its 56 pixels.
  EXPECT_EQ(offline->x, 320 - 28);
  EXPECT_EQ(offline->color.r, 255);
  const auto* unirse = pantalla.Buscar("UNIRSE ONLINE");
  ASSERT_NE(unirse, nullptr);
  // Entry 1 is the selected one and takes color3, green.
  EXPECT_EQ(unirse->color.g, 255);
  int sombras = 0;
  for (const auto& e : pantalla.escritos)
    sombras += e.texto == "OFFLINE" && e.x == 320 - 28 + 2 && e.y == 202;
  EXPECT_EQ(sombras, 1);
  // The version text is drawn with the menu.
  EXPECT_NE(pantalla.Buscar("V0.63B"), nullptr);
}

// With time 1 before menu_in 5, the tick draws no entries.
TEST_F(TitleMenuTest, TheMenuHidesOutsideItsTimeWindow) {
  skin.menu_in = 5;
  skin.time = 1;
  Tick();
  EXPECT_EQ(pantalla.Buscar("OFFLINE"), nullptr);
}

TEST_F(TitleMenuTest, PointerHitsAnEntryStrictlyInsideItsMeasuredText) {
  Tick();  // measures the entries: OFFLINE is 56 x 12 at (292..348, 200..212)
  struct Caso {
    SDL_Point punto;
    std::optional<int> entrada;
  };
  // Edges count as outside: x 292 and y 200 or 212 miss. Inside the column, y 225 falls on entry 1
  // and y 305 on entry 5.
  for (const Caso& c : {Caso{{320, 205}, 0}, Caso{{293, 201}, 0}, Caso{{292, 205}, std::nullopt},
                        Caso{{320, 200}, std::nullopt}, Caso{{320, 212}, std::nullopt}, Caso{{320, 225}, 1},
                        Caso{{320, 305}, 5}, Caso{{100, 205}, std::nullopt}}) {
    EXPECT_EQ(EntradaBajoPuntero(skin, c.punto, 0), c.entrada) << c.punto.x << "," << c.punto.y;
  }
  // The same with the screen shifted right on a wide canvas.
  EXPECT_EQ(EntradaBajoPuntero(skin, {360, 205}, 40), 0);
}

// The x range is 320 plus or minus 80, inclusive at both ends, and y must lie strictly between 200
// and 312.
TEST_F(TitleMenuTest, APressAcceptsWithinEightyPixelsOfTheColumnBetweenFirstAndLastEntry) {
  Tick();
  struct Caso {
    SDL_Point punto;
    bool acepta;
  };
  for (const Caso& c : {Caso{{320, 205}, true}, Caso{{240, 205}, true}, Caso{{239, 205}, false},
                        Caso{{400, 311}, true}, Caso{{320, 200}, false}, Caso{{320, 312}, false}}) {
    EXPECT_EQ(PulsacionAceptaMenu(skin, c.punto, 0), c.acepta) << c.punto.x << "," << c.punto.y;
  }
}

TEST_F(TitleMenuTest, MovingSelectsAndClickingAcceptsTheEntry) {
  Tick();
  // Moving the pointer over the last entry selects it. Clicking there accepts it, which here asks
  // once to close the program.
  entrada.movimiento = SDL_Point{320, 305};
  Tick();
  EXPECT_EQ(Seleccionada(), 5);
  entrada.clics = {SDL_Point{320, 305}};
  Tick();
  EXPECT_EQ(cierresPedidos, 1);
}

TEST_F(TitleMenuTest, OfflineEntersTheLobbyWithNoStageChosen) {
  // Accepting entry 0 opens the chat panel at PosChat 17 with one line from CPU. The next tick
  // passes into the chat on the stage option with IndiceMapa 0.
  mapas = {testing::Entrada("A1", 1)};
  Pulsar(platform::kStateButton1);
  EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejPasarChat);
  EXPECT_TRUE(chat.panel);
  EXPECT_DOUBLE_EQ(v.PosChat, 17);
  ASSERT_EQ(chat.lineas.size(), 1U);
  EXPECT_EQ(chat.lineas[0].rfind("CPU: ", 0), 0U);
  Tick();
  EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejChat);
  EXPECT_EQ(v.opcionLobby, OpcionLobby::Stage);
  EXPECT_EQ(v.IndiceMapa, 0);
}

TEST_F(TitleMenuTest, JoiningAndCreatingGoToTheLobbyOnlyOnceConnected) {
  struct Caso {
    int entrada;
    bool crear;
    bool conectado;
    EstadoJuego estado;
  };
  for (const Caso& caso : {Caso{MenuUnirse, false, true, EstadoJuego::ejPasarChat},
                           Caso{MenuUnirse, false, false, EstadoJuego::ejMenu},
                           Caso{MenuCrear, true, true, EstadoJuego::ejPasarChat},
                           Caso{MenuCrear, true, false, EstadoJuego::ejMenu}}) {
    shell.EstadoJuego = EstadoJuego::ejMenu;
    std::vector<bool> pedidas;
    std::function<void(bool)> alTerminar;
    // The fake records whether creation was asked and keeps the completion callback, so the test
    // decides when and how the connection ends.
    juego.acciones.conectarPartida = [&](bool crear, std::function<void(bool)> fin) {
      pedidas.push_back(crear);
      alTerminar = std::move(fin);
      return true;
    };
    estadosJuego.Menu().Actuar(caso.entrada);
    ASSERT_EQ(pedidas, std::vector<bool>{caso.crear});
    EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejMenu);  // nothing moves until the answer
    // Only the callback's answer moves the state: true passes into the chat, false stays on the
    // title.
    alTerminar(caso.conectado);
    EXPECT_EQ(shell.EstadoJuego, caso.estado) << caso.entrada << caso.conectado;
  }
}

TEST_F(TitleMenuTest, EntriesThatNeedOtherWindowsSaySoAndStayOnTheTitle) {
  // Records and options each open one notice and keep the title.
  for (int entrada : {MenuRecords, MenuOpciones}) {
    preguntas.abiertas.clear();
    estadosJuego.Menu().Actuar(entrada);
    ASSERT_EQ(preguntas.abiertas.size(), 1U) << entrada;
    EXPECT_EQ(preguntas.abiertas[0].texto, "esta opción aún no está disponible en esta versión.");
    EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejMenu);
  }
  // While the notice is open the menu takes no input.
  jugadores.JugadorLocal().MenuSeleccionado = 0;
  // The open notice takes the input, so Down leaves entry 0 selected.
  Pulsar(platform::kStateDown);
  EXPECT_EQ(Seleccionada(), 0);
}

// Each case starts from the pre-menu state with the pace at 1000. The second tick sets the
// configured interval clamped to 0..50, so 80 gives 50 and -5 gives 0.
TEST_F(JuegoTest, StartUpLeadsToTheTitleAtTheConfiguredPaceWithinItsLimits) {
  for (const auto& [configurado, esperado] :
       {std::pair{15, 15}, std::pair{0, 0}, std::pair{80, 50}, std::pair{-5, 0}}) {
    shell.EstadoJuego = EstadoJuego::ejPasarPreMenu;
    config.Intervalo = configurado;
    intervalo = 1000;
    Tick();
    EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejPasarMenu);
    EXPECT_EQ(intervalo, 1000);  // the first tick keeps the start-up pace
    Tick();
    EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejMenu);
    EXPECT_EQ(intervalo, esperado) << configurado;
  }
  // Four passes through start-up, with one update check each.
  EXPECT_EQ(actualizaciones.busquedas, 4);
}

TEST_F(JuegoTest, CancellingTheFirstRunOptionsClosesWithoutTheQuestion) {
  // With the account missing, the pre-menu state ends the tick at the passage to the menu and
  // opens the options window. Answering that window with true closes the program without asking.
  ventanas.faltaCuenta = true;
  EXPECT_EQ(estadosJuego.Ejecutar(EstadoJuego::ejPasarPreMenu), shell::FinEstado::TerminarTick);
  EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejPasarMenu);
  ASSERT_TRUE(ventanas.opciones);
  ventanas.opciones(true);
  EXPECT_EQ(cierresSinPregunta, 1);
  EXPECT_EQ(cierresPedidos, 0);
}

}  // namespace
}  // namespace vantrix::program
