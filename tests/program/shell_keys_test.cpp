/*
 * Tests ShellKeys, which turns key presses, key downs and joystick states into shell actions:
 * pause, snapshots, the frame counter, full screen, the chat line and panel, lobby stage choice,
 * typed cheats matched by digest, and cycling the watched ship. TeclasTest builds one ShellKeys
 * over the JuegoTest game, players and config, and a PunteroFalso that records pointer moves and
 * button events in order. The snapshot and full screen actions are replaced by counters so a test
 * can see whether a key asked for them. Each test sets shell, chat or online state, feeds keys
 * through KeyDown, KeyPress or Joystick, then checks the state, the sound log or the recorded
 * calls.
 */
#include "program/shell_keys.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game_fixture.h"
#include "program/current_stage.h"
#include "shell/util/md5.h"
#include "ship/player_ship.h"
#include "ship/ship_world.h"

namespace vantrix::program::testing {
namespace {

using shell::EstadoJuego;

// Key codes handed to KeyDown; each name gives the key the tests mean by it.
constexpr int kF1 = 112;
constexpr int kF2 = 113;
constexpr int kF4 = 115;
constexpr int kF5 = 116;
constexpr int kF11 = 122;
constexpr int kF12 = 123;
constexpr int kRePag = 33;
constexpr int kAvPag = 34;

// Keeps every Move and Button call in arrival order, so a test can compare the whole sequence and
// also see that no call came.
class PunteroFalso final : public JoystickPointer {
 public:
  void Move(int dx, int dy) override { movimientos.push_back({dx, dy}); }
  void Button(std::uint8_t boton, bool abajo) override { botones.push_back({boton, abajo}); }
  std::vector<std::pair<int, int>> movimientos;
  std::vector<std::pair<std::uint8_t, bool>> botones;
};

class TeclasTest : public JuegoTest {
 protected:
  // Play is the starting state so the keys that act only in a stage work without further setup;
  // the two callbacks only count requests.
  TeclasTest() {
    juego.acciones.capturarPantalla = [this] { ++capturas; };
    juego.acciones.alternarPantallaCompleta = [this] { ++cambiosModo; };
    shell.EstadoJuego = EstadoJuego::ejFase;
  }
  // Sends each character through KeyPress, the path the typed-word buffer, cheats and lobby
  // selector read; a trailing "\r" ends a word.
  void Teclear(std::string_view texto) {
    for (const char c : texto) teclas.KeyPress(c);
  }
  // Exact match against the call strings the sound object has logged.
  bool Sono(std::string_view llamada) const {
    return std::find(sonido.llamadas.begin(), sonido.llamadas.end(), llamada) != sonido.llamadas.end();
  }
  ship::TJugador& Local() { return jugadores.Local(); }
  ship::ShipSettings& Ajustes() { return jugadores.World().settings; }

