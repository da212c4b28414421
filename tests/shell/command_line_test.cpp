/*
 * Tests LeerLineaDeComandos. Each option is read either as "--name value" or as "--name=value"
 * into OpcionesPrograma, and a bad line leaves a message in error naming the option and the rule
 * it broke. Joining takes an address with an optional port, with IPv6 in brackets when a port
 * follows, while creating takes only an optional port.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vantrix::shell {
namespace {

// Wraps the reader so a braced list of C strings can be passed directly.
LineaDeComandos Leer(std::vector<const char*> argumentos) { return LeerLineaDeComandos(argumentos); }

TEST(CommandLineTest, ReadsEveryOptionInBothForms) {
  // Mixes both forms in one line.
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
  EXPECT_FALSE(o.noDraw);
  // --no-draw is accepted only together with --headless.
  EXPECT_TRUE(Leer({"--headless", "--no-draw"}).opciones.noDraw);
}

TEST(CommandLineTest, OnlineGamesAreJoinedByAddressAndPortOrCreatedOnAnOptionalPort) {
  struct Caso {
    std::vector<const char*> argumentos;
    std::optional<std::string> direccion;
    std::optional<int> puertoUnion;
    bool crear;
    std::optional<int> puertoCrear;
  };
  // An IPv6 address without brackets is taken whole, with no port split from it. --create reads a
  // following number as its port but not a following option, and a following word that is neither
  // makes an error.
  for (const Caso& caso : std::vector<Caso>{
           {{"--join", "127.0.0.1"}, "127.0.0.1", std::nullopt, false, std::nullopt},
           {{"--join=host.example:7000"}, "host.example", 7000, false, std::nullopt},
           {{"--join", "[::1]:6501"}, "::1", 6501, false, std::nullopt},
           {{"--join", "::1"}, "::1", std::nullopt, false, std::nullopt},
           {{"--create"}, std::nullopt, std::nullopt, true, std::nullopt},
           {{"--create", "6600", "--headless"}, std::nullopt, std::nullopt, true, 6600},
           {{"--create", "--headless"}, std::nullopt, std::nullopt, true, std::nullopt},
           {{"--create=6700"}, std::nullopt, std::nullopt, true, 6700},
       }) {
    const LineaDeComandos linea = Leer(caso.argumentos);
    ASSERT_EQ(linea.error, "") << caso.argumentos[0];
    EXPECT_EQ(linea.opciones.joinAddress, caso.direccion) << caso.argumentos[0];
    EXPECT_EQ(linea.opciones.joinPort, caso.puertoUnion) << caso.argumentos[0];
    EXPECT_EQ(linea.opciones.create, caso.crear) << caso.argumentos[0];
    EXPECT_EQ(linea.opciones.createPort, caso.puertoCrear) << caso.argumentos[0];
  }
  EXPECT_EQ(Leer({"--name", "Ana"}).opciones.name, "Ana");
}

TEST(CommandLineTest, NothingGivenMeansAnOrdinaryRun) {
  // With no arguments nothing is set: the optional counts stay empty and headless is off.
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
  // Messages are matched as substrings, so a case may check only the part it cares about. Numbers
  // must be whole and in range, and options that need others refuse the line without them.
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
           {{"--join"}, "--join needs a value"},
           {{"--join", ":6500"}, "--join needs an address"},
           {{"--join", "10.0.0.1:0"}, "--join takes a port from 1 to 65535, not '0'"},
           {{"--join", "10.0.0.1:70000"}, "not '70000'"},
           {{"--join", "[::1"}, "unclosed '['"},
           {{"--create", "abc"}, "--create takes a port from 1 to 65535, not 'abc'"},
           {{"--create", "--join", "h"}, "--join and --create cannot go together"},
           {{"--no-draw"}, "--no-draw needs --headless"},
           {{"--headless", "--no-draw", "--screenshot", "a.png"}, "--screenshot needs the frames drawn"},
           {{"--name", "a very long name!"}, "--name takes 1 to 15 printable characters"},
           {{"--name", "ana~"}, "without blanks, '~', '/' or '$'"},
       }) {
    const LineaDeComandos linea = Leer(caso.argumentos);
    EXPECT_NE(linea.error.find(caso.enElMensaje), std::string::npos) << linea.error;
  }
}

}  // namespace
}  // namespace vantrix::shell
