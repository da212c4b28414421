#include "program/chat_panel.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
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
    SDL_Event evento{};
    evento.type = SDL_TEXTINPUT;
    std::strncpy(evento.text.text, texto, sizeof evento.text.text - 1);
    input.handleEvent(evento);
    input.update();
    panel.Teclear(false);
  }

  PantallaFalsa pantalla;
  platform::SpriteEngine sprites;
  platform::FontRegistry fuentes;
  platform::TextRenderer texto{fuentes};
  platform::ImageList imagenes;
  platform::Input input;
  language::Texts textos;
  shell::TSkin skin;
  vantrix::testing::FakeSound sonido;
  PreguntasFalsas preguntas;
  shell::ShellState estado;
  shell::Config config;
  FaseActual fase;
  NavesPrueba naves{sprites, imagenes, pantalla.Canvas(), sonido, estado, config, fase, [] { return 0; }};
  ShipPlayers& jugadores = naves.jugadores;
  ChatPanel panel{ChatPanel::Piezas{sprites, pantalla.Canvas(), texto, imagenes, input, textos, skin, jugadores, sonido, preguntas,
                   estado, ""}};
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

}  // namespace
}  // namespace vantrix::program::testing
