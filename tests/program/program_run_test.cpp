#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/ini_file.h"
#include "support/temp_dir.h"

namespace vantrix::program {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Runs the built game with `argumentos` in `carpeta`; the exit code, and what it printed.
struct Ejecucion {
  int codigo = -1;
  std::string salida;
};

Ejecucion EjecutarJuego(const fs::path& carpeta, const std::string& argumentos) {
  const char* programa = std::getenv("VANTRIX_PROGRAM_DIR");
  if (programa == nullptr) return {};
  const fs::path salida = carpeta / "salida.txt";
  const std::string orden = "cd '" + carpeta.string() + "' && '" + (fs::path(programa) / "vantrix").string() +
                            "' " + argumentos + " > '" + salida.string() + "' 2>&1";
  const int estado = std::system(orden.c_str());
  return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, TempDir::read(salida)};
}

std::string LogDe(const fs::path& carpetaDatos) {
  std::string texto;
  for (const auto& entrada : fs::directory_iterator(carpetaDatos)) {
    if (entrada.path().extension() == ".log") texto += TempDir::read(entrada.path());
  }
  return texto;
}

TEST(ProgramRunTest, AHeadlessCountedRunClosesCleanlyAndLeavesItsFiles) {
  ASSERT_NE(std::getenv("VANTRIX_PROGRAM_DIR"), nullptr);
  TempDir dir;
  const Ejecucion run =
      EjecutarJuego(dir.path(), "--headless --frames 300 --screenshot out.png --data-dir datos");
  ASSERT_EQ(run.codigo, 0) << run.salida;

  std::ifstream png(dir / "out.png", std::ios::binary);
  std::string firma(8, '\0');
  png.read(firma.data(), 8);
  EXPECT_EQ(firma, "\x89PNG\r\n\x1a\n");

  platform::IniFile ajustes;
  ASSERT_TRUE(ajustes.load(dir / "datos" / "Vantrix Online.ini"));
  EXPECT_TRUE(ajustes.hasKey("Configuracion", "Idioma"));

  const std::string log = LogDe(dir / "datos");
  EXPECT_NE(log.find("Cierre del programa"), std::string::npos) << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
}

TEST(ProgramRunTest, UnknownOptionsAreRefusedWithExitCodeTwo) {
  TempDir dir;
  const Ejecucion run = EjecutarJuego(dir.path(), "--headless --turbo");
  EXPECT_EQ(run.codigo, 2);
  EXPECT_NE(run.salida.find("unknown option '--turbo'"), std::string::npos) << run.salida;
  EXPECT_FALSE(fs::exists(dir / "datos"));
}

TEST(ProgramRunTest, AStageGivenOnTheCommandLineStartsOfflineAndAnUnknownOneIsRefused) {
  ASSERT_NE(std::getenv("VANTRIX_PROGRAM_DIR"), nullptr);
  TempDir dir;
  // Start-up, the title, OFFLINE, the lobby with the stage chosen, the stage's start: five ticks.
  const Ejecucion run = EjecutarJuego(dir.path(), "--headless --stage CAVERNAS --frames 5 --data-dir datos");
  ASSERT_EQ(run.codigo, 0) << run.salida;
  EXPECT_EQ(run.salida, "state=ejFase stages_completed=0\n");

  const Ejecucion desconocida =
      EjecutarJuego(dir.path(), "--headless --stage NOSUCH --frames 5 --data-dir datos");
  EXPECT_EQ(desconocida.codigo, 1);
  EXPECT_NE(desconocida.salida.find("no installed stage 'NOSUCH'"), std::string::npos) << desconocida.salida;
}

TEST(ProgramRunTest, AStagePlayedFromStartToEndReturnsToTheLobby) {
  ASSERT_NE(std::getenv("VANTRIX_PROGRAM_DIR"), nullptr);
  TempDir dir;
  const Ejecucion run = EjecutarJuego(
      dir.path(),
      "--headless --stage CAVERNAS --fixed-step 100 --frames 6000 --screenshot fin.png --data-dir datos");
  ASSERT_EQ(run.codigo, 0) << run.salida;
  EXPECT_EQ(run.salida, "state=ejChat stages_completed=1\n");
  EXPECT_EQ(LogDe(dir / "datos").find("ERROR"), std::string::npos);
}

}  // namespace
}  // namespace vantrix::program
