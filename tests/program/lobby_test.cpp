/*
 * Tests the lobby's rules as plain functions first. These cover when play, exit and stage change
 * are allowed for each role, selector stepping, LED frames, cockpit alpha, chat panel movement and
 * LCD name scrolling. The rest drives the lobby state through the JuegoTest fixture with twelve
 * stages. Keys are pressed one tick at a time, then the tests check the selected option, stage
 * index, loaded map, questions, music and texts written.
 */
#include "program/lobby.h"

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "platform/input.h"
#include "program/current_stage.h"

namespace vantrix::program {
namespace {

using shell::EstadoJuego;
using testing::JuegoTest;

TEST(DisponibilidadTest, PlayExitAndStageOverRolesAndFlags) {
  struct Caso {
    const char* nombre;
    SituacionLobby s;
    Disponibilidad jugar, salir, fase;
  };
  // Builds a situation with the given role and a stage already chosen, then lets the case change
  // it.
  auto con = [](Rol rol, auto ajustar) {
    SituacionLobby s;
    s.rol = rol;
    s.faseElegida = true;
    ajustar(s);
    return s;
  };
  auto nada = [](SituacionLobby&) {};
  // Value 0 means allowed, 1 means ask first, and 2 means refused with the message key shown. The
  // stage column compares only the value.
  const Disponibilidad kLibre{0, {}};
  const Disponibilidad kPreguntar{1, {}};
  const Disponibilidad kNo{2, {}};
  const Caso casos[] = {
      {"offline ready", con(Rol::Offline, nada), kLibre, kLibre, kLibre},
      {"offline no stage",
       con(Rol::Offline, [](auto& s) { s.faseElegida = false; }),
       {2, "m48"},
       kLibre,
       kLibre},
      {"offline passed", con(Rol::Offline, [](auto& s) { s.superada = true; }), {2, "m49"}, kLibre, kLibre},
      {"offline level",
       con(Rol::Offline, [](auto& s) { s.nivelInsuficiente = true; }),
       {2, "m50"},
       kLibre,
       kLibre},
      {"offline finished still plays", con(Rol::Offline, [](auto& s) { s.heAcabado = true; }), kLibre, kLibre,
       kLibre},
      {"host ready", con(Rol::Servidor, nada), kLibre, kLibre, kLibre},
      {"host finished", con(Rol::Servidor, [](auto& s) { s.heAcabado = true; }), {2, "m51"}, kLibre, kLibre},
      {"host someone lacks the stage", con(Rol::Servidor, [](auto& s) { s.todosTienenFase = false; }),
       kPreguntar, kLibre, kLibre},
      {"host someone plays", con(Rol::Servidor, [](auto& s) { s.todosEnLobby = false; }), kLibre, kPreguntar,
       kPreguntar},
      {"master someone plays", con(Rol::Master, [](auto& s) { s.todosEnLobby = false; }), kLibre, kLibre,
       kPreguntar},
      {"client not started", con(Rol::Cliente, nada), {2, "m53"}, kLibre, kNo},
      {"client started", con(Rol::Cliente, [](auto& s) { s.partidaIniciada = true; }), kLibre, kLibre, kNo},
      {"client no stage", con(Rol::Cliente, [](auto& s) { s.faseElegida = false; }), {2, "m52"}, kLibre, kNo},
      {"client passed before finished",
       con(Rol::Cliente, [](auto& s) { s.superada = s.heAcabado = true; }),
       {2, "m49"},
       kLibre,
       kNo},
      {"client finished", con(Rol::Cliente, [](auto& s) { s.heAcabado = true; }), {2, "m51"}, kLibre, kNo},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(DisponibilidadJugar(c.s), c.jugar) << c.nombre;
    EXPECT_EQ(DisponibilidadSalir(c.s), c.salir) << c.nombre;
    EXPECT_EQ(DisponibilidadFase(c.s).valor, c.fase.valor) << c.nombre;
  }
}

TEST(SelectorTest, StepsWrapAtBothEnds) {
  struct Caso {
    int indice;
    bool abajo, ctrl, shift;
    int hasta;
  };
  for (const Caso& c :
       {Caso{9, true, false, true, 0}, Caso{5, true, false, true, 10}, Caso{0, false, false, false, 11},
        Caso{3, true, false, false, 4}, Caso{1, true, true, false, 11}, Caso{2, true, true, false, 0},
        Caso{10, false, true, false, 0}, Caso{9, false, true, false, 11}, Caso{11, true, false, false, 0}}) {
    // Worked cases with twelve entries: shift moves five (5 down gives 10, but 9 down lands on 0).
    // Plain up from 0 wraps to 11, and plain down from 11 wraps to 0. An empty list gives -1.
    EXPECT_EQ(PasoSelector(c.indice, 12, c.abajo, c.ctrl, c.shift), c.hasta)
        << c.indice << (c.abajo ? " down" : " up") << (c.ctrl ? " ctrl" : "") << (c.shift ? " shift" : "");
  }
  EXPECT_EQ(PasoSelector(0, 0, true, false, false), -1);
}

TEST(LobbyReglasTest, LedsAlphaChatDisplayAndLcdScroll) {
  EXPECT_EQ(FrameLed(false, true), 2);
  EXPECT_EQ(FrameLed(true, false), 1);
  EXPECT_EQ(FrameLed(true, true), 0);

  // Alpha 200 drops to 120 only when both flags are false and the last argument is 2.
  EXPECT_EQ(AlphaCockpit(200, false, false, 2), 120);
  EXPECT_EQ(AlphaCockpit(200, true, false, 2), 200);
  EXPECT_EQ(AlphaCockpit(200, false, true, 3), 200);
  EXPECT_EQ(AlphaCockpit(200, false, false, 1), 200);

  // Rising stops at 17 rather than passing it. Falling from 0.5 stops at 0, and from 5 it moves by
  // half a pixel.
  EXPECT_DOUBLE_EQ(AnimarPosChat(17, 64, 18, true), 17);
  EXPECT_DOUBLE_EQ(AnimarPosChat(16.5, 64, 18, true), 17);
  EXPECT_DOUBLE_EQ(AnimarPosChat(0.5, 64, 18, false), 0);
  EXPECT_DOUBLE_EQ(AnimarPosChat(5, 32, 18, false), 4.5);

  // A 100-pixel name restarts at 60 once more than 150 pixels past the box's left.
  EXPECT_DOUBLE_EQ(ScrollLCD(-149, 32, 100, 50, 60), -150);
  EXPECT_DOUBLE_EQ(ScrollLCD(-150, 32, 100, 50, 60), 60);
  EXPECT_DOUBLE_EQ(ScrollLCD(-100, 32, 100, 0, 100), 100);
}

class LobbyTest : public JuegoTest {
 protected:
  // Twelve stages S0 to S11 with levels 1 + i / 4, so S0 to S3 are level 1 and S4 to S7 level 2.
  // The chat panel is visible, and one tick from ejPasarChat enters the lobby.
  LobbyTest() {
    for (int i = 0; i < 12; ++i) mapas.push_back(testing::Entrada("S" + std::to_string(i), 1 + i / 4));
    chat.panel = true;
    shell.EstadoJuego = EstadoJuego::ejPasarChat;
    Tick();
  }
};

TEST_F(LobbyTest, EnteringOfflineSelectsTheStageButtonOnTheFirstEntry) {
  EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejChat);
  EXPECT_EQ(v.opcionLobby, OpcionLobby::Stage);
  EXPECT_EQ(v.IndiceMapa, 0);
  EXPECT_EQ(sonido.llamadas, std::vector<std::string>{"ProximaMusica(Chat,-1,500)"});
}

TEST_F(LobbyTest, EnteringWithAStageLoadedSelectsPlayAndAClientWithoutOneGetsNoEntry) {
  CargarFase(juego, &mapas[1]);
  shell.EstadoJuego = EstadoJuego::ejPasarChat;
  Tick();
  // A loaded stage selects Play. A connected client without a stage also lands on Play, with no
  // stage index (-1).
  EXPECT_EQ(v.opcionLobby, OpcionLobby::Play);
  CargarFase(juego, nullptr);
  online.conectado = true;
  shell.EstadoJuego = EstadoJuego::ejPasarChat;
  Tick();
  EXPECT_EQ(v.opcionLobby, OpcionLobby::Play);
  EXPECT_EQ(v.IndiceMapa, -1);
}

TEST_F(LobbyTest, ChoosingAStageThenPlayStartsIt) {
  entrada.shift = true;
  // Shift moves five entries: down takes 0 to 5, and up takes 5 back to 0.
  Pulsar(platform::kStateDown);
  EXPECT_EQ(v.IndiceMapa, 5);
  Pulsar(platform::kStateUp);
  EXPECT_EQ(v.IndiceMapa, 0);
  entrada.shift = false;
  Pulsar(platform::kStateButton1);
  EXPECT_EQ(v.MapaElegido, "S0");
  EXPECT_EQ(v.opcionLobby, OpcionLobby::Play);
  ASSERT_NE(fase.Mapa, nullptr);
  reloj.advanceMs(1000);
  // Starting takes the clock's 1000 ms plus the map's 90 seconds as the end time, and tells the
  // online game the 90.
  Pulsar(platform::kStateButton1);
  EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejPasarFase);
  EXPECT_EQ(shell.FinTiempo, 1000U + 90000U);
  EXPECT_EQ(online.inicios, std::vector<int>{90});
}

