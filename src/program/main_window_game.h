#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "program/game.h"
#include "shell/frame_ports.h"
#include "shell/online_play.h"
#include "shell/players.h"
#include "shell/web_lobby.h"
#include "ship/ship_world.h"
#include "sound/sound.h"

namespace vantrix::platform {
class Clock;
class ImageList;
class Rng;
class SpriteEngine;
class Window;
}  // namespace vantrix::platform
namespace vantrix::dialogs {
class Dialogos;
}
namespace vantrix::shell {
struct Folders;
class Configuracion;
}  // namespace vantrix::shell

namespace vantrix::program {

class MainWindowInput;
class GameStates;
class OnlineGame;
class ShipPlayers;

// What the main window lends the game states.
struct MainWindowParts {
  shell::ShellState& estado;
  shell::Configuracion& configuracion;
  const language::Texts& textos;
  const platform::Clock& reloj;
  platform::Window& ventana;
  platform::SpriteEngine& sprites;
  platform::ImageList& imagenes;
  const platform::ImageList& previews;
  stage::ListaMapas& mapas;
  stage::TBRMInfoMapa& infoActual;
  dialogs::Dialogos& dialogos;
  MainWindowInput& controles;
  const shell::Folders& carpetas;
  sound::Sound& sonido;
  OnlineGame& online;
  std::function<int(int)> aleatorio;  // 0 .. n-1
  platform::Rng& rng;                 // the same generator
  ship::ShipFolders carpetasNaves;
  std::function<int()> framesPorSegundo;
  MainWindowActions acciones;
};

// The game states with what they talk to: the skin, the loaded stage and its scenery, the chat panel,
// the stage summary, the main window's sound and online engines, the ships, and the null version of
// each engine still to come (web lobby, windows, updates).
class MainWindowGame {
 public:
  explicit MainWindowGame(MainWindowParts piezas);
  ~MainWindowGame();
  MainWindowGame(const MainWindowGame&) = delete;
  MainWindowGame& operator=(const MainWindowGame&) = delete;

  shell::EstadosTick& Estados();
  shell::FaseTick& Fase();
  shell::Players& Jugadores();
  ShipPlayers& Naves();
  ChatJuego& Chat();
  shell::WebLobby& Web();
  void LiberarFase();

  // From start-up straight to the lobby with this installed stage chosen and started, as OFFLINE and
  // then Play would. False when the catalogue has no such stage.
  bool EmpezarEnFase(std::string_view identificador);
  // From start-up straight to creating (`crear`) or joining the online game, as the title menu's
  // entries would; with a stage given, a host chooses and starts it, a client plays it once chosen.
  void ConexionInicial(bool crear);
  // "state=ejChat stages_completed=1 score=1200 lives=2 replay_check=<16 hex digits> stage_end=efnFallado
  // barriers_broken=1 weapons=0/0/1/0/0/0/0/0/0 time_left=85 paused=0 sprites=212 enemy_shots=40
  // summary=efnFallado chosen=CAVERNAS players=2 remote_seen=1 enemies_shared=3:<16 hex digits>
  // summary_rows=ana:1200:efnFallado,bea:0:efnFallado": where a run stands, for scripts (summary is the
  // result the lobby's summary shows, or none; sprites are those alive, enemy shots those made since
  // start-up; chosen the stage chosen now, or none; players the ships in the game now; remote_seen the
  // other players' ships seen playing; enemies_shared the host's creations made or announced here;
  // summary_rows the last summary's rows, or none).
  std::string Informe() const;
  // The local ship's position and score go into the replay check every 100 ticks.
  void AnotarComprobacion(long long tick);

 private:
  class StateHandlers;
  struct Motores;

  std::unique_ptr<Motores> motores_;
  std::unique_ptr<StateHandlers> estadosTick_;
};

}  // namespace vantrix::program