  PunteroFalso puntero;
  // Declared after puntero, so puntero is already built when ShellKeys takes it, since members are
  // built in declaration order.
  ShellKeys teclas{ShellKeys::Piezas{juego, jugadores, config, puntero}};
  int capturas = 0;
  int cambiosModo = 0;
};

// Each key against the state, the chat line and the connection: what it does, or that it does nothing.
TEST_F(TeclasTest, KeysActOnlyWhereTheirRulesAllow) {
  struct Caso {
    const char* nombre;
    int tecla;
    SDL_Keymod mods;
    EstadoJuego estado;
    bool lineaVisible;
    bool conectado;
    bool pausa;
    int capturas;
    int cambiosModo;
    bool verFrames;
  };
  // Reading the table: F1 pauses only in play, offline and with the chat line closed; F12 snaps in
  // the lobby but not while typing; F11 turns VerFrames off from true outside typing; alt+enter
  // switches the mode even with the line open, and enter alone does nothing here.
  const Caso casos[] = {
      {"pause in play", kF1, KMOD_NONE, EstadoJuego::ejFase, false, false, true, 0, 0, true},
      {"pause online", kF1, KMOD_NONE, EstadoJuego::ejFase, false, true, false, 0, 0, true},
      {"pause in the lobby", kF1, KMOD_NONE, EstadoJuego::ejChat, false, false, false, 0, 0, true},
      {"pause while typing", kF1, KMOD_NONE, EstadoJuego::ejFase, true, false, false, 0, 0, true},
      {"snapshot", kF12, KMOD_NONE, EstadoJuego::ejChat, false, false, false, 1, 0, true},
      {"snapshot while typing", kF12, KMOD_NONE, EstadoJuego::ejFase, true, false, false, 0, 0, true},
      {"frame counter", kF11, KMOD_NONE, EstadoJuego::ejMenu, false, false, false, 0, 0, false},
      {"frame counter while typing", kF11, KMOD_NONE, EstadoJuego::ejFase, true, false, false, 0, 0, true},
      {"alt+enter", 13, KMOD_LALT, EstadoJuego::ejFase, true, false, false, 0, 1, true},
      {"enter alone", 13, KMOD_NONE, EstadoJuego::ejFase, false, false, false, 0, 0, true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Every field a key may change is set again per case, because one ShellKeys and one shell are
    // shared by all cases.
    shell.EstadoJuego = caso.estado;
    shell.Pausado = false;
    chat.caja = caso.lineaVisible;
    online.conectado = caso.conectado;
    config.VerFrames = true;
    capturas = cambiosModo = 0;
    teclas.KeyDown(caso.tecla, caso.mods);
    EXPECT_EQ(shell.Pausado, caso.pausa);
    EXPECT_EQ(capturas, caso.capturas);
    EXPECT_EQ(cambiosModo, caso.cambiosModo);
    EXPECT_EQ(config.VerFrames, caso.verFrames);
  }
}

// The limit is 90000 ms ahead; 30000 ms pass while paused, and after unpausing 90000 ms still
// remain, so the pause moves FinTiempo later by the paused time.
TEST_F(TeclasTest, PauseHoldsTheTimeLimitAndTheMusic) {
  shell.FinTiempo = reloj.monotonicMs() + 90000;
  teclas.KeyDown(kF1, KMOD_NONE);
  EXPECT_TRUE(shell.Pausado);
  EXPECT_TRUE(Sono("PausarMusica()"));
  EXPECT_TRUE(Sono("ReproducirSonido(Pause)"));
  reloj.advanceMs(30000);
  teclas.KeyDown(kF1, KMOD_NONE);
  EXPECT_FALSE(shell.Pausado);
  EXPECT_TRUE(Sono("ReanudarMusica()"));
  EXPECT_EQ(shell.FinTiempo - reloj.monotonicMs(), 90000U);
}

// Escape is taken in two steps: with the line open it only closes it and drops the typed text;
// with it closed it aborts the stage, marks the local ship as finished and aborted, and clears the
// pause.
TEST_F(TeclasTest, EscapeClosesTheChatLineFirstThenAbortsTheStage) {
  teclas.KeyDown(kF5, KMOD_NONE);
  ASSERT_TRUE(chat.caja);
  chat.texto = "hola";
  teclas.KeyPress('\x1b');
  EXPECT_FALSE(chat.caja);
  EXPECT_TRUE(chat.texto.empty());
  EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejFase);
  teclas.KeyDown(kF1, KMOD_NONE);  // paused: leaving must not keep the lobby paused
  teclas.KeyPress('\x1b');
  EXPECT_EQ(shell.EstadoJuego, EstadoJuego::ejPasarChat);
  EXPECT_EQ(Local().EstFinNivel, shell::TEstadoFinNivel::efnAbortado);
  EXPECT_TRUE(Local().HeAcabado);
  EXPECT_FALSE(shell.Pausado);
}

// In the menu escape asks once to close; while updating it does nothing at all; in the lobby it
// asks a question instead of closing.
TEST_F(TeclasTest, EscapeElsewhere) {
  shell.EstadoJuego = EstadoJuego::ejMenu;
  teclas.KeyPress('\x1b');
  EXPECT_EQ(cierresPedidos, 1);
  shell.EstadoJuego = EstadoJuego::ejActualizando;  // an update being applied is never left half done
  teclas.KeyPress('\x1b');
  EXPECT_EQ(cierresPedidos, 1);
  EXPECT_TRUE(preguntas.hechas.empty());
  shell.EstadoJuego = EstadoJuego::ejChat;  // the lobby asks first
  teclas.KeyPress('\x1b');
  EXPECT_EQ(preguntas.hechas.size(), 1U);
}

TEST_F(TeclasTest, ChatKeysShowTheLineTheViewAndTheHelp) {
  teclas.KeyDown(kF5, KMOD_NONE);
  EXPECT_TRUE(chat.caja);
  EXPECT_EQ(chat.lineas, std::vector<std::string>{"CPU: " + textos.Mensaje("m194")});
  teclas.KeyDown(kF5, KMOD_NONE);
  teclas.KeyDown(kF5, KMOD_NONE);  // the explanation comes only the first time
  EXPECT_EQ(chat.lineas.size(), 1U);
  teclas.KeyDown(40, KMOD_NONE);  // down scrolls while the line is open
  EXPECT_EQ(chat.linea, 1);
  teclas.KeyDown(kF5, KMOD_NONE);

  chat.panel = false;
  teclas.KeyDown(kF4, KMOD_NONE);
  EXPECT_TRUE(chat.panel);
  EXPECT_EQ(chat.lineas.back(), "CPU: " + textos.Mensaje("m41"));
  teclas.KeyDown(kF4, KMOD_NONE);
  EXPECT_FALSE(chat.panel);
  EXPECT_EQ(chat.lineas.back(), "CPU: " + textos.Mensaje("m40"));

  teclas.KeyDown(kF2, KMOD_NONE);
  ASSERT_EQ(preguntas.hechas.size(), 1U);
  const std::string& ayuda = preguntas.hechas[0].texto;
  // rfind with start 0 is a starts-with check: 0 means the help opens with this header.
  EXPECT_EQ(ayuda.rfind("KEYS\r\n\r\nf1   PAUSE\r\nf2   HELP\r\n", 0), 0U) << ayuda;
  EXPECT_NE(ayuda.find("   NEXT PLAYER\r\nalt + return   FULL SCREEN"), std::string::npos);
}

// With the Stage option chosen in the lobby, digits then return set the level reached directly and
// leave the typed buffer empty.
TEST_F(TeclasTest, LobbyStageSelectorTakesLevelsAndTypeAhead) {
  shell.EstadoJuego = EstadoJuego::ejChat;
  v.opcionLobby = OpcionLobby::Stage;
  Teclear("999\r");
  EXPECT_EQ(v.NivelMaximo, 999);
  EXPECT_TRUE(v.TrucoTecleado.empty());

  v.NivelMaximo = 2;
  mapas = {Entrada("A", 1), Entrada("B", 1, true), Entrada("C", 5), Entrada("D", 2)};
  mapas[0].Nombre = "Cavernas";
  mapas[1].Nombre = "Cavernas II";  // passed
  mapas[2].Nombre = "Cavernas III";  // above the level reached
  mapas[3].Nombre = "Castillo";
  v.IndiceMapa = -1;
  // "ca" matches Cavernas and Castillo but not Cavernas II (passed) nor Cavernas III (level 5
  // above the reached 2), so the last match, index 3, is chosen.
  Teclear("ca");
  EXPECT_EQ(v.IndiceMapa, 3);  // the last match wins
  // "cav" leaves only Cavernas, index 0, since the passed and the too-high entries are still left
  // out.
  Teclear("v");
  EXPECT_EQ(v.IndiceMapa, 0);
}

// 204 characters go in; the buffer keeps the newest kMaxTrucoTecleado of them, so "tail" is still
// at its end.
TEST_F(TeclasTest, TypedTextIsBounded) {
  shell.EstadoJuego = EstadoJuego::ejMenu;
  Teclear(std::string(200, 'x') + "tail");
  EXPECT_EQ(v.TrucoTecleado.size(), ShellKeys::kMaxTrucoTecleado);
  EXPECT_EQ(v.TrucoTecleado.substr(v.TrucoTecleado.size() - 4), "tail");
}

// A word followed by return is checked once against the digests; "inmortal" makes the ship
// invulnerable and plays CogerArma, and "ochoopciones" raises both option limits to 8.
TEST_F(TeclasTest, CheatsMatchTheirDigestAndWorkOncePerStage) {
  Teclear("inmortal\r");
  EXPECT_TRUE(Ajustes().Invulnerable);
  EXPECT_TRUE(Sono("ReproducirSonido(CogerArma)"));
  Teclear("ochoopciones\r");
  EXPECT_EQ(Ajustes().MaxOptions, 8);
  EXPECT_EQ(Ajustes().MaxOptionsTotal, 8);

  // The full kit sets TrucoCompletoUsado, so the medium kit typed next in the same stage is
  // refused and NumSpeed stays at the 0 just set.
  Teclear("armadototal\r");
  EXPECT_EQ(Local().NumSpeed, 3);
  EXPECT_EQ(Local().NumLaser, 2);
  EXPECT_EQ(Local().TipoDisparo, ship::tdMeteo);
  EXPECT_EQ(Local().NumOption, 8);
  EXPECT_EQ(Local().NumOptions(), 9U);  // the nose option and eight more
  EXPECT_EQ(Local().NumShield, 2);
  EXPECT_EQ(Local().EstadoShield, 5);
  EXPECT_TRUE(v.TrucoCompletoUsado);
  Local().NumSpeed = 0;
  Teclear("armadomedio\r");  // one full power-up per stage
  EXPECT_EQ(Local().NumSpeed, 0);

  // "veloz" takes the stage's one weapon step, so "misil" after it leaves NumMissile at the 4 it
  // already had; return empties the typed buffer each time.
  Teclear("veloz\r");
  EXPECT_EQ(Local().NumSpeed, 1);
  EXPECT_DOUBLE_EQ(Local().Velocidad, 2.0);
  Teclear("misil\r");  // one weapon step per stage
  EXPECT_EQ(Local().NumMissile, 4);
  EXPECT_TRUE(v.TrucoTecleado.empty());

  // A word with no matching digest changes nothing.
  Teclear("nada de esto\r");
  EXPECT_EQ(Local().NumSpeed, 1);
}

// Each word is tried on a freshly reset ship with TrucoArmaUsado cleared, so every case shows only
// its own change and that it used the stage's weapon step.
TEST_F(TeclasTest, EachWeaponStepDoesItsOwnChange) {
  struct Caso {
    const char* palabra;
    std::function<bool(const ship::TJugador&)> hecho;
  };
  const Caso casos[] = {
      {"doble", [](const ship::TJugador& n) { return n.NumNormal == 2 && n.MaxDisparos == 4; }},
      {"laserarriba", [](const ship::TJugador& n) { return n.NumUpLaser == 1 && n.NumDiagonal == 0; }},
      {"diagonal", [](const ship::TJugador& n) { return n.NumDiagonal == 1; }},
      {"onda", [](const ship::TJugador& n) { return n.NumRipple == 1 && n.TipoDisparo == ship::tdRipple; }},
      {"rayo", [](const ship::TJugador& n) { return n.NumLaser == 1 && n.TipoDisparo == ship::tdLaser; }},
      {"opcion", [](const ship::TJugador& n) { return n.NumOption == 1; }},
      {"escudo", [](const ship::TJugador& n) { return n.NumShield == 1 && n.EstadoShield == 10; }},
      {"campo", [](const ship::TJugador& n) { return n.NumShield == 2 && n.EstadoShield == 5; }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.palabra);
    Local().ReiniciarJugador(true, true);
    v.TrucoArmaUsado = false;
    Teclear(std::string(caso.palabra) + "\r");
    EXPECT_TRUE(caso.hecho(Local()));
    EXPECT_TRUE(v.TrucoArmaUsado);
  }
}

// Typing the loaded stage's Identificador gives one laser and one shield; loading the stage again
// clears TrucoCompletoUsado, so it can be used once more.
TEST_F(TeclasTest, TheStageIdentifierGivesTheLevelOnePowerUpUntilTheStageIsLoadedAgain) {
  mapas = {Entrada("DEMO01", 1)};
  CargarFase(juego, &mapas[0]);
  ASSERT_NE(fase.Mapa, nullptr);
  fase.Mapa->Identificador = "DEMO01";
  shell.EstadoJuego = EstadoJuego::ejFase;
  Teclear("DEMO01\r");
  EXPECT_EQ(Local().NumLaser, 1);
  EXPECT_EQ(Local().NumShield, 1);
  CargarFase(juego, &mapas[0]);
  EXPECT_FALSE(v.TrucoCompletoUsado);
}

// The digest table is indexed by the Cheat value; putting the MD5 of "xyzzy" in the Missile slot
// makes that word give one missile on a second ShellKeys.
TEST_F(TeclasTest, InjectedDigestsDecideTheWords) {
  CheatDigests digestos = GameCheatDigests();
  const std::string propio = shell::MD5Texto("xyzzy");
  digestos[static_cast<std::size_t>(Cheat::Missile)] = propio;
  ShellKeys otras{ShellKeys::Piezas{juego, jugadores, config, puntero}, digestos};
  for (const char c : std::string("xyzzy\r")) otras.KeyPress(c);
  EXPECT_EQ(Local().NumMissile, 1);
}

// AvPag moves forward to the next ship with TengoLaFase, skipping c and wrapping to the local
// ship; RePag goes back to b, and the local ship no longer holds the scroll once b is watched.
TEST_F(TeclasTest, WatchingCyclesThroughShipsThatHaveTheStage) {
  mapas = {Entrada("DEMO01", 1)};
  CargarFase(juego, &mapas[0]);
  shell.EstadoJuego = EstadoJuego::ejFase;
  ship::PlayerList& lista = jugadores.World().players;
  ship::TJugador& b = ship::TJugador::Create(jugadores.World(), 2, false, "b");
  ship::TJugador& c = ship::TJugador::Create(jugadores.World(), 3, false, "c");
  for (ship::TJugador* nave : lista.Ships()) nave->TengoLaFase = true;
  c.TengoLaFase = false;
  lista.SetJugadorVisto(&Local());
  teclas.KeyDown(kAvPag, KMOD_NONE);
  EXPECT_EQ(lista.JugadorVisto(), &b);
  teclas.KeyDown(kAvPag, KMOD_NONE);  // c has no stage: back round to the local ship
  EXPECT_EQ(lista.JugadorVisto(), &Local());
  teclas.KeyDown(kRePag, KMOD_NONE);
  EXPECT_EQ(lista.JugadorVisto(), &b);
  EXPECT_FALSE(Local().TengoScroll);
  // No other ship has the stage: the search wraps and stays with the one followed.
  Local().TengoLaFase = false;
  teclas.KeyDown(kAvPag, KMOD_NONE);
  EXPECT_EQ(lista.JugadorVisto(), &b);
}

// Button 5 is configured as pause; its state bit is shifted by 5 + 3. The same state on the next
// call is a hold, not a new press, so the pause stays on, and in play no pointer move is made.
TEST_F(TeclasTest, JoystickButtonsStandInForKeysAndDriveThePointerOutsidePlay) {
  config.JoyPause = 5;
  teclas.Joystick(platform::InputStates{1} << (5 + 3));
  EXPECT_TRUE(shell.Pausado);
  teclas.Joystick(platform::InputStates{1} << (5 + 3));  // held: no new press
  EXPECT_TRUE(shell.Pausado);
  EXPECT_TRUE(puntero.movimientos.empty());

  // In the lobby the stick drives the pointer: button 1 pressed then let go gives a left down and
  // a left up, and right held for two ticks gives one move.
  shell.EstadoJuego = EstadoJuego::ejChat;
  shell.MoveCount = 100;
  teclas.Joystick(0);
  teclas.Joystick(platform::kStateButton1 | platform::kStateRight);
  teclas.Joystick(platform::kStateRight);
  EXPECT_EQ(puntero.botones, (std::vector<std::pair<std::uint8_t, bool>>{{SDL_BUTTON_LEFT, true},
                                                                         {SDL_BUTTON_LEFT, false}}));
  // The first tick moves at speed 0 and records no Move; the second moves at 1.8, recorded as 1.
  EXPECT_EQ(puntero.movimientos, (std::vector<std::pair<int, int>>{{1, 0}}));  // speed 0, then 1.8
}

// Each held tick adds 1.8 until the speed passes 15: after 8 ticks it is 14.4, the ninth gives
// 16.2, and later ticks keep it there; letting go returns 0.
TEST(JoystickPointer, SpeedGrowsToFifteenWhileHeldAndDropsWhenLetGo) {
  double velocidad = 0;
  for (int tick = 0; tick < 20; ++tick) velocidad = AcelerarRaton(velocidad, 100, true);
  EXPECT_NEAR(velocidad, 16.2, 1e-9);  // 9 ticks of 1.8 pass 15, then it grows no more
  EXPECT_EQ(AcelerarRaton(velocidad, 100, false), 0);
}

}  // namespace
}  // namespace vantrix::program::testing
