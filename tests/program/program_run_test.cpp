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

// What a counted run's log says it started: the sound effects, then the music, each "NAME=count".
struct Oido {
  std::string sonidos;
  std::string musica;
};

Oido OidoEn(const std::string& log) {
  const std::string marca = "[SOUND] Started in this run: sounds:";
  const std::size_t inicio = log.find(marca);
  if (inicio == std::string::npos) return {};
  const std::string linea = log.substr(inicio + marca.size(), log.find('\n', inicio) - inicio - marca.size());
  const std::size_t corte = linea.find("; music:");
  if (corte == std::string::npos) return {};
  return {linea.substr(0, corte) + " ", linea.substr(corte + 8) + " "};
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

TEST(ProgramRunTest, EffectsSwitchedOffInTheSettingsAreNotPlayedAndStayOff) {
  ASSERT_NE(std::getenv("VANTRIX_PROGRAM_DIR"), nullptr);
  TempDir dir;
  dir.write("datos/Vantrix Online.ini", "[Volumen]\nSonidosOn=0\nMusicaOn=1\nSonido=40\n");
  const Ejecucion run = EjecutarJuego(dir.path(), "--headless --stage CAVERNAS --frames 5 --data-dir datos");
  ASSERT_EQ(run.codigo, 0) << run.salida;
  const std::string log = LogDe(dir / "datos");
  ASSERT_NE(log.find("[SOUND] Started in this run"), std::string::npos) << log;
  EXPECT_EQ(OidoEn(log).sonidos, " ") << log;  // not even the lobby's start sound
  platform::IniFile ajustes;
  ASSERT_TRUE(ajustes.load(dir / "datos" / "Vantrix Online.ini"));
  EXPECT_FALSE(ajustes.readBool("Volumen", "SonidosOn", true));
  EXPECT_TRUE(ajustes.readBool("Volumen", "MusicaOn", false));
  EXPECT_EQ(ajustes.readInteger("Volumen", "Sonido", 0), 40);
}

TEST(ProgramRunTest, AStagePlayedFromStartToEndReturnsToTheLobbyAndReportsWhatItPlayed) {
  ASSERT_NE(std::getenv("VANTRIX_PROGRAM_DIR"), nullptr);
  TempDir dir;
  const Ejecucion run = EjecutarJuego(
      dir.path(),
      "--headless --stage CAVERNAS --fixed-step 100 --frames 6000 --screenshot fin.png --data-dir datos");
  ASSERT_EQ(run.codigo, 0) << run.salida;
  EXPECT_EQ(run.salida, "state=ejChat stages_completed=1\n");
  const std::string log = LogDe(dir / "datos");
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  // The real engine on the dummy driver: the lobby's start sound, and the stage's own track, which its
  // music event queues behind the lobby's fading track.
  const Oido oido = OidoEn(log);
  EXPECT_NE(oido.sonidos.find(" MENUSTART=1 "), std::string::npos) << log;
  EXPECT_NE(oido.musica.find(" MAPA1="), std::string::npos) << log;
  EXPECT_EQ(log.find("No sound engine"), std::string::npos) << log;
}

}  // namespace
}  // namespace vantrix::program
