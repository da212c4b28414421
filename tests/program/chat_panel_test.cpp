#include "program/chat_panel.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "game_fixture.h"
#include "platform/font_registry.h"
#include "platform/input.h"
#include "platform/text_renderer.h"
#include "support/fake_sound.h"

namespace vantrix::program::testing {
namespace {

class ChatPanelTest : public ::testing::Test {
 protected:
  ChatPanelTest() { jugadores.JugadorLocal().Nombre = "ana"; }

  // The player types `texto` and Enter into the chat line in one tick.
  void Escribir(const char* texto) {
    panel.MostrarCaja(true, true);
    panel.FijarTeclas({}, texto);
    panel.Teclear(false);
  }

  PantallaFalsa pantalla;
  platform::SpriteEngine sprites;
  platform::FontRegistry fuentes;
  platform::TextRenderer texto{fuentes};
  platform::ImageList imagenes;
  language::Texts textos;
  shell::TSkin skin;
  vantrix::testing::FakeSound sonido;
  PreguntasFalsas preguntas;
  shell::ShellState estado;
  shell::Config config;
  FaseActual fase;
  NavesPrueba naves{sprites, imagenes, pantalla.Canvas(), sonido, estado, config, fase, [] { return 0; }};
  ShipPlayers& jugadores = naves.jugadores;
  ChatPanel panel{ChatPanel::Piezas{sprites, pantalla.Canvas(), texto, imagenes, textos, skin,
                                    jugadores, sonido, preguntas, estado, "",
                                    [this] { return desplazamiento; }}};
  int desplazamiento = 0;
};

TEST_F(ChatPanelTest, APrivateLineToAnUnknownPlayerIsWarnedInTheMessageWindowAndNotSent) {
  Escribir("/bob hola\r");
  ASSERT_EQ(preguntas.hechas.size(), 1u);
  EXPECT_EQ(preguntas.hechas[0].texto, textos.Mensaje("m37") + "bob");
  EXPECT_TRUE(panel.Chat().ListaChat().empty()) << "nothing reaches the chat lines";

  Escribir("/ana hola\r");
  EXPECT_EQ(preguntas.hechas.size(), 1u);
  EXPECT_EQ(panel.Chat().ListaChat().size(), 1u);
}

TEST_F(ChatPanelTest, InTheLobbyTheViewFollowsNewLines) {
  for (const shell::EstadoJuego estadoJuego : {shell::EstadoJuego::ejFase, shell::EstadoJuego::ejChat}) {
    estado.EstadoJuego = estadoJuego;
    panel.Borrar();
    panel.Colocar(estadoJuego == shell::EstadoJuego::ejChat);
    for (int i = 0; i < 40; ++i) panel.Insertar("ana", "linea");
    if (estadoJuego == shell::EstadoJuego::ejChat) {
      EXPECT_GT(panel.Chat().IndiceChat(), 0) << "the lobby scrolls to the new lines";
    } else {
      EXPECT_EQ(panel.Chat().IndiceChat(), 0) << "in play the overlay scrolls by itself";
    }
  }
}

// The chat line sits where the window's layout puts it, in canvas pixels: in play near the bottom of the
// whole canvas and as much wider as a wide canvas is, in the lobby under the skin's chat display inside
// the 4:3 screen, with the panel's lines; a change of canvas width moves them on the next frame.
TEST_F(ChatPanelTest, TheChatLineFollowsTheStateAndTheCanvasWidth) {
  struct Caso {
    bool enLobby;
    int desplazamiento;
    int yDisplay;
    SDL_Rect esperado;
  };
  for (const Caso& c : {Caso{false, 0, 1, {40, 420, 560, 18}}, Caso{false, 40, 1, {40, 420, 630, 18}},
                        Caso{true, 0, 1, {94, 184, 470, 17}}, Caso{true, 40, 10, {134, 193, 470, 17}}}) {
    const SDL_Rect r = RectCajaChat(c.enLobby, c.desplazamiento, c.yDisplay);
    EXPECT_TRUE(r.x == c.esperado.x && r.y == c.esperado.y && r.w == c.esperado.w && r.h == c.esperado.h)
        << c.enLobby << " " << c.desplazamiento << ": " << r.x << "," << r.y << " " << r.w << "x" << r.h;
  }
  skin.chat_display.pos.front().y = 10;
  desplazamiento = 40;
  skin.chat_display.pos.front().x = 20;
  panel.Colocar(true);
  EXPECT_EQ(panel.RectCaja().x, 134);
  EXPECT_EQ(panel.RectCaja().y, 193);
  EXPECT_EQ(panel.Chat().X, 40 + 20 + 12) << "the lines inside the display, which the lobby shifts as well";
  panel.Colocar(false);
  EXPECT_EQ(panel.RectCaja().w, 630);
  desplazamiento = 0;
  panel.Pintar(16);
  EXPECT_EQ(panel.RectCaja().w, 560);
}

}  // namespace
}  // namespace vantrix::program::testing
