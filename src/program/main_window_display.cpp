/*
 * Switches the main window between full screen and windowed, saves snapshots, and ends the run
 * when no display mode works. It also lets a dedicated host be minimised and restored. Minimizar
 * and Restaurar are a pair guarded by estado_.Minimizado, so each acts only when the state
 * changes. Minimizar takes the local ship out of the player list into slot 0 and mutes the sound
 * engine. Restaurar puts the ship back under the online team and takes the sound settings again
 * from the configuration file. AlEventoVentana calls Restaurar when the window reports that it was
 * restored while minimised.
 */
#include <SDL.h>

#include <algorithm>

#include "dialogs/dialogs.h"
#include "language/languages.h"
#include "platform/window.h"
#include "program/display_modes.h"
#include "program/main_window.h"
#include "program/main_window_game.h"
#include "program/main_window_input.h"
#include "program/online_game.h"
#include "program/ship_players.h"
#include "program/snapshot.h"
#include "shell/config.h"
#include "shell/log/log.h"
#include "ship/player_list.h"
#include "ship/player_ship.h"

// The main window's display: its modes, snapshots, and minimising a dedicated host.
namespace vantrix::program {

// Toggles from the current state; `arrancando` false marks a switch made while running.
void TF_Principal::CambiarModoPantalla() { ModoPantallaCompleta(!pantalla_->PantallaCompleta(), false); }

void TF_Principal::ModoPantallaCompleta(bool pantallaCompleta, bool arrancando) {
  // DisplayModes reports false when neither mode could be set; the run then ends through
  // TerminarSinPantalla.
  if (!pantalla_->ModoPantallaCompleta(pantallaCompleta, arrancando)) TerminarSinPantalla();
}

// Neither mode works: what a sudden end would lose is kept, and the player is told why it ends.
void TF_Principal::TerminarSinPantalla() {
  // Order: log, save the configuration, leave an online game, tell the player, then ask the loop
  // to close, so nothing is lost and the reason is shown before the window goes.
  shell::AnyadirLog("ERROR al iniciar la pantalla : el programa se cierra", true);
  GrabarConfiguracion();
  try {
    // A failure to close the game is only logged, so the message box and the closing still happen.
    if (OnlineEngine_->Estoy_Conectado()) OnlineEngine_->CerrarPartida();
  } catch (const std::exception& e) {
    shell::LogError(e, "ERROR al cerrar la partida");
  }
  const std::string texto = "Vantrix Online cannot use the display: " + std::string(SDL_GetError());
  // SDL returns nonzero when the box cannot be shown; with no parent window the box stands alone.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, titulo_.c_str(), texto.c_str(), nullptr) != 0) {
    shell::AnyadirLog("ERROR al mostrar el mensaje : " + std::string(SDL_GetError()), true);
  }
  falloPantalla_ = true;
  // The exit is marked as confirmed before the loop is asked to close.
  SalirConfirmado_ = true;
  bucle_.requestClose();
}

void TF_Principal::CapturarPantalla() {
  // The wait text is shown only around the save and is removed whatever its result.
  dialogos_->MostrarMensajeEspera(Texto("m55"));
  std::string error;
  const bool bien =
      program::GuardarCaptura(ventana_->canvas(), carpetas_.CarpetaDatos / "Snapshots", error).has_value();
  dialogos_->QuitarMensajeEspera();
  if (bien) return;
  shell::AnyadirLog("ERROR al grabar la captura : " + error, true);
  juego_->Chat().Insertar("CPU", "ERROR");
}

void TF_Principal::Minimizar() {
  if (estado_.Minimizado) return;
  // The host stops playing: its ship leaves the game as a player who left and waits in slot 0, out of
  // the list, until the window comes back.
  ship::TJugador& local = juego_->Naves().Local();
  ship::PlayerList& lista = juego_->Naves().World().players;
  // A ship with no online index (0 or below), or one the online game did not take out, is removed
  // from the list directly; otherwise the online removal is left to take it out.
  if (local.Indice <= 0 || !OnlineEngine_->QuitarJugador(local.Indice, '1', true)) lista.Remove(local);
  // Slot 0 and team 0 park the ship outside every team until Restaurar.
  lista.Reslot(local, 0);
  local.IDEquipo = 0;
  lista.SetJugadorVisto(nullptr);
  // The held inputs are cleared in both the input component and the shell state, so no key stays
  // pressed while minimised.
  DXInput_->FijarEstados(0);
  estado_.EstadoAnterior = 0;
  estado_.Minimizado = true;
  SonidoEngine_->DetenerMusica(250);
  SonidoEngine_->PararCanal(-1);
  // Only the engine is muted; the configuration values stay as they were, and Restaurar reads them
  // back.
  SonidoEngine_->FijarMusicaOn(false);
  SonidoEngine_->FijarSonidosOn(false);
  TituloJugadores(0);
  ventana_->minimize();
}

void TF_Principal::TituloJugadores(int llegando) {
  if (!estado_.Minimizado) return;
  const auto enLista = static_cast<int>(juego_->Naves().World().players.Size());
  // With 3 ships in the list and a team of 2 arriving, the title says "5 players".
  ventana_->setTitle(TituloMinimizado(std::to_string(enLista + llegando) + " players"));
}

void TF_Principal::Restaurar() {
  if (!estado_.Minimizado) return;
  // Back in the game under this machine's own team, with its pictures put on again.
  ship::TJugador& local = juego_->Naves().Local();
  ship::PlayerList& lista = juego_->Naves().World().players;
  // The team comes from the online engine, and the ship returns to the slot with that number.
  const int propio = OnlineEngine_->IDEquipoPropio();
  local.IDEquipo = propio;
  lista.Reslot(local, propio);
  local.NavePuesta = "??";
  local.PaisPuesto = "xx";
  local.ActualizarValoresJugador(true);
  local.Estado = shell::EstadoJuego::ejChat;
  local.EstFinNivel = shell::TEstadoFinNivel::efnNada;
  // Added back to the list and made the seen player; the list is sent to the others only while
  // connected.
  lista.Add(local);
  lista.SetJugadorVisto(&local);
  if (OnlineEngine_->Estoy_Conectado()) OnlineEngine_->EnviarListaJugadores();
  juego_->Web().RefrescarPublicacion();
  estado_.Minimizado = false;
  shell::Config& valores = FicheroConfiguracion_->Valores();
  // Read again from the file, defaulting to on, since Minimizar turned the engine's sound off
  // without saving.
  valores.MusicaOn = FicheroConfiguracion_->Fichero().readBool("Volumen", "MusicaOn", true);
  valores.SonidosOn = FicheroConfiguracion_->Fichero().readBool("Volumen", "SonidosOn", true);
  SonidoEngine_->FijarMusicaOn(valores.MusicaOn);
  SonidoEngine_->FijarSonidosOn(valores.SonidosOn);
  ventana_->setTitle(titulo_);
  ventana_->restore();
  ventana_->raise();
  juego_->Chat().PasarLineaUltima();
}

std::string TF_Principal::TituloVentana() const { return ventana_->title(); }

ShipPlayers& TF_Principal::Naves() { return juego_->Naves(); }

void TF_Principal::AlEventoVentana(const SDL_WindowEvent& evento) {
  // Resizes that arrive before the first show are ignored.
  if (evento.event == SDL_WINDOWEVENT_SIZE_CHANGED && !SinMostrar_) pantalla_->FormResize();
  if (evento.event == SDL_WINDOWEVENT_RESTORED && estado_.Minimizado) Restaurar();
}

}  // namespace vantrix::program
