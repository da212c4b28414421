/*
 * Builds every engine the game's states talk to, wires them together, and runs the states with the
 * extra steps of a run started from the command line. MainWindowGame owns a Motores, whose members
 * are built in declaration order and hold references to one another. It also owns a StateHandlers
 * that wraps GameStates. The wrapper steers the menu towards create, join or offline play and,
 * once the lobby is reached, loads and starts the stage given with --stage. Informe and
 * AnotarComprobacion read the local ship and the engines for the end-of-run report and the replay
 * check.
 */
#include "program/main_window_game.h"

#include "dialogs/dialogs.h"
#include "enemies/enemy_engine.h"
#include "language/texts.h"
#include "platform/image_list.h"
#include "platform/sprite_engine.h"
#include "platform/window.h"
#include "program/main_window_adapters.h"
#include "program/main_window_input.h"
#include "program/stage_scenery_adapter.h"
#include "program/game_states.h"
#include "program/current_stage.h"
#include "program/title_menu.h"
#include "program/chat_panel.h"
#include "program/null_updates.h"
#include "program/online_game.h"
#include "program/null_windows.h"
#include "program/ship_players.h"
#include "program/shell_keys.h"
#include "program/window_pointer.h"
#include "program/stage_summary.h"
#include "shell/null_web_lobby.h"
#include "shell/config.h"
#include "shell/log/log.h"
#include "shell/folders.h"
#include "shell/skin_load.h"
#include "shell/replay.h"
#include "ship/player_ship.h"
#include "ship/power_bar.h"
#include "stage/background_layer.h"
#include "stage/stage.h"

namespace vantrix::program {

namespace {

using shell::EstadoJuego;

shell::TSkin LeerSkinElegida(const MainWindowParts& p) {
  // A user installation uses SkinD, any other Skin.
  const shell::Config& config = p.configuracion.Valores();
  const std::string& nombre = p.configuracion.InstalacionUsuario() ? config.SkinD : config.Skin;
  const shell::DestinoSkin destino{p.carpetas.CarpetaPrograma, p.carpetas.CarpetaDatos, p.imagenes, p.sonido,
                                   [&dialogos = p.dialogos, &textos = p.textos](const std::string& fichero) {
                                     dialogos.MostrarMensajePregunta(textos.Mensaje("m101") + fichero, "",
                                                                     textos.Boton(1), "");
                                   }};
  return shell::CargarSkin(nombre, destino);
}

// The levels of the power-up bar's nine cells, "0/0/1/0/0/0/0/0/0" for a new ship.
std::string NivelesArmas(const ship::TJugador& nave) {
  // Cells 1 to kBarCells, with a slash before every cell but the first.
  std::string niveles;
  for (int celda = 1; celda <= ship::kBarCells; ++celda) {
    if (celda > 1) niveles += '/';
    niveles += std::to_string(ship::CellLevel(nave, celda));
  }
  return niveles;
}

// The summary's rows as "name:points:result" joined by ",", or "none".
std::string FilasResumen(const StageSummary& resumen) {
  std::string filas;
  for (const TCadenaFin& fila : resumen.Filas()) {
    // Rows with a player index of 0 or below are skipped; if every row is skipped the result is
    // "none". A kept row reads like "P1:1200:" followed by its result name.
    if (fila.IndiceJugador <= 0) continue;
    filas += (filas.empty() ? "" : ",") + fila.Jugador + ":" + std::to_string(fila.Puntos) + ":" +
             shell::NombreFinNivel(fila.EstadoFin);
  }
  return filas.empty() ? "none" : filas;
}

}  // namespace

// Everything the states talk to, in the order it is made.
struct MainWindowGame::Motores {
  // Members are built in declaration order, not the order of this list. `v` and `fase` come first
  // so the engines can hold references to them, and the lambdas capturing `this` reach `pantalla`
  // only when they are called, after construction.
  explicit Motores(MainWindowParts& p)
      : pantalla(p.ventana, p.carpetas.CarpetaPrograma / "Fonts"),
        entrada(p.controles, p.estado),
        preguntas(p.dialogos),
        jugadores(ShipPlayers::Piezas{p.sprites, p.imagenes, p.ventana.canvas(), p.sonido, p.estado, p.rng,
                                      p.configuracion.Valores(), fase, p.carpetasNaves,
                                      [&controles = p.controles] { return controles.Estados(); },
                                      [&textos = p.textos](std::string_view clave) { return textos.Mensaje(clave); },
                                      [this] { return pantalla.Desplazamiento(); }, p.framesPorSegundo,
                                      &p.online}),
        enemigos(jugadores.World(), p.online, p.aleatorio),
        chat(ChatPanel::Piezas{p.sprites, p.ventana.canvas(), pantalla.Texto(), p.imagenes,
                               p.textos, skin, jugadores, p.sonido, preguntas,
                               p.estado, p.configuracion.Valores().AlfabetoPeques,
                               [this] { return pantalla.Desplazamiento(); },
                               [&online = p.online](int indice, std::string_view texto) {
                                 online.EnviarChat(indice, texto);
                               },
                               [&online = p.online] { return !online.Estoy_Conectado() || online.Soy_Servidor(); }}),
        skin(LeerSkinElegida(p)),
        escenario(p.sprites, p.imagenes, p.estado, fase, p.sonido, enemigos, jugadores, v, p.aleatorio,
                  jugadores.Stage()),
        resumen(StageSummary::Piezas{jugadores, p.estado, v, chat, p.sonido, pantalla, p.imagenes, skin, p.textos}),
        juego{p.estado,   v,         skin,       p.configuracion.Valores(),
              p.textos,   p.reloj,   p.sprites,  p.imagenes,
              p.previews, p.mapas,   p.infoActual, fase,
              pantalla,   entrada,   preguntas,  p.sonido,
              jugadores,  p.online,  web,        escenario,
              chat,       resumen,   ventanas,   actualizaciones,
              p.acciones},
        estados(juego),
        area(juego),
        puntero(p.ventana.sdlWindow()),
        teclas(ShellKeys::Piezas{juego, jugadores, p.configuracion.Valores(), puntero}),
        online(p.online) {
    // Links the online game, owned outside, to these parts; the destructor unlinks it.
    online.Enlazar(OnlineGameParts{juego, jugadores, enemigos, p.configuracion});
    // Each batch of shell keys goes first to the chat, then to the shell key handler.
    p.controles.AlTeclasShell([this](const std::vector<platform::KeyDown>& pulsadas, std::string_view texto,
                                     platform::InputStates joystick) {
      chat.FijarTeclas(pulsadas, std::string(texto));
      teclas.Update(pulsadas, texto, joystick);
    });
    fase.carpetaMapas = p.carpetas.CarpetaDatos / "Mapas";
    fase.carpetaPrograma = p.carpetas.CarpetaPrograma;
    // The stage's parameters are copied so each new map gets background layers made by this sprite
    // engine.
    fase.fabrica = [&sprites = p.sprites](const stage::ParametrosMapa& parametros) {
      stage::ParametrosMapa conCapas = parametros;
      conCapas.crearCapasFondo = stage::CreadorCapasFondo(sprites);
      return std::make_unique<stage::TBRMMapa>(conCapas);
    };
  }

