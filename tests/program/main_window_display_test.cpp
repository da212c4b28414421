/*
 * Tests the main window's display behaviour over a scratch data folder with a 15 ms fixed step.
 * Minimising takes the host's ship out of play while ticks go on and the title counts players. A
 * restore event pushed through SDL brings the ship back. Snapshots are saved as numbered JPEG
 * files, and a failed save is written to a LOG_ file. The screen mode chosen at run time is the
 * one the settings file keeps after closing.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl_ptr.h"
#include "program/main_window.h"
#include "program/ship_players.h"
#include "ship/player_list.h"
#include "ship/player_ship.h"
#include "support/temp_dir.h"

namespace vantrix::program {
namespace {

namespace fs = std::filesystem;

// The main window over a scratch data folder, ticking on every pass.
class DisplayWindowTest : public ::testing::Test {
 protected:
  DisplayWindowTest() {
    opciones.dataDir = datos.path();
    opciones.fixedStepMs = 15;
    const char* carpeta = std::getenv("VANTRIX_PROGRAM_DIR");
    // The program folder comes from VANTRIX_PROGRAM_DIR when it is set; otherwise an empty path is
    // passed.
    principal = std::make_unique<TF_Principal>(opciones, carpeta != nullptr ? fs::path(carpeta) : fs::path());
    // Every test starts from a window whose startup reported Listo.
    EXPECT_EQ(principal->FormCreate(), TF_Principal::Arranque::Listo);
  }

  void Pasos(int n) {
    // ASSERT here only leaves this helper; the test goes on unless the caller checks for the
    // failure.
    for (int i = 0; i < n; ++i) ASSERT_TRUE(principal->Paso());
  }

  std::string Log() const {
    std::string todo;
    // Every file whose name starts with LOG_ is read and joined, so the check does not depend on
    // the log file's exact name.
    for (const fs::directory_entry& e : fs::directory_iterator(datos.path())) {
      if (e.path().filename().string().rfind("LOG_", 0) == 0) todo += testing::TempDir::read(e.path());
    }
    return todo;
  }

  testing::TempDir datos;
  shell::OpcionesPrograma opciones;
  std::unique_ptr<TF_Principal> principal;
};

TEST_F(DisplayWindowTest, AMinimisedHostKeepsTickingWithThePlayersInItsTitleUntilRestored) {
  Pasos(3);
  const std::string titulo = principal->TituloVentana();
  // These references are kept across minimise and restore; later checks compare against the same
  // local ship object.
  ship::PlayerList& lista = principal->Naves().World().players;
  ship::TJugador& local = principal->Naves().Local();
  ASSERT_EQ(lista.Size(), 1u);
  principal->Minimizar();
  EXPECT_TRUE(principal->Estado().Minimizado);
  EXPECT_EQ(principal->TituloVentana(), "QX 601 - Vantrix Online - Version 0.63B - 0 players");
  // The host's own ship is out of the game, waiting in slot 0, not watched.
  EXPECT_EQ(lista.Size(), 0u);
  EXPECT_EQ(lista.InTable(0), &local);
  EXPECT_EQ(local.Indice, 0);
  EXPECT_EQ(lista.JugadorVisto(), nullptr);
  principal->TituloJugadores(1);
  EXPECT_EQ(principal->TituloVentana(), "QX 601 - Vantrix Online - Version 0.63B - 1 players")
      << "a team arriving";
  // Ticks go on while minimised: five passes add exactly five ticks.
  const long long ticks = principal->Ticks();
  Pasos(5);
  EXPECT_EQ(principal->Ticks(), ticks + 5);
  EXPECT_TRUE(principal->Estado().Minimizado);

  SDL_Event restaurada{};
  restaurada.type = SDL_WINDOWEVENT;
  restaurada.window.event = SDL_WINDOWEVENT_RESTORED;
  // The restore goes through the SDL event queue, the way a real window would report it;
  // SDL_PushEvent returns 1 when the event is queued.
  ASSERT_EQ(SDL_PushEvent(&restaurada), 1) << SDL_GetError();
  Pasos(1);
  EXPECT_FALSE(principal->Estado().Minimizado);
  // The title returns to the one it had before minimising.
  EXPECT_EQ(principal->TituloVentana(), titulo);
  EXPECT_EQ(lista.Size(), 1u) << "back in the game";
  EXPECT_EQ(lista.JugadorVisto(), &local);
  EXPECT_EQ(local.Estado, shell::EstadoJuego::ejChat);
  EXPECT_NE(local.NavePuesta, "??") << "its pictures put on again";
}

TEST_F(DisplayWindowTest, SnapshotsAreNumberedJpegsAndAFailureIsLogged) {
  Pasos(3);
  principal->CapturarPantalla();
  principal->CapturarPantalla();
  for (const char* nombre : {"Snapshot001.jpg", "Snapshot002.jpg"}) {
    platform::SurfacePtr leida(IMG_Load((datos / "Snapshots" / nombre).string().c_str()));
    ASSERT_NE(leida, nullptr) << nombre << ": " << IMG_GetError();
    EXPECT_EQ(leida->h, 480);
  }
  // A regular file named Snapshots takes the folder's place, so the third capture cannot be saved.
  fs::remove_all(datos / "Snapshots");
  datos.write("Snapshots", "not a folder");
  principal->CapturarPantalla();
  Pasos(1);
  EXPECT_NE(Log().find("ERROR al grabar la captura"), std::string::npos);
}

TEST_F(DisplayWindowTest, TheModeAltEnterChoseIsTheOneTheSettingsKeep) {
  Pasos(3);
  principal->CambiarModoPantalla();
  Pasos(2);
  // FormClose writes the settings file that is read back below.
  principal->FormClose();
  const std::string ini = testing::TempDir::read(datos / "Vantrix Online.ini");
  EXPECT_NE(ini.find("PantallaCompleta=1"), std::string::npos) << ini;
  EXPECT_NE(ini.find("PantallaMaximizada=0"), std::string::npos);
}

}  // namespace
}  // namespace vantrix::program
