#include "program/main_window_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "program/main_window.h"
#include "shell/config.h"
#include "support/temp_dir.h"
#include "virtual_joystick.h"

namespace vantrix::program {
namespace {

namespace fs = std::filesystem;
using platform::kStateButton1;
using platform::kStateUp;

// The scancode is given: without a video subsystem SDL knows no keyboard layout to find it from.
SDL_Event Tecla(SDL_Keycode tecla, SDL_Scancode posicion, bool pulsada) {
  SDL_Event evento{};
  evento.type = pulsada ? SDL_KEYDOWN : SDL_KEYUP;
  evento.key.state = pulsada ? SDL_PRESSED : SDL_RELEASED;
  evento.key.keysym.sym = tecla;
  evento.key.keysym.scancode = posicion;
  return evento;
}

SDL_Event Arriba(bool pulsada) { return Tecla(SDLK_UP, SDL_SCANCODE_UP, pulsada); }
SDL_Event W(bool pulsada) { return Tecla(SDLK_w, SDL_SCANCODE_W, pulsada); }

SDL_Window* VentanaTitulada(const std::string& titulo) {
  for (Uint32 id = 1; id < 256; ++id) {
    SDL_Window* ventana = SDL_GetWindowFromID(id);
    if (ventana != nullptr && titulo == SDL_GetWindowTitle(ventana)) return ventana;
  }
  return nullptr;
}

SDL_Event VentanaSinFoco() {
  SDL_Event evento{};
  evento.type = SDL_WINDOWEVENT;
  evento.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return evento;
}

TEST(ElegirJoystickTest, ByNameWhenNamedElseByNumberAndNeverWhenOff) {
  const std::vector<std::string> conectados = {"Pad A", "Pad B"};
  struct Caso {
    bool activo;
    std::string nombre;
    int numero;
    int esperado;
  };
  const Caso casos[] = {
      {true, "Pad B", 0, 1},   // the name wins over the number
      {true, "Pad C", 0, -1},  // a named pad that is not attached: none, not some other pad
      {true, "", 1, 1},       {true, "", 2, -1}, {true, "", -1, -1}, {false, "Pad A", 0, -1},
  };
  for (const Caso& caso : casos) {
    shell::Config valores;
    valores.Joystick = caso.activo;
    valores.NombreJoystick = caso.nombre;
    valores.IDJoystick = caso.numero;
    EXPECT_EQ(ElegirJoystick(valores, conectados), caso.esperado) << caso.nombre << " " << caso.numero;
  }
}

class ControlesTest : public ::testing::Test {
 protected:
  ControlesTest() : controles([](int x, int y) { return SDL_Point{x, y}; }) {}

  // Feeds the event and reads one tick.
  std::uint64_t Tick(const SDL_Event& evento, bool tomadoPorDialogos = false) {
    controles.Evento(evento, tomadoPorDialogos);
    controles.Leer();
    return controles.Estados();
  }

