#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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
  const std::size_t inicio = log.rfind(marca);  // the data folder's last run
  if (inicio == std::string::npos) return {};
  const std::string linea = log.substr(inicio + marca.size(), log.find('\n', inicio) - inicio - marca.size());
  const std::size_t corte = linea.find("; music:");
  if (corte == std::string::npos) return {};
  return {linea.substr(0, corte) + " ", linea.substr(corte + 8) + " "};
}

TEST(ProgramRunTest, AHeadlessCountedRunClosesCleanlyAndLeavesItsFiles) {
  ASSERT_NE(std::getenv("VANTRIX_PROGRAM_DIR"), nullptr);
  TempDir dir;
  // Ticks back to back: the run need not wait out 300 frames of real time.
  const Ejecucion run = EjecutarJuego(
      dir.path(), "--headless --frames 300 --fixed-step 30 --screenshot out.png --data-dir datos");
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
  const Ejecucion run =
      EjecutarJuego(dir.path(), "--headless --stage CAVERNAS --frames 5 --fixed-step 30 --data-dir datos");
  ASSERT_EQ(run.codigo, 0) << run.salida;
  EXPECT_TRUE(run.salida.starts_with("state=ejFase stages_completed=0 score=0 lives=3 replay_check="))
      << run.salida;

  const Ejecucion desconocida =
      EjecutarJuego(dir.path(), "--headless --stage NOSUCH --frames 5 --data-dir datos");
  EXPECT_EQ(desconocida.codigo, 1);
  EXPECT_NE(desconocida.salida.find("no installed stage 'NOSUCH'"), std::string::npos) << desconocida.salida;
}