  // The destructor body runs before any member is destroyed, so the online game is unlinked while
  // every part still exists.
  ~Motores() { online.Desenlazar(); }
  Motores(const Motores&) = delete;
  Motores& operator=(const Motores&) = delete;

  GameVariables v;
  FaseActual fase;
  PantallaVentana pantalla;
  EntradaControles entrada;
  PreguntasDialogos preguntas;
  ShipPlayers jugadores;
  enemies::EnemyEngine enemigos;
  shell::NullWebLobby web;
  NullWindows ventanas;
  NullUpdates actualizaciones;
  ChatPanel chat;
  shell::TSkin skin;
  StageSceneryAdapter escenario;
  StageSummary resumen;
  Game juego;
  GameStates estados;
  StageArea area;
  WindowPointer puntero;
  ShellKeys teclas;
  // The main window's online game, used by reference.
  OnlineGame& online;
  std::optional<std::string> faseInicial;  // --stage, until it has started
  std::optional<bool> conexionInicial;     // --create (true) or --join (false), until asked
  // Collects the per-tick values whose digest Informe reports as replay_check.
  shell::ComprobacionReplay comprobacion;
};

// The states, with the steps of a run that starts a stage from the command line.
class MainWindowGame::StateHandlers final : public shell::EstadosTick {
 public:
  explicit StateHandlers(Motores& m) : m_(m) {}
  shell::FinEstado Ejecutar(EstadoJuego estado) override {
    // The state runs first; `alMenu` is true only on the pass from ejPasarMenu into the menu. A
    // pending --create or --join is used once (std::exchange clears it), true choosing MenuCrear.
    // Only when no connection was pending does the stage start advance on this tick.
    const shell::FinEstado fin = m_.estados.Ejecutar(estado);
    const bool alMenu = estado == EstadoJuego::ejPasarMenu && m_.juego.shell.EstadoJuego == EstadoJuego::ejMenu;
    if (alMenu && m_.conexionInicial) {
      m_.estados.Menu().Actuar(*std::exchange(m_.conexionInicial, std::nullopt) ? MenuCrear : MenuUnirse);
    } else if (m_.faseInicial) {
      SeguirFaseInicial(estado, alMenu);
    }
    return fin;
  }

