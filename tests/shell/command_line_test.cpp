#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrix::shell {
namespace {

LineaDeComandos Leer(std::vector<const char*> argumentos) { return LeerLineaDeComandos(argumentos); }

TEST(CommandLineTest, ReadsEveryOptionInBothForms) {
  const LineaDeComandos linea =
      Leer({"--headless", "--frames", "300", "--fixed-step=16", "--seed", "42", "--screenshot", "out.png",
            "--data-dir=/tmp/datos", "--stage", "DEMO01"});
  ASSERT_EQ(linea.error, "");
  const OpcionesPrograma& o = linea.opciones;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 300);
  EXPECT_EQ(o.fixedStepMs, 16);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.screenshot, std::filesystem::path("out.png"));
  EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/datos"));
  EXPECT_EQ(o.stage, "DEMO01");
}

TEST(CommandLineTest, NothingGivenMeansAnOrdinaryRun) {
  const LineaDeComandos linea = Leer({});
  EXPECT_EQ(linea.error, "");
  EXPECT_FALSE(linea.opciones.headless);
  EXPECT_FALSE(linea.opciones.frames);
  EXPECT_FALSE(linea.opciones.fixedStepMs);
}

TEST(CommandLineTest, BadLinesAreRefusedWithAMessageNamingTheProblem) {
  struct Caso {
    std::vector<const char*> argumentos;
    const char* enElMensaje;
  };
  for (const Caso& caso : std::vector<Caso>{
           {{"--fullscreen"}, "unknown option '--fullscreen'"},
           {{"juego.ini"}, "unknown option 'juego.ini'"},
           {{"--headless=1"}, "unknown option '--headless=1'"},
           {{"--frames"}, "--frames needs a value"},
           {{"--frames", "0"}, "--frames takes a whole number from 1"},
           {{"--frames", "12x"}, "not '12x'"},
           {{"--frames", "-5"}, "not '-5'"},
           {{"--fixed-step", "101"}, "--fixed-step takes a whole number from 1 to 100"},
           {{"--seed", "4294967296"}, "--seed takes a whole number from 0 to 4294967295"},
           {{"--data-dir="}, "--data-dir needs a non-empty path"},
           {{"--screenshot"}, "--screenshot needs a value"},
           {{"--stage="}, "--stage needs a stage identifier"},
       }) {
    const LineaDeComandos linea = Leer(caso.argumentos);
    EXPECT_NE(linea.error.find(caso.enElMensaje), std::string::npos) << linea.error;
  }
}

}  // namespace
}  // namespace vantrix::shell
