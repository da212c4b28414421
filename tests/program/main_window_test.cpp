/*
 * Tests how the main window starts and closes over a scratch data folder. A close request opens a
 * question while ticks go on. Escape dismisses the question, and Return closes the window on the
 * pass after the one that answered. Startup reports OtraInstancia when the data folder's instance
 * lock is already held, and SinCarpetaDatos when the lock file cannot be made. In both of those
 * cases no settings file is written.
 */
#include "program/main_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "shell/instance_lock.h"
#include "support/temp_dir.h"

namespace vantrix::program {
namespace {

namespace fs = std::filesystem;

// ASSERT fails the calling test when SDL refuses to queue the event.
void Empujar(SDL_Event evento) { ASSERT_EQ(SDL_PushEvent(&evento), 1) << SDL_GetError(); }

void PedirCierre() {
  SDL_Event evento{};
  evento.type = SDL_QUIT;
  Empujar(evento);
}

// A key-up is pushed after the key-down, so the key is never left held. The scancode is looked up
// from the keycode.
void PulsarTecla(SDL_Keycode tecla) {
  SDL_Event evento{};
  evento.type = SDL_KEYDOWN;
  evento.key.state = SDL_PRESSED;
  evento.key.keysym.sym = tecla;
  evento.key.keysym.scancode = SDL_GetScancodeFromKey(tecla);
  Empujar(evento);
  evento.type = SDL_KEYUP;
  evento.key.state = SDL_RELEASED;
  Empujar(evento);
}

// The main window of a headless run over a scratch data folder, ticking on every pass.
class PrincipalTest : public ::testing::Test {
 protected:
  PrincipalTest() {
    opciones.dataDir = datos.path();
    opciones.fixedStepMs = 15;
  }

  fs::path carpetaPrograma() const {
    const char* carpeta = std::getenv("VANTRIX_PROGRAM_DIR");
    return carpeta != nullptr ? fs::path(carpeta) : fs::path();
  }

  testing::TempDir datos;
  shell::OpcionesPrograma opciones;
};

TEST_F(PrincipalTest, TheCloseRequestAsksWhileTicksGoOnAndClosesOnlyOnYes) {
  TF_Principal principal(opciones, carpetaPrograma());
  ASSERT_EQ(principal.FormCreate(), TF_Principal::Arranque::Listo);
  ASSERT_TRUE(principal.Paso());

  PedirCierre();
  ASSERT_TRUE(principal.Paso());
  EXPECT_TRUE(principal.PreguntandoSalida());
  // The tick count must grow while the question is open.
  const long long ticksAlPreguntar = principal.Ticks();
  ASSERT_TRUE(principal.Paso());
  EXPECT_GT(principal.Ticks(), ticksAlPreguntar);  // a question never stops the game

  PulsarTecla(SDLK_ESCAPE);  // "no"
  ASSERT_TRUE(principal.Paso());
  EXPECT_FALSE(principal.PreguntandoSalida());
  ASSERT_TRUE(principal.Paso());

  PedirCierre();
  ASSERT_TRUE(principal.Paso());
  ASSERT_TRUE(principal.PreguntandoSalida());
  // Return is answered after this pass's tick, so this Paso still returns true; the next one
  // returns false without ticking.
  PulsarTecla(SDLK_RETURN);  // "yes": answered after this pass's tick...
  EXPECT_TRUE(principal.Paso());
  EXPECT_FALSE(principal.Paso());  // ...and closed on the next pass, without another tick
  principal.FormClose();
  // After a normal run, closing writes the settings file.
  EXPECT_TRUE(fs::exists(datos / "Vantrix Online.ini"));
}

TEST_F(PrincipalTest, ASecondCopyOnTheSameDataFolderDoesNotStart) {
  // The lock is taken first, as another copy holding the same data folder would.
  const auto otraCopia = shell::InstanceLock::Tomar(datos.path());
  ASSERT_NE(otraCopia.bloqueo, nullptr);
  TF_Principal principal(opciones, carpetaPrograma());
  EXPECT_EQ(principal.FormCreate(), TF_Principal::Arranque::OtraInstancia);
  principal.FormClose();
  EXPECT_FALSE(fs::exists(datos / "Vantrix Online.ini"));  // it saved nothing over the other's settings
}

TEST_F(PrincipalTest, ADataFolderThatCannotHoldTheLockIsNotTakenForASecondCopy) {
  // A directory named .lock stops the lock file from being made. Startup reports this as a data
  // folder failure rather than a second copy, and the error text names .lock.
  fs::create_directories(datos / ".lock");  // the lock file cannot be made
  TF_Principal principal(opciones, carpetaPrograma());
  EXPECT_EQ(principal.FormCreate(), TF_Principal::Arranque::SinCarpetaDatos);
  EXPECT_NE(principal.ErrorCarpetaDatos().find(".lock"), std::string::npos) << principal.ErrorCarpetaDatos();
  principal.FormClose();
  EXPECT_FALSE(fs::exists(datos / "Vantrix Online.ini"));
}

}  // namespace
}  // namespace vantrix::program