 private:
  // At the menu an unconnected run picks offline play. A connected client whose host chooses the
  // stages waits for the host's stage. Otherwise the stage is loaded only on the pass from
  // ejPasarChat into ejChat.
  void SeguirFaseInicial(EstadoJuego ejecutado, bool alMenu) {
    Game& j = m_.juego;
    if (alMenu) {
      if (!j.online.Estoy_Conectado()) m_.estados.Menu().Actuar(MenuOffline);
      return;
    }
    if (j.online.Estoy_Conectado() && !j.EligeFases()) return JugarFaseElegida();
    if (ejecutado != EstadoJuego::ejPasarChat || j.shell.EstadoJuego != EstadoJuego::ejChat) return;
    // The identifier is looked up again in the catalogue, and the result is passed to CargarFase
    // whether or not it was found.
    CargarFase(j, stage::BuscarMapa(j.mapas, *m_.faseInicial));
    // Connected players send the stage to the others before the pending stage is cleared.
    if (j.online.Estoy_Conectado()) j.online.EnviarFase(*m_.faseInicial);
    // Cleared even when the load fails, so the stage is tried only once.
    m_.faseInicial.reset();
    if (!j.fase.Mapa) return;  // the load error is on screen; the lobby stays
    j.v.opcionLobby = OpcionLobby::Play;
    m_.estados.LobbyState().Empezar();
  }

  // A client plays the stage once its host has chosen and started it.
  void JugarFaseElegida() {
    Game& j = m_.juego;
    // All four must hold: in the lobby chat, the host chose this stage, it is loaded, and the game
    // has started. An open modal dialog delays the start to a later tick.
    const bool lista = j.shell.EstadoJuego == EstadoJuego::ejChat && j.v.MapaElegido == *m_.faseInicial &&
                       j.fase.Mapa && j.shell.PartidaIniciada;
    if (!lista || j.preguntas.HayVentanaModal()) return;
    m_.faseInicial.reset();
    j.v.opcionLobby = OpcionLobby::Play;
    m_.estados.LobbyState().Empezar();
  }

  Motores& m_;
};

// StateHandlers is made after Motores because it keeps a reference to it.
MainWindowGame::MainWindowGame(MainWindowParts piezas) : motores_(std::make_unique<Motores>(piezas)) {
  estadosTick_ = std::make_unique<StateHandlers>(*motores_);
}

MainWindowGame::~MainWindowGame() = default;

shell::EstadosTick& MainWindowGame::Estados() { return *estadosTick_; }
shell::FaseTick& MainWindowGame::Fase() { return motores_->area; }
shell::Players& MainWindowGame::Jugadores() { return motores_->jugadores; }
ShipPlayers& MainWindowGame::Naves() { return motores_->jugadores; }
shell::WebLobby& MainWindowGame::Web() { return motores_->web; }
ChatJuego& MainWindowGame::Chat() { return motores_->chat; }

void MainWindowGame::LiberarFase() { program::LiberarFase(motores_->juego); }

bool MainWindowGame::EmpezarEnFase(std::string_view identificador) {
  const stage::TBRMInfoMapa* entrada = stage::BuscarMapa(motores_->juego.mapas, identificador);
  // Unknown identifiers leave the run unchanged and report false.
  if (entrada == nullptr) return false;
  // The catalogue's own identifier is stored, not the argument.
  motores_->faseInicial = entrada->Identificador;
  return true;
}

void MainWindowGame::ConexionInicial(bool crear) { motores_->conexionInicial = crear; }

std::string MainWindowGame::Informe() const {
  const Game& j = motores_->juego;
  const ship::TJugador& local = motores_->jugadores.Local();
  // Begins with the fields listed in the window's report comment, then adds weapons, time, pause,
  // sprite and shot counts, the summary, the chosen stage, the player count and the online
  // counters. summary is "none" unless the chat summary is shown, and chosen is "none" when no
  // stage is chosen.
  return std::string("state=") + NombreEstado(j.shell.EstadoJuego) +
         " stages_completed=" + std::to_string(j.v.FasesCompletadas) + " score=" + std::to_string(local.Puntos) +
         " lives=" + std::to_string(local.Vidas) + " replay_check=" + motores_->comprobacion.Texto() +
         " stage_end=" + shell::NombreFinNivel(local.EstFinNivel) +
         " barriers_broken=" + std::to_string(motores_->escenario.BarrerasRotas()) +
         " weapons=" + NivelesArmas(local) + " time_left=" + std::to_string(j.shell.TiempoRestante) +
         " paused=" + (j.shell.Pausado ? "1" : "0") + " sprites=" + std::to_string(j.sprites.count()) +
         " enemy_shots=" + std::to_string(motores_->enemigos.World().shotsFired) +
         " summary=" + (j.v.VerChatResumen ? shell::NombreFinNivel(j.v.EstadoFinNivel) : "none") +
         " chosen=" + (j.v.MapaElegido.empty() ? std::string("none") : j.v.MapaElegido) +
         " players=" + std::to_string(motores_->jugadores.World().players.Size()) +
         " remote_seen=" + std::to_string(motores_->online.NavesRemotasVistas()) +
         " enemies_shared=" + motores_->online.EnemigosCompartidos() +
         " summary_rows=" + FilasResumen(motores_->resumen);
}

void MainWindowGame::AnotarComprobacion(long long tick) {
  const ship::TJugador& local = motores_->jugadores.Local();
  // Notes the tick with the local ship's position and score, the values the replay check is built
  // from.
  motores_->comprobacion.Anotar(tick, local.x, local.y, local.Puntos);
}

}  // namespace vantrix::program