TEST_F(LobbyTest, PlayWithoutAStageShowsWhy) {
  v.opcionLobby = OpcionLobby::Play;
  Pulsar(platform::kStateButton1);
  ASSERT_EQ(preguntas.hechas.size(), 1U);
  EXPECT_EQ(preguntas.hechas[0].texto, textos.Mensaje("m48"));
  EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejChat);
}

TEST_F(LobbyTest, APassedOrTooHardStageIsRefusedAndChangesNothing) {
  mapas[0].Superado = true;
  Pulsar(platform::kStateButton1);
  EXPECT_EQ(preguntas.hechas.back().texto, textos.Mensaje("m29"));
  // Index 4 is S4, level 2. After both refusals nothing is chosen and no map is built.
  preguntas.Responder(2);
  v.IndiceMapa = 4;  // level 2 while NivelMaximo is 1
  Pulsar(platform::kStateButton1);
  EXPECT_EQ(preguntas.hechas.back().texto, textos.Mensaje("m30"));
  EXPECT_TRUE(v.MapaElegido.empty());
  EXPECT_TRUE(creados.empty());
}

TEST_F(LobbyTest, ButtonsFollowTheirOrderAndTypingHasPriority) {
  // Left steps Stage, Exit, Play, Chat. Right is ignored while text is typed, and Up with no text
  // hides the panel.
  Pulsar(platform::kStateLeft);
  EXPECT_EQ(v.opcionLobby, OpcionLobby::Exit);
  Pulsar(platform::kStateLeft);
  EXPECT_EQ(v.opcionLobby, OpcionLobby::Play);
  Pulsar(platform::kStateLeft);
  EXPECT_EQ(v.opcionLobby, OpcionLobby::Chat);
  chat.texto = "hello";
  Pulsar(platform::kStateRight);
  EXPECT_EQ(v.opcionLobby, OpcionLobby::Chat);
  chat.texto.clear();
  Pulsar(platform::kStateUp);
  EXPECT_FALSE(chat.panel);
}

