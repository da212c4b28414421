// Tests that need a real window under an X server: keyboard focus and pointer warps exist only there.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/input.h"
#include "program/game_fixture.h"
#include "program/main_window_input.h"
#include "program/shell_keys.h"
#include "program/virtual_joystick.h"
#include "program/window_pointer.h"

namespace vantrix::program::testing {
namespace {

// The X server scripts/test starts is chosen before the shared test main picks the headless driver,
// which it does only where no driver is set yet.
const bool kServidorX = [] {
  const char* pantalla = std::getenv("VANTRIX_XVFB_DISPLAY");
  if (pantalla == nullptr || *pantalla == '\0') return false;
  setenv("DISPLAY", pantalla, 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  return true;
}();

using shell::EstadoJuego;

// A shown window with the keyboard focus, as a player's window has it.
class VentanaConFoco {
 public:
  VentanaConFoco() {
    ventana_ = SDL_CreateWindow("pointer", 0, 0, 320, 240, SDL_WINDOW_SHOWN);
    if (ventana_ == nullptr) return;
    SDL_SetWindowInputFocus(ventana_);
    for (int intento = 0; intento < 200 && SDL_GetKeyboardFocus() != ventana_; ++intento) {
      SDL_PumpEvents();
      SDL_Delay(5);
    }
  }
  ~VentanaConFoco() {
    if (ventana_ != nullptr) SDL_DestroyWindow(ventana_);
  }
  SDL_Window* get() const { return ventana_; }
  bool lista() const { return ventana_ != nullptr && SDL_GetKeyboardFocus() == ventana_; }

 private:
  SDL_Window* ventana_ = nullptr;
};

SDL_Point Raton() {
  SDL_Point punto{};
  SDL_PumpEvents();
  SDL_GetMouseState(&punto.x, &punto.y);
  return punto;
}

class PunteroJoystickTest : public JuegoTest {
 protected:
  // One tick of the controls step: the pad's events are read, then the shell keys take them. The
  // pointer's position comes back from the X server as an event, which the loop pumps every frame.
  void Tick() {
    controles.Leer();
    controles.TeclasShell();
    SDL_PumpEvents();
  }

  shell::Config valores;
  MainWindowInput controles{[](int x, int y) { return SDL_Point{x, y}; }};
};

// The pad steers the real pointer outside play, speeding up to its limit and never leaving our window,
// and its first button clicks where the pointer is, through our own event queue.
TEST_F(PunteroJoystickTest, ThePadMovesThePointerInsideTheWindowAndClicksThere) {
  if (!kServidorX) GTEST_SKIP() << "needs the X server of scripts/test (VANTRIX_XVFB_DISPLAY)";
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  VentanaConFoco ventana;
  ASSERT_TRUE(ventana.lista()) << SDL_GetError();
  JoystickVirtual pad("Pointer Pad");
  ASSERT_TRUE(pad.listo()) << SDL_GetError();
  valores.Joystick = true;
  valores.NombreJoystick = "Pointer Pad";
  controles.Configurar(valores, platform::Input::joystickNames());
  ASSERT_TRUE(controles.Input().hasJoystick());
  WindowPointer puntero(ventana.get());
  ShellKeys teclas{ShellKeys::Piezas{juego, jugadores, config, puntero}};
  controles.AlTeclasShell(
      [&teclas](const std::vector<platform::KeyDown>& pulsadas, std::string_view texto,
                platform::InputStates joystick) { teclas.Update(pulsadas, texto, joystick); });
  shell.EstadoJuego = EstadoJuego::ejChat;
  shell.MoveCount = 100;
  SDL_WarpMouseInWindow(ventana.get(), 100, 100);
  ASSERT_EQ(Raton().x, 100);

  pad.Mover(0, 32767, controles);
  std::vector<int> xs;
  for (int tick = 0; tick < 6; ++tick) {
    Tick();
    xs.push_back(Raton().x);
  }
  // Speed 0, then 1.8 a tick more each tick, whole pixels: 0, 1, 3, 5, 7, 9.
  EXPECT_EQ(xs, (std::vector<int>{100, 101, 104, 109, 116, 125}));
  for (int tick = 0; tick < 40; ++tick) Tick();
  EXPECT_EQ(Raton().x, 319) << "held to the right edge, not past it";

  pad.Mover(0, 0, controles);
  pad.Mover(1, -32767, controles);
  for (int tick = 0; tick < 40; ++tick) Tick();
  EXPECT_EQ(Raton().y, 0) << "held to the top edge, not past it";

  pad.Mover(1, 0, controles);
  SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP);
  pad.Pulsar(1, controles);
  Tick();
  SDL_Event clic{};
  ASSERT_EQ(SDL_PeepEvents(&clic, 1, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONDOWN), 1);
  EXPECT_EQ(clic.button.button, SDL_BUTTON_LEFT);
  EXPECT_EQ(clic.button.windowID, SDL_GetWindowID(ventana.get()));
  EXPECT_EQ(clic.button.x, 319);
  EXPECT_EQ(clic.button.y, 0);
}

// Without the keyboard focus our window leaves the pointer alone: it belongs to another program then.
TEST_F(PunteroJoystickTest, AWindowWithoutTheFocusDoesNotMoveThePointer) {
  if (!kServidorX) GTEST_SKIP() << "needs the X server of scripts/test (VANTRIX_XVFB_DISPLAY)";
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  VentanaConFoco otra;
  VentanaConFoco nuestra;
  ASSERT_TRUE(nuestra.lista()) << SDL_GetError();
  SDL_WarpMouseInWindow(nuestra.get(), 50, 50);
  const SDL_Point antes = Raton();
  WindowPointer puntero(otra.get());
  puntero.Move(30, 30);
  const SDL_Point despues = Raton();
  EXPECT_EQ(despues.x, antes.x);
  EXPECT_EQ(despues.y, antes.y);
}

}  // namespace
}  // namespace vantrix::program::testing
