#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "program/game_ports.h"
#include "program/updates.h"
#include "program/windows.h"
#include "shell/online_play.h"
#include "shell/players.h"
#include "shell/web_lobby.h"
#include "sound/sound.h"
#include "shell/shell_state.h"
#include "shell/skin_records.h"
#include "stage/stage_catalogue.h"

namespace vantrix::platform {
class Clock;
class ImageList;
class SpriteEngine;
}  // namespace vantrix::platform
namespace vantrix::language {
class Texts;
}
namespace vantrix::shell {
struct Config;
}
namespace vantrix::stage {
class TBRMMapa;
struct ParametrosMapa;
}  // namespace vantrix::stage

namespace vantrix::program {

// The lobby's four buttons; left and right go Chat, Play, Exit, Stage.
enum class OpcionLobby : std::uint8_t { Stage, Chat, Play, Exit };

// The main window's game variables the states share.
struct GameVariables {
  std::string MapaElegido;  // the identifier of the stage chosen in the lobby; empty for none
  int IndiceMapa = -1;      // the selector's entry of ListaMapas; -1 none
  int NivelMaximo = 1;
  bool EmpezarFase = false;
  shell::TColor ColorFondo = 0;
  bool AceptarMenu = false;
  double PosChat = 0;  // the chat display's frame: 0 open, frames - 1 closed
  bool VerChatResumen = false;
  OpcionLobby opcionLobby = OpcionLobby::Stage;
  double PosNombreLCD = 0;
  double PosDescripcionLCD = 100;
  shell::TEstadoFinNivel EstadoFinNivel = shell::TEstadoFinNivel::efnNada;
  bool PistaJugar = false;  // the lobby's two hint flags
  bool PistaFase = false;
  int FasesCompletadas = 0;  // in this run, for scripts that check a run
  std::string TrucoTecleado;        // typed since the last Enter in play, for the cheats and type-ahead
  bool TrucoCompletoUsado = false;  // a full power-up cheat was used in this stage
  bool TrucoArmaUsado = false;      // a single-weapon cheat was used in this stage
};

// The loaded stage and how stages are made.
struct FaseActual {
  using Fabrica = std::function<std::unique_ptr<stage::TBRMMapa>(const stage::ParametrosMapa&)>;
  std::unique_ptr<stage::TBRMMapa> Mapa;
  std::filesystem::path carpetaMapas;     // CarpetaDatos/Mapas
  std::filesystem::path carpetaPrograma;  // the built-in enemy pictures and settings
  Fabrica fabrica;                        // empty: the real stage constructor
};

// What the main window does for the states.
struct MainWindowActions {
  std::function<void()> aplicarModoPantalla;
  std::function<void(int intervaloMs)> fijarIntervalo;
  std::function<void()> releerTrucos;       // MaxOptions and MaxOptionsTotal again from the file
  std::function<void()> pedirCierre;        // the close with its question
  std::function<void()> cerrarSinPregunta;  // leaving already decided
  std::function<void()> grabarConfiguracion;
  // The shell keys' display actions: Alt+Enter's switch between full screen and the window, and the
  // snapshot key's JPEG of the screen.
  std::function<void()> alternarPantallaCompleta;
  std::function<void()> capturarPantalla;
  // A dedicated host leaves the lobby but keeps hosting, its window minimised.
  std::function<void()> minimizar;
  // While minimised, the title counts the ships in the game plus `llegando` (a team arriving).
  std::function<void(int llegando)> contarJugadores;
  // Creates (`crear`) or joins the online game; `alTerminar(conectado)` runs once it is known.
  std::function<bool(bool crear, std::function<void(bool conectado)> alTerminar)> conectarPartida;
};

// Everything a state handler reaches, borrowed from the main window.
struct Game {
  shell::ShellState& shell;
  GameVariables& v;
  shell::TSkin& skin;
  const shell::Config& config;
  const language::Texts& textos;
  const platform::Clock& reloj;  // the game clock (FinTiempo is in its milliseconds)
  platform::SpriteEngine& sprites;
  const platform::ImageList& imagenes;
  const platform::ImageList& previews;
  stage::ListaMapas& mapas;
  stage::TBRMInfoMapa& infoActual;
  FaseActual& fase;
  PantallaJuego& pantalla;
  EntradaJuego& entrada;
  PreguntasJuego& preguntas;
  sound::Sound& sonido;
  shell::Players& jugadores;
  shell::OnlinePlay& online;
  shell::WebLobby& web;
  EscenarioJuego& escenario;
  ChatJuego& chat;
  Summary& resumen;
  Windows& ventanas;
  Updates& actualizaciones;
  MainWindowActions acciones;

  // Set now and not in the previous tick.
  bool Pulsado(std::uint64_t estado) const;
  std::string Mensaje(std::string_view clave) const;
  std::string Boton(int numero) const;
  // A notice: the text with the single button b1.
  void Aviso(std::string texto);
  // Offline, hosting, or the master of an online game: this machine picks the stages.
  bool EligeFases() const;
  // The catalogue entry the lobby shows: the selector's, or InfoMapaActual.
  const stage::TBRMInfoMapa& EntradaMostrada() const;
  int FramesDisplayChat() const;
};

}  // namespace vantrix::program