TEST_F(LobbyTest, LeavingOfflineAsksWithNoInTheThirdButton) {
  v.opcionLobby = OpcionLobby::Exit;
  Pulsar(platform::kStateButton1);
  ASSERT_EQ(preguntas.abiertas.size(), 1U);
  const auto& pregunta = preguntas.abiertas[0];
  EXPECT_EQ(pregunta.texto, textos.Mensaje("m36"));
  EXPECT_EQ(pregunta.boton1, textos.Boton(3));
  EXPECT_EQ(pregunta.boton2, "");
  EXPECT_EQ(pregunta.boton3, textos.Boton(4));
  // Button 3 (no) stays in the lobby; a second ask answered with button 1 leaves for the menu
  // transition.
  preguntas.Responder(3);
  EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejChat);
  Pulsar(platform::kStateButton1);
  preguntas.Responder(1);
  EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejPasarMenu);
}

TEST_F(LobbyTest, TheLeaveQuestionDependsOnTheRole) {
  struct Caso {
    bool servidor, master, configMaster;
    const char* texto;
    int boton2;
  };
  // A server with Master in its config is asked m111 with button 17. A plain server or a master is
  // asked m94 with button 9.
  for (const Caso& c : {Caso{true, false, true, "m111", 17}, Caso{true, false, false, "m94", 9},
                        Caso{false, true, false, "m94", 9}}) {
    online.conectado = true;
    online.servidor = c.servidor;
    online.master = c.master;
    config.Master = c.configMaster;
    preguntas.abiertas.clear();
    v.opcionLobby = OpcionLobby::Exit;
    shell.TodosEnLobby = true;
    Pulsar(platform::kStateButton1);
    ASSERT_EQ(preguntas.abiertas.size(), 1U) << c.texto;
    EXPECT_EQ(preguntas.abiertas[0].texto, textos.Mensaje(c.texto));
    EXPECT_EQ(preguntas.abiertas[0].boton2, textos.Boton(c.boton2));
    EXPECT_EQ(preguntas.abiertas[0].boton3, textos.Boton(2));
  }
}

TEST_F(LobbyTest, TheLcdShowsTheEntryAndPlayersAlternateNamesAndScores) {
  jugadores.JugadorLocal().Nombre = "averylongname";
  jugadores.JugadorLocal().Puntos = 1234;
  // CicloMarcador 1000 shows the name, cut to nine capital letters, and 3500 shows the score.
  shell.CicloMarcador = 1000;
  Tick();
  EXPECT_NE(pantalla.Buscar("Stage S0"), nullptr);
  EXPECT_NE(pantalla.Buscar("AVERYLONG"), nullptr);
  EXPECT_EQ(pantalla.Buscar("1234"), nullptr);
  shell.CicloMarcador = 3500;
  Tick();
  EXPECT_NE(pantalla.Buscar("1234"), nullptr);
}

}  // namespace
}  // namespace vantrix::program