TEST(ProgramRunTest, EffectsSwitchedOffInTheSettingsAreNotPlayedAndStayOff) {
  ASSERT_NE(std::getenv("VANTRIX_PROGRAM_DIR"), nullptr);
  TempDir dir;
  dir.write("datos/Vantrix Online.ini", "[Volumen]\nSonidosOn=0\nMusicaOn=1\nSonido=40\n");
  const Ejecucion run =
      EjecutarJuego(dir.path(), "--headless --stage CAVERNAS --frames 5 --fixed-step 30 --data-dir datos");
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

// "key=value" of a run's report line.
std::string Campo(const std::string& informe, const std::string& clave) {
  const std::size_t inicio = informe.find(" " + clave + "=");
  if (inicio == std::string::npos) return {};
  const std::size_t valor = inicio + clave.size() + 2;
  return informe.substr(valor, informe.find_first_of(" \n", valor) - valor);
}

// A replay of CAVERNAS with three lives, up to its "input" line.
std::string CabeceraCavernas(int semilla, int pasoMs, bool invulnerable) {
  return "vantrix-replay 1\nseed " + std::to_string(semilla) + "\nfixed-step " + std::to_string(pasoMs) +
         "\nstage CAVERNAS\nship Default\nsettings NumVidas=3 Invulnerable=" + (invulnerable ? "1" : "0") +
         " MaxOptions=2 MaxOptionsTotal=4 AceleracionProgresiva=1 InvertirDireccion=0\ninput\n";
}

TEST(ProgramRunTest, AStagePlayedFromStartToEndReturnsToTheLobbyAndReportsWhatItPlayed) {
  ASSERT_NE(std::getenv("VANTRIX_PROGRAM_DIR"), nullptr);
  TempDir dir;
  // An unhurt ship with the full power-up fires all the way, drops to the height of the boss's cores
  // when it comes and beats it (the lobby comes back after about 3,900 ticks).
  dir.write("completa.txt", CabeceraCavernas(1, 100, true) +
                                "0 fire\n10 type armadototal\n10 key enter\n2300 down+fire\n2308 fire\n");
  const Ejecucion run = EjecutarJuego(
      dir.path(), "--headless --replay completa.txt --frames 4100 --screenshot fin.png --data-dir datos");
  ASSERT_EQ(run.codigo, 0) << run.salida;
  EXPECT_TRUE(run.salida.starts_with("state=ejChat stages_completed=1 ")) << run.salida;
  EXPECT_NE(run.salida.find(" stage_end=efnCompletado"), std::string::npos) << run.salida;
  // The lobby shows the stage's summary: mission completed.
  EXPECT_EQ(Campo(run.salida, "summary"), "efnCompletado") << run.salida;
  const std::string log = LogDe(dir / "datos");
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  // The real engine on the dummy driver: the lobby's start sound, and the stage's own track, which its
  // music event queues behind the lobby's fading track.
  const Oido oido = OidoEn(log);
  EXPECT_NE(oido.sonidos.find(" MENUSTART=1 "), std::string::npos) << log;
  EXPECT_NE(oido.musica.find(" MAPA1="), std::string::npos) << log;
  EXPECT_EQ(log.find("No sound engine"), std::string::npos) << log;
}

// Runs one of the hand-written replays under tests/program/replays for `frames` ticks.
Ejecucion EjecutarReplay(const fs::path& carpeta, const std::string& fichero, int frames,
                         const std::string& mas = "") {
  const fs::path replay = fs::path(VANTRIX_SOURCE_DIR) / "tests/program/replays" / fichero;
  return EjecutarJuego(carpeta, "--headless --replay '" + replay.string() + "' --frames " +
                                    std::to_string(frames) + mas + " --data-dir datos");
}

TEST(ProgramRunTest, AHandWrittenReplayFliesCavernasUntilTheLastLifeAndRepeatsExactly) {
  ASSERT_NE(std::getenv("VANTRIX_PROGRAM_DIR"), nullptr);
  // The three runs are independent processes in folders of their own: they run side by side.
  TempDir parte;
  TempDir dir;
  TempDir otra;
  auto mitadEnCurso = std::async(std::launch::async,
                                 [&] { return EjecutarReplay(parte.path(), "cavernas_flight.txt", 1020); });
  auto otraVezEnCurso = std::async(std::launch::async,
                                   [&] { return EjecutarReplay(otra.path(), "cavernas_flight.txt", 1260); });
  const Ejecucion fin = EjecutarReplay(dir.path(), "cavernas_flight.txt", 1260, " --screenshot fin.png");
  const Ejecucion mitad = mitadEnCurso.get();
  const Ejecucion otraVez = otraVezEnCurso.get();

  // Part way: the ship got past the waves, broke blocks of the first barrier, crashed into the cave
  // floor and re-enters.
  ASSERT_EQ(mitad.codigo, 0) << mitad.salida;
  EXPECT_TRUE(mitad.salida.starts_with("state=ejFase ")) << mitad.salida;
  EXPECT_EQ(Campo(mitad.salida, "lives"), "1") << mitad.salida;
  EXPECT_GE(std::stoi(Campo(mitad.salida, "barriers_broken")), 1) << mitad.salida;

  // To the end: the last life lost, "GameOver", and back in the lobby with the stage failed.
  ASSERT_EQ(fin.codigo, 0) << fin.salida;
  EXPECT_TRUE(fin.salida.starts_with("state=ejChat stages_completed=0 ")) << fin.salida;
  EXPECT_EQ(Campo(fin.salida, "stage_end"), "efnFallado") << fin.salida;
  // The lobby shows the summary of the failed stage.
  EXPECT_EQ(Campo(fin.salida, "summary"), "efnFallado") << fin.salida;
  const std::string log = LogDe(dir / "datos");
  EXPECT_EQ(log.find("ERROR"), std::string::npos);
  // Heard on the way, as the sound engine started them: the ship's shots and the blast of each death.
  const Oido oido = OidoEn(log);
  EXPECT_NE(oido.sonidos.find(" DISPARONORMAL="), std::string::npos) << log;
  EXPECT_NE(oido.sonidos.find(" MUERTE=3 "), std::string::npos) << log;

  ASSERT_EQ(otraVez.codigo, 0) << otraVez.salida;
  EXPECT_EQ(Campo(otraVez.salida, "replay_check"), Campo(fin.salida, "replay_check"));
  EXPECT_EQ(Campo(fin.salida, "replay_check").size(), 16u) << fin.salida;
}

// The campaign's later stages, each flown by a hand-written replay (tests/program/replays) with an
// unhurt ship and the full power-up a player has by then: past the guardians that stop the scroll, to
// the stage's boss, which falls, and back to the lobby with the stage passed. The runs are independent
// processes in folders of their own: they run side by side. Only the last fight is drawn, so that a
// boss and its arms are drawn under the sanitizers too; drawing is most of a run's time.
TEST(ProgramRunTest, HandWrittenReplaysBeatTheBossesOfTheLaterStagesAndPassThem) {
  ASSERT_NE(std::getenv("VANTRIX_PROGRAM_DIR"), nullptr);
  const struct {
    const char* replay;
    int frames;
    const char* dibujo;
  } fases[] = {
      {"ciudadela_boss.txt", 5300, ""},
      {"colmena_boss.txt", 5100, " --no-draw"},
      {"fundicion_boss.txt", 3000, " --no-draw"},
      {"ruinas_boss.txt", 3700, " --no-draw"},
      {"tormenta_boss.txt", 5200, " --no-draw"},
  };
  std::vector<std::unique_ptr<TempDir>> carpetas;
  std::vector<std::future<Ejecucion>> enCurso;
  for (const auto& fase : fases) {
    carpetas.push_back(std::make_unique<TempDir>());
    enCurso.push_back(std::async(std::launch::async, [&fase, &carpeta = *carpetas.back()] {
      return EjecutarReplay(carpeta.path(), fase.replay, fase.frames, fase.dibujo);
    }));
  }
  for (std::size_t i = 0; i < enCurso.size(); ++i) {
    SCOPED_TRACE(fases[i].replay);
    const Ejecucion run = enCurso[i].get();
    ASSERT_EQ(run.codigo, 0) << run.salida;
    EXPECT_TRUE(run.salida.starts_with("state=ejChat stages_completed=1 ")) << run.salida;
    EXPECT_EQ(Campo(run.salida, "stage_end"), "efnCompletado") << run.salida;
    EXPECT_EQ(Campo(run.salida, "summary"), "efnCompletado") << run.salida;
    const std::string log = LogDe(*carpetas[i] / "datos");
    EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  }
}

// How many times the counted run's log says the sound `nombre` started.
int VecesOido(const std::string& sonidos, const std::string& nombre) {
  const std::string clave = " " + nombre + "=";
  const std::size_t inicio = sonidos.find(clave);
  return inicio == std::string::npos ? 0 : std::stoi(sonidos.substr(inicio + clave.size()));
}

TEST(ProgramRunTest, AReplayThatFiresAllTheWayScoresPicksUpCapsulesAndTakesAWeapon) {
  ASSERT_NE(std::getenv("VANTRIX_PROGRAM_DIR"), nullptr);
  TempDir dir;
  TempDir otra;
  // The second run, in a folder of its own, runs beside the first and draws nothing: drawing must not
  // change what is played.
  auto otraVez = std::async(std::launch::async, [&] {
    return EjecutarReplay(otra.path(), "cavernas_weapons.txt", 770, " --no-draw");
  });
  const Ejecucion run = EjecutarReplay(dir.path(), "cavernas_weapons.txt", 770);
  const std::string log = LogDe(dir / "datos");
  ASSERT_EQ(run.codigo, 0) << run.salida << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  // Still in play, with points for what it shot down, and capsules picked up on the way.
  EXPECT_TRUE(run.salida.starts_with("state=ejFase ")) << run.salida;
  EXPECT_GT(std::stoll(Campo(run.salida, "score")), 0) << run.salida;
  EXPECT_GE(VecesOido(OidoEn(log).sonidos, "COGERCAPSULA"), 2) << log;
  // A new ship has only the single shot; a weapon of the bar was taken.
  EXPECT_NE(Campo(run.salida, "weapons"), "0/0/1/0/0/0/0/0/0") << run.salida;

  EXPECT_EQ(otraVez.get().salida, run.salida);
}

TEST(ProgramRunTest, PausedTicksHoldTheGameAndItsTimeLimit) {
  ASSERT_NE(std::getenv("VANTRIX_PROGRAM_DIR"), nullptr);
  TempDir dir;
  const std::string vuelo = "0 none\n10 right+fire\n";
  dir.write("pausa.txt", CabeceraCavernas(3, 100, false) + vuelo + "20 key f1\n40 key f1\n");
  dir.write("seguido.txt", CabeceraCavernas(3, 100, false) + vuelo);
  const Ejecucion enPausa = EjecutarJuego(dir.path(), "--headless --replay pausa.txt --frames 30 --data-dir datos");
  ASSERT_EQ(enPausa.codigo, 0) << enPausa.salida;
  EXPECT_EQ(Campo(enPausa.salida, "paused"), "1") << enPausa.salida;
  const std::string log = LogDe(dir / "datos");
  EXPECT_NE(OidoEn(log).sonidos.find(" PAUSE=1 "), std::string::npos) << log;
  // Twenty ticks of pause later the game stands where a run without them stands, time limit included.
  const Ejecucion reanudada =
      EjecutarJuego(dir.path(), "--headless --replay pausa.txt --frames 60 --data-dir datos");
  const Ejecucion seguida =
      EjecutarJuego(dir.path(), "--headless --replay seguido.txt --frames 40 --data-dir datos");
  ASSERT_EQ(reanudada.codigo, 0) << reanudada.salida;
  EXPECT_EQ(Campo(reanudada.salida, "paused"), "0") << reanudada.salida;
  for (const char* campo : {"state", "score", "lives", "weapons", "time_left"}) {
    EXPECT_EQ(Campo(" " + reanudada.salida, campo), Campo(" " + seguida.salida, campo)) << campo;
  }
}

TEST(ProgramRunTest, ATypedCheatWordPowersTheShipUp) {
  ASSERT_NE(std::getenv("VANTRIX_PROGRAM_DIR"), nullptr);
  TempDir dir;
  dir.write("truco.txt", CabeceraCavernas(3, 100, false) + "0 none\n10 type armadototal\n10 key enter\n");
  const Ejecucion run = EjecutarJuego(dir.path(), "--headless --replay truco.txt --frames 15 --data-dir datos");
  ASSERT_EQ(run.codigo, 0) << run.salida;
  // Speed 3, missiles 4, no double, diagonal 3, laser 2, four options, the force field.
  EXPECT_EQ(Campo(run.salida, "weapons"), "3/4/0/0/3/0/2/4/2") << run.salida;
}

TEST(ProgramRunTest, ARecordedRunReplaysToTheSameCheck) {
  ASSERT_NE(std::getenv("VANTRIX_PROGRAM_DIR"), nullptr);
  TempDir dir;
  dir.write("vuelo.txt",
            CabeceraCavernas(9, 50, false) + "0 none\n60 right+fire\n90 up\n110 down+fire\n150 none\n");
  const Ejecucion original = EjecutarJuego(
      dir.path(), "--headless --replay vuelo.txt --record grabado.txt --frames 400 --data-dir datos");
  ASSERT_EQ(original.codigo, 0) << original.salida;
  const std::string grabado = TempDir::read(dir / "grabado.txt");
  EXPECT_NE(grabado.find("\n60 right+fire\n90 up\n110 down+fire\n150 none\n"), std::string::npos) << grabado;

  const Ejecucion repetido =
      EjecutarJuego(dir.path(), "--headless --replay grabado.txt --frames 400 --data-dir datos");
  ASSERT_EQ(repetido.codigo, 0) << repetido.salida;
  EXPECT_EQ(repetido.salida, original.salida);
}

TEST(ProgramRunTest, AnUnreadableOrMismatchedReplayEndsTheRunWithExitCodeTwo) {
  TempDir dir;
  dir.write("roto.txt", "vantrix-replay 1\nfixed-step 20\ninput\n3 jump\n");
  dir.write("bueno.txt", "vantrix-replay 1\nseed 4\nfixed-step 20\nstage CAVERNAS\ninput\n0 none\n");
  dir.write("otra_fase.txt", "vantrix-replay 1\nfixed-step 20\nstage NOSUCH\ninput\n0 none\n");
  const struct {
    std::string argumentos;
    std::string mensaje;
  } casos[] = {
      {"--replay nada.txt", "cannot use the replay nada.txt: it cannot be read"},
      {"--replay roto.txt", "cannot use the replay roto.txt: line 4: \"jump\" is not none"},
      {"--replay bueno.txt --fixed-step 16", "it was recorded with --fixed-step 20, not 16"},
      {"--replay bueno.txt --seed 5", "it was recorded with --seed 4, not 5"},
      {"--replay bueno.txt --stage FUNDICION", "it was recorded on stage CAVERNAS, not FUNDICION"},
      {"--replay otra_fase.txt", "no installed stage 'NOSUCH'"},
  };
  for (const auto& caso : casos) {
    const Ejecucion run =
        EjecutarJuego(dir.path(), "--headless --frames 5 --data-dir datos " + caso.argumentos);
    EXPECT_EQ(run.codigo, 2) << caso.argumentos << "\n" << run.salida;
    EXPECT_NE(run.salida.find(caso.mensaje), std::string::npos) << run.salida;
  }
}

}  // namespace
}  // namespace vantrix::program