  shell::Config valores;
  MainWindowInput controles;
};

TEST_F(ControlesTest, TheKeysAndTheKeyboardSwitchComeFromTheSettings) {
  valores.TeclaArriba = 'W';
  controles.Configurar(valores, {});
  EXPECT_EQ(Tick(W(true)), kStateUp);
  EXPECT_EQ(Tick(W(false)), 0u);
  EXPECT_EQ(Tick(Arriba(true)), 0u);  // the default key no longer moves the ship

  valores.Teclado = false;
  controles.Configurar(valores, {});
  EXPECT_EQ(Tick(W(true)), 0u);
}

TEST_F(ControlesTest, ADialogTakesPressesButTheirEndStillReachesTheGame) {
  controles.Configurar(valores, {});
  ASSERT_EQ(Tick(Arriba(true)), kStateUp);
  // A question opened meanwhile takes the release: the ship must not keep climbing under it.
  EXPECT_EQ(Tick(Arriba(false), true), 0u);
  EXPECT_EQ(Tick(Arriba(true), true), 0u);  // a press meant for the dialog
}

TEST_F(ControlesTest, LosingTheFocusReleasesEverything) {
  controles.Configurar(valores, {});
  ASSERT_EQ(Tick(Tecla(SDLK_SPACE, SDL_SCANCODE_SPACE, true)), kStateButton1);
  EXPECT_EQ(Tick(VentanaSinFoco(), true), 0u);
}

// A tick in which the window is minimised reads no controls; recorded and replayed lines keep the game's
// tick all the same, so a replay plays each state at the tick it was held.
TEST_F(ControlesTest, RecordedAndReplayedStatesGoByTheGamesTickNotByTheReads) {
  controles.Configurar(valores, {});
  long long tick = 0;
  shell::Replay cabecera;
  cabecera.fixedStepMs = 20;
  shell::GrabadorEntrada grabador(cabecera);
  controles.Grabar(grabador, [&tick] { return tick; });
  EXPECT_EQ(Tick(Arriba(true)), kStateUp);  // tick 0
  tick = 4;                                 // ticks 1 to 3 minimised
  EXPECT_EQ(Tick(Arriba(false)), 0u);
  const std::vector<shell::CambioEntrada>& cambios = grabador.Grabado().cambios;
  ASSERT_EQ(cambios.size(), 2u);
  EXPECT_EQ(cambios[1].tick, 4);
  EXPECT_EQ(cambios[1].estados, 0u);

  struct Caso {
    const char* que;
    std::vector<long long> leidos;  // the ticks whose controls are read
    std::vector<std::uint64_t> esperados;
  };
  const Caso casos[] = {
      {"every tick read", {0, 1, 2, 3, 4, 5}, {kStateUp, kStateUp, kStateUp, kStateUp, 0, 0}},
      {"minimised in ticks 1 to 4", {0, 5}, {kStateUp, 0}},
      {"minimised from tick 0 to 2", {3, 4}, {kStateUp, 0}},
  };
  for (const Caso& caso : casos) {
    MainWindowInput reproductor([](int x, int y) { return SDL_Point{x, y}; });
    long long leido = 0;
    reproductor.Reproducir(grabador.Grabado(), [&leido] { return leido; });
    EXPECT_EQ(reproductor.Estados(), 0u) << "nothing read yet";
    std::vector<std::uint64_t> estados;
    for (const long long t : caso.leidos) {
      leido = t;
      reproductor.Leer();
      estados.push_back(reproductor.Estados());
    }
    EXPECT_EQ(estados, caso.esperados) << caso.que;
  }
}

SDL_Event Texto(const char* texto) {
  SDL_Event evento{};
  evento.type = SDL_TEXTINPUT;
  SDL_strlcpy(evento.text.text, texto, sizeof evento.text.text);
  return evento;
}

// What the shell keys got in one tick.
struct TeclasVistas {
  std::vector<std::pair<int, bool>> teclas;  // key and Alt
  std::string texto;
  bool operator==(const TeclasVistas&) const = default;
};

// A recorded run hands the shell keys, when replayed, the same keys with Alt and the same text in the
// same ticks: typing a chat line, Enter, a snapshot key and Alt+Enter.
TEST_F(ControlesTest, RecordedShellKeysAndTextReplayAsTheyWereTyped) {
  controles.Configurar(valores, {});
  long long tick = 0;
  std::map<long long, TeclasVistas> vistas;
  const auto anotar = [&tick](std::map<long long, TeclasVistas>& destino) {
    return [&tick, &destino](const std::vector<platform::KeyDown>& teclas, std::string_view texto,
                             platform::InputStates) {
      if (teclas.empty() && texto.empty()) return;
      TeclasVistas& visto = destino[tick];
      for (const platform::KeyDown& t : teclas)
        visto.teclas.emplace_back(t.virtualKey, (t.modifiers & KMOD_ALT) != 0);
      visto.texto += texto;
    };
  };
  controles.AlTeclasShell(anotar(vistas));
  shell::Replay cabecera;
  cabecera.fixedStepMs = 20;
  shell::GrabadorEntrada grabador(cabecera);
  controles.Grabar(grabador, [&tick] { return tick; });
  const auto tickCon = [&](std::vector<SDL_Event> eventos) {
    for (const SDL_Event& e : eventos) controles.Evento(e, false);
    controles.Leer();
    controles.TeclasShell();
    ++tick;
  };
  SDL_Event altIntro = Tecla(SDLK_RETURN, SDL_SCANCODE_RETURN, true);
  altIntro.key.keysym.mod = KMOD_LALT;
  tickCon({Tecla(SDLK_h, SDL_SCANCODE_H, true), Texto("h"), Tecla(SDLK_SPACE, SDL_SCANCODE_SPACE, true),
           Texto(" ")});
  tickCon({Tecla(SDLK_o, SDL_SCANCODE_O, true), Texto("o "), Tecla(SDLK_RETURN, SDL_SCANCODE_RETURN, true),
           Tecla(SDLK_a, SDL_SCANCODE_A, true), Texto("a")});
  tickCon({});
  tickCon({Tecla(SDLK_F12, SDL_SCANCODE_F12, true), altIntro});
  ASSERT_EQ(vistas.size(), 3u);

  const shell::LecturaReplay lectura = shell::LeerReplay(shell::EscribirReplay(grabador.Grabado()));
  ASSERT_TRUE(lectura.replay) << lectura.error;
  std::map<long long, TeclasVistas> repetidas;
  MainWindowInput reproductor([](int x, int y) { return SDL_Point{x, y}; });
  reproductor.AlTeclasShell(anotar(repetidas));
  reproductor.Reproducir(*lectura.replay, [&tick] { return tick; });
  for (tick = 0; tick < 4; ++tick) {
    reproductor.Leer();
    reproductor.TeclasShell();
  }
  EXPECT_EQ(repetidas, vistas) << shell::EscribirReplay(grabador.Grabado());
  EXPECT_EQ(vistas[1].texto, "o \ra");
  EXPECT_EQ(vistas[3].teclas.back(), (std::pair<int, bool>{13, true}));
}

TEST_F(ControlesTest, TheShipsButtonsSitWhereTheSettingsPutThemOnTheJoystick) {
  JoystickVirtual joystick;
  if (!joystick.listo()) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
  valores.NombreJoystick = platform::Input::joystickNames().back();
  valores.TeclaDisparoJoy = 5;
  controles.Configurar(valores, platform::Input::joystickNames());
  ASSERT_TRUE(controles.Input().hasJoystick());

  joystick.Pulsar(5, controles);
  controles.Leer();
  EXPECT_TRUE(controles.Estados() & kStateButton1);
  EXPECT_FALSE(controles.Estados() & platform::kStateButton2);

  valores.Joystick = false;
  controles.Configurar(valores, platform::Input::joystickNames());
  controles.Leer();
  EXPECT_FALSE(controles.Estados() & kStateButton1);
}

// Two pads attached: the one the settings name steers the ship, 5 % of either axis's travel does
// nothing, and buttons 1 to 3 are the ship's fire, take and speed, or any button the settings name.
TEST_F(ControlesTest, TheJoystickNamedInTheSettingsSteersWithADeadZoneAndItsButtonsAreTheShips) {
  JoystickVirtual otro("Pad Uno");
  JoystickVirtual elegido("Pad Dos");
  if (!otro.listo() || !elegido.listo()) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
  valores.Joystick = true;
  valores.NombreJoystick = "Pad Dos";
  const std::vector<std::string> nombres = platform::Input::joystickNames();
  valores.IDJoystick =
      static_cast<int>(std::find(nombres.begin(), nombres.end(), "Pad Uno") - nombres.begin());
  valores.TeclaArmaJoy = 6;
  controles.Configurar(valores, nombres);
  ASSERT_TRUE(controles.Input().hasJoystick());

  otro.Mover(0, 32767, controles);
  otro.Pulsar(1, controles);
  controles.Leer();
  EXPECT_EQ(controles.Estados(), 0u) << "the other pad";

  struct Paso {
    const char* que;
    std::function<void()> hacer;
    std::uint64_t esperado;
  };
  const Paso pasos[] = {
      {"inside the dead zone", [&] { elegido.Mover(0, 1600, controles); }, 0},
      {"right", [&] { elegido.Mover(0, 1700, controles); }, platform::kStateRight},
      {"left", [&] { elegido.Mover(0, -1700, controles); }, platform::kStateLeft},
      {"up",
       [&] {
         elegido.Mover(0, 0, controles);
         elegido.Mover(1, -1700, controles);
       },
       kStateUp},
      {"down", [&] { elegido.Mover(1, 32767, controles); }, platform::kStateDown},
      {"centred", [&] { elegido.Mover(1, 0, controles); }, 0},
      {"button 1: fire", [&] { elegido.Pulsar(1, controles); }, kStateButton1},
      {"button 2: take",
       [&] {
         elegido.Pulsar(1, controles, false);
         elegido.Pulsar(2, controles);
       },
       platform::kStateButton2},
      {"button 3: speed",
       [&] {
         elegido.Pulsar(2, controles, false);
         elegido.Pulsar(3, controles);
       },
       platform::kStateButton3},
      {"button 6, named take",
       [&] {
         elegido.Pulsar(3, controles, false);
         elegido.Pulsar(6, controles);
       },
       platform::kStateButton2 | (std::uint64_t{1} << 9)},
  };
  for (const Paso& paso : pasos) {
    paso.hacer();
    controles.Leer();
    EXPECT_EQ(controles.Estados(), paso.esperado) << paso.que;
  }
}

// The main window of a headless run, its tick reading the real input.
class MainWindowInputTest : public ::testing::Test {
 protected:
  MainWindowInputTest() {
    opciones.dataDir = datos.path();
    opciones.fixedStepMs = 15;
    const char* carpeta = std::getenv("VANTRIX_PROGRAM_DIR");
    principal = std::make_unique<TF_Principal>(opciones, carpeta ? fs::path(carpeta) : fs::path());
  }
  ~MainWindowInputTest() override { principal->FormClose(); }

