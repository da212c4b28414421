// Two players' windows on the X server play a stage together over 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game_process.h"
#include "support/free_port.h"
#include "support/temp_dir.h"

namespace vantrix::program::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vantrix::testing::TempDir;

const char* ServidorX() {
  const char* pantalla = std::getenv("VANTRIX_XVFB_DISPLAY");
  return pantalla != nullptr && *pantalla != '\0' ? pantalla : nullptr;
}

// A replay at 100 ms per tick, up to its "input" line, for a run that goes through the title menu.
std::string Replay(int semilla, const std::string& entrada) {
  return "vantrix-replay 1\nseed " + std::to_string(semilla) +
         "\nfixed-step 100\nship Default\nsettings NumVidas=3 Invulnerable=1 MaxOptions=2 MaxOptionsTotal=4 "
         "AceleracionProgresiva=1 InvertirDireccion=0\ninput\n" +
         entrada;
}

// One player's window: its folder, replay and settings, and the process once started.
struct Jugador {
  // The run's last frame is kept as final.png.
  Jugador(const std::string& replay, std::vector<std::string> argumentos) : args(std::move(argumentos)) {
    args.insert(args.begin(), {"--replay", carpeta.write("replay.txt", replay).string(), "--screenshot",
                               (carpeta / "final.png").string()});
  }
  void Arrancar() { proceso = std::make_unique<GameProcess>(carpeta.path(), args, false); }
  std::string Ver() const { return proceso->Output() + proceso->Log(); }
  // The snapshots the player took (F12), from its data folder.
  std::vector<fs::path> Capturas() const {
    std::vector<fs::path> capturas;
    std::error_code error;
    for (fs::directory_iterator it(carpeta / "datos" / "Snapshots", error), fin; !error && it != fin; it.increment(error)) {
      capturas.push_back(it->path());
    }
    return capturas;
  }

  TempDir carpeta;
  std::vector<std::string> args;
  std::unique_ptr<GameProcess> proceso;
};

// With VANTRIX_SHOTS_DIR set, the windows' pictures are kept there to be looked at.
void Guardar(const Jugador& jugador, const std::string& nombre) {
  const char* destino = std::getenv("VANTRIX_SHOTS_DIR");
  if (destino == nullptr) return;
  fs::create_directories(destino);
  for (const fs::path& captura : jugador.Capturas()) {
    fs::copy_file(captura, fs::path(destino) / (nombre + "_" + captura.filename().string()),
                  fs::copy_options::overwrite_existing);
  }
  fs::copy_file(jugador.carpeta / "final.png", fs::path(destino) / (nombre + "_final.png"),
                fs::copy_options::overwrite_existing);
}

// The first player creates the game from the title menu (a button skips the intro, then two steps down
// to CREATE ONLINE, on the port its settings name), chooses the catalogue's first stage in the lobby and starts it; the second joins
// with --join and plays it once started. In play they fly apart, and each takes a snapshot with the
// snapshot key while both are playing: each saw the other's ship in the stage.
TEST(TwoWindowsTest, OneCreatesFromTheTitleMenuTheOtherJoinsAndBothPlayTheStage) {
  if (ServidorX() == nullptr) GTEST_SKIP() << "needs the X server of scripts/test (VANTRIX_XVFB_DISPLAY)";
  if (std::getenv("VANTRIX_PROGRAM_DIR") == nullptr) GTEST_SKIP() << "no program folder";
  setenv("DISPLAY", ServidorX(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  const int puerto = vantrix::testing::FreePort();
  Jugador host(Replay(1, "0 none\n10 take\n12 none\n40 down\n44 none\n50 down\n54 none\n60 fire\n64 none\n600 fire\n602 none\n"
                         "660 fire\n662 none\n800 up\n804 none\n1100 key f12\n"),
               {"--name", "anfitrion", "--frames", "1400"});
  host.carpeta.write("datos/Vantrix Online.ini", "[Conexiones]\nPuerto=" + std::to_string(puerto) + "\n");
  Jugador cliente(Replay(2, "0 fire\n1 none\n700 down\n704 none\n960 key f12\n"),
                  {"--join", "127.0.0.1:" + std::to_string(puerto), "--name", "invitado", "--frames", "1300"});
  host.Arrancar();
  ASSERT_TRUE(host.proceso->Started());
  ASSERT_TRUE(EsperarPuerto(puerto, 60s)) << host.Ver();
  cliente.Arrancar();
  const int codigoCliente = cliente.proceso->Wait(180s);
  const int codigoHost = host.proceso->Wait(60s);
  ASSERT_EQ(codigoHost, 0) << host.Ver();
  ASSERT_EQ(codigoCliente, 0) << cliente.Ver();
  for (const Jugador* j : {&host, &cliente}) {
    EXPECT_EQ(j->proceso->Report("remote_seen"), "1") << j->Ver();
    EXPECT_EQ(j->Capturas().size(), 1u) << j->Ver();
  }
  Guardar(host, "host");
  Guardar(cliente, "client");
}

}  // namespace
}  // namespace vantrix::program::testing
