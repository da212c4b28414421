/*
 * Tests stage loading through the shared game test fixture. It checks which folder names are valid
 * for a stage and what CargarFase does when a stage folder is refused, when loading fails with
 * each error code, and when it succeeds. It also checks that restarting a game clears passed
 * stages, scores and the chosen stage.
 */
#include "program/current_stage.h"

#include <gtest/gtest.h>

#include "game_fixture.h"

namespace vantrix::program {
namespace {

using testing::JuegoTest;

TEST(IdentificadorTest, OnlyPlainShortNamesReachTheStageFolder) {
  // Letters, digits, hyphen, underscore and a single dot are allowed.
  for (const char* bueno : {"DEMO01", "a-b_c.d", "X"}) EXPECT_TRUE(IdentificadorValido(bueno)) << bueno;
  for (const char* malo :
       {"", "..", "A/..", "A\\..\\B", "C:", "../../etc", "two words", "A..B", "/abs", "tab\tbed"}) {
    EXPECT_FALSE(IdentificadorValido(malo)) << malo;
  }
  EXPECT_TRUE(IdentificadorValido(std::string(64, 'A')));
  // The length limit is 64 characters: 64 passes and 65 fails.
  EXPECT_FALSE(IdentificadorValido(std::string(65, 'A')));
}

TEST_F(JuegoTest, AnEntryWhoseFolderIsNotPlainIsRefusedBeforeAnythingIsMade) {
  stage::TBRMInfoMapa entrada = testing::Entrada("DEMO01", 1);
  entrada.Carpeta = "../Graficos";
  mapas = {entrada};
  // The folder name is checked before any folder is created or any stage is set, so nothing is
  // recorded and the message is raised.
  CargarFase(juego, &mapas[0]);
  EXPECT_TRUE(creados.empty());
  EXPECT_EQ(fase.Mapa, nullptr);
  EXPECT_TRUE(v.MapaElegido.empty());
  ASSERT_EQ(preguntas.hechas.size(), 1U);
  EXPECT_EQ(preguntas.hechas[0].texto, textos.Mensaje("m108"));
}

TEST_F(JuegoTest, LoadErrorsShowTheirMessageAndLeaveNoStageChosen) {
  struct Caso {
    std::uint16_t codigo;
    // pregunta records whether the shown dialog offers a choice, seen as a non-empty first button.
    const char* texto;  // null: nothing shown
    bool pregunta;
  };
  mapas = {testing::Entrada("DEMO01", 1)};
  for (const Caso& c :
       {Caso{1, "m13", true}, Caso{2, "m14", false}, Caso{3, "m15", false}, Caso{5, "m17", false},
        Caso{13, "m107", false}, Caso{14, "m108", false}, Caso{12, nullptr, false}}) {
    errorDeCarga = c.codigo;
    preguntas.abiertas.clear();
    CargarFase(juego, &mapas[0]);
    EXPECT_EQ(fase.Mapa, nullptr) << c.codigo;
    EXPECT_EQ(v.IndiceMapa, -1);
    if (c.texto == nullptr) {
      EXPECT_TRUE(preguntas.abiertas.empty());
      continue;
    }
    ASSERT_EQ(preguntas.abiertas.size(), 1U) << c.codigo;
    // rfind with position 0 checks that the shown text starts with the message, since more text
    // may follow it.
    EXPECT_EQ(preguntas.abiertas[0].texto.rfind(textos.Mensaje(c.texto), 0), 0U) << c.codigo;
    // Only code 1 among these cases opens a dialog with a button to answer.
    EXPECT_EQ(!preguntas.abiertas[0].boton1.empty(), c.pregunta) << c.codigo;
  }
  // Yes to the old-version question asks for the stage's update.
  errorDeCarga = 1;
  preguntas.abiertas.clear();
  CargarFase(juego, &mapas[0]);
  // Answering with the first button is the "yes" that asks for the update.
  preguntas.Responder(1);
  EXPECT_EQ(actualizaciones.actualizar, std::vector<std::string>{"DEMO01"});
}

TEST_F(JuegoTest, ALoadedStageIsChosenWithItsTimeAndWorldOrigin) {
  mapas = {testing::Entrada("A", 1), testing::Entrada("DEMO01", 1)};
  CargarFase(juego, &mapas[1]);
  ASSERT_NE(fase.Mapa, nullptr);
  // Only the loaded stage's folder under Mapas is created, although two entries are listed.
  EXPECT_EQ(creados, std::vector<std::filesystem::path>{std::filesystem::path("Mapas") / "DEMO01"});
  EXPECT_EQ(v.MapaElegido, "DEMO01");
  // The index is the entry's position in the list, 1 for the second one.
  EXPECT_EQ(v.IndiceMapa, 1);
  EXPECT_EQ(shell.TiempoRestante, 90);
  EXPECT_EQ(preguntas.esperas.size(), 1U);
  EXPECT_EQ(escenario.pasos, (std::vector<std::string>{"Leer", "Estrellas"}));
  // The starting enemies are not made here: the field is cleared when the stage starts.
  CargarFase(juego, nullptr);
  EXPECT_EQ(fase.Mapa, nullptr);
  // Loading with no entry frees the current stage as the last step.
  EXPECT_EQ(escenario.pasos.back(), "Liberar");
}

TEST_F(JuegoTest, RestartingForgetsPassedStagesAndScores) {
  mapas = {testing::Entrada("A", 1, true)};
  jugadores.JugadorLocal().Puntos = 500;
  v.MapaElegido = "A";
  // The online side is marked as a connected server, so restarting also passes one stage list
  // entry to it.
  online.conectado = true;
  online.servidor = true;
  ReiniciarPartida(juego);
  EXPECT_FALSE(mapas[0].Superado);
  EXPECT_EQ(jugadores.JugadorLocal().Puntos, 0);
  EXPECT_TRUE(v.MapaElegido.empty());
  EXPECT_EQ(v.opcionLobby, OpcionLobby::Stage);
  EXPECT_EQ(online.fases, std::vector<std::string>{""});
}

}  // namespace
}  // namespace vantrix::program