  void Empujar(SDL_Event evento) { ASSERT_EQ(SDL_PushEvent(&evento), 1) << SDL_GetError(); }
  std::uint64_t Estados() const { return principal->Controles().Estados(); }
  std::uint64_t EstadoAnterior() const { return principal->Estado().EstadoAnterior; }

  testing::TempDir datos;
  shell::OpcionesPrograma opciones;
  std::unique_ptr<TF_Principal> principal;
};

TEST_F(MainWindowInputTest, TheTickReadsTheKeysAndTheTickAfterAnAnswerStartsFromButtonOneHeld) {
  ASSERT_EQ(principal->FormCreate(), TF_Principal::Arranque::Listo);
  Empujar(Arriba(true));
  ASSERT_TRUE(principal->Paso());
  EXPECT_EQ(Estados(), kStateUp);
  EXPECT_EQ(EstadoAnterior(), 0u);  // a press: set now, not before
  ASSERT_TRUE(principal->Paso());
  EXPECT_EQ(EstadoAnterior(), kStateUp);  // held

  SDL_Event cierre{};
  cierre.type = SDL_QUIT;
  Empujar(cierre);
  ASSERT_TRUE(principal->Paso());
  ASSERT_TRUE(principal->PreguntandoSalida());
  Empujar(Arriba(false));  // released while the question is open
  ASSERT_TRUE(principal->Paso());
  EXPECT_EQ(Estados(), 0u);

  // "No" answers the question as the pass's events are handled; the tick of the same pass then starts
  // from "button 1 held", so a fire button still down is not a new shot.
  Empujar(Tecla(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true));
  ASSERT_TRUE(principal->Paso());
  ASSERT_FALSE(principal->PreguntandoSalida());
  EXPECT_EQ(EstadoAnterior(), kStateButton1);
  EXPECT_EQ(Estados(), 0u);
}

TEST_F(MainWindowInputTest, ThePointerIsReadInLogicalPixelsThroughTheLetterbox) {
  ASSERT_EQ(principal->FormCreate(), TF_Principal::Arranque::Listo);
  SDL_Window* ventana = VentanaTitulada(principal->Carpetas().Titulo());
  ASSERT_NE(ventana, nullptr);
  ASSERT_TRUE(principal->Paso());         // the first tick gives the window its starting size
  SDL_SetWindowSize(ventana, 1280, 480);  // twice as wide: the canvas sits in the middle, 320 pixels in
  ASSERT_TRUE(principal->Paso());

  SDL_Event movimiento{};
  movimiento.type = SDL_MOUSEMOTION;
  movimiento.motion.windowID = SDL_GetWindowID(ventana);
  movimiento.motion.x = 400;
  movimiento.motion.y = 120;
  Empujar(movimiento);
  ASSERT_TRUE(principal->Paso());
  const SDL_Point raton = principal->Controles().Input().mousePosition();
  EXPECT_EQ(raton.x, 80);
  EXPECT_EQ(raton.y, 120);
}

}  // namespace
}  // namespace vantrix::program
