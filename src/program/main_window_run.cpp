#include <SDL.h>

#include <algorithm>

#include "dialogs/dialogs.h"
#include "language/languages.h"
#include "platform/dialog_layer.h"
#include "platform/sprite_engine.h"
#include "platform/window.h"
#include "program/display_modes.h"
#include "program/main_window_input.h"
#include "program/main_window.h"
#include "program/online_game.h"
#include "program/main_window_game.h"
#include "shell/log/log.h"

// Running the main window: first show, the loop with its ticks and events, the close question, and
// drawing each frame with the dialogs over it.
namespace vantrix::program {

void TF_Principal::Ejecutar() {
  FormShow();
  while (Paso()) {
  }
}

bool TF_Principal::Paso() {
  try {
    if (!bucle_.runOnce()) return false;
  } catch (const std::exception& e) {
    // Only queued work runs outside a tick's guards; a failing task must not end the game.
    shell::LogErrorBucle(e, "[BUCLE] ERROR in TareasPendientes");
  } catch (...) {
    shell::LogErrorBucleDesconocido("[BUCLE] ERROR in TareasPendientes");
  }
  dialogos_->EntregarRespuestas();
  // While the timer is off nobody else draws: keep the last frame and the dialogs on screen.
  if (!DXTimer_.enabled()) Presentar();
  return true;
}

void TF_Principal::FormShow() {
  if (!SinMostrar_) return;
  ventana_->show();
  DXSpriteEngine_->setPosition(0, 0);
  SDL_RaiseWindow(ventana_->sdlWindow());
  SinMostrar_ = false;
  pantalla_->FormResize();
}

void TF_Principal::Tick(std::uint32_t transcurridoMs) {
  if (opciones_.fixedStepMs) {
    relojFijo_.advanceMs(transcurridoMs);
    RitmoOnline(transcurridoMs);
  }
  frame_->DXTimerTimer(static_cast<int>(transcurridoMs), static_cast<int>(DXTimer_.interval()));
  if (!estado_.Minimizado) Presentar();  // a minimised host draws nothing
  juego_->AnotarComprobacion(ticks_);
  ++ticks_;
  if (opciones_.frames && ticks_ >= *opciones_.frames) {
    SalirConfirmado_ = true;  // a counted run ends without the question
    bucle_.requestClose();
    // What the run played, for the scripts and tests that check a headless run by its log.
    shell::AnyadirLog("[SOUND] Started in this run: " + SonidoEngine_->Started().Summary());
  }
}

// Fixed-step ticks run back to back, but the network keeps real time: online, a run's game time goes at
// most kAceleracionOnline times faster than real time, so that machines on one computer stay together
// and a replay's ticks fall at the same moments of the game for all of them.
void TF_Principal::RitmoOnline(std::uint32_t pasoMs) {
  const std::uint64_t ahora = relojSistema_.monotonicMs();
  if (!OnlineEngine_->Estoy_Conectado()) {
    ultimoTickReal_ = ahora;
    return;
  }
  const std::uint64_t minimo = pasoMs / kAceleracionOnline;
  const std::uint64_t pasado = ahora - std::min(ultimoTickReal_, ahora);
  if (pasado < minimo) SDL_Delay(static_cast<Uint32>(minimo - pasado));
  ultimoTickReal_ = relojSistema_.monotonicMs();
}

void TF_Principal::AlEvento(const SDL_Event& evento) {
  if (cierre_.Cerrando()) return;  // the windows are going away: nothing reacts any more
  if (evento.type == SDL_WINDOWEVENT) AlEventoVentana(evento.window);
  const bool paraDialogos = dialogos_->ProcesarEvento(evento);
  DXInput_->Evento(evento, paraDialogos);
  if (paraDialogos) return;
  const bool cerrarVentana = evento.type == SDL_WINDOWEVENT && evento.window.event == SDL_WINDOWEVENT_CLOSE;
  if (evento.type == SDL_QUIT || cerrarVentana) FormCloseQuery();
  // The dialogs are drawn inside the main window, so on activation they are already in front.
}

void TF_Principal::FormCloseQuery() {
  if (cierre_.Cerrando() || preguntandoSalida_) return;
  if (SalirConfirmado_) {
    bucle_.requestClose();
    return;
  }
  const language::Texts& textos = lenguajes_->Textos();
  preguntandoSalida_ = true;
  try {
    dialogos_->MostrarMensajePregunta(
        textos.Mensaje("m24"), textos.Boton(3), textos.Boton(4), "", [this](int boton) {
          preguntandoSalida_ = false;
          SalirConfirmado_ = boton == 1;
          if (SalirConfirmado_) bucle_.requestClose();  // after the current pass, never inside a tick
        });
  } catch (const std::exception& e) {
    shell::LogError(e, "ERROR mostrando mensaje pregunta");
    preguntandoSalida_ = false;
    SalirConfirmado_ = true;
    bucle_.requestClose();
  }
}

void TF_Principal::Presentar() { ventana_->flip(); }

bool TF_Principal::GuardarCaptura(const std::filesystem::path& fichero, std::string& error) const {
  if (!ventana_) {
    error = "no window";
    return false;
  }
  return ventana_->canvas().savePng(fichero, error);
}

void TF_Principal::FormClose() {
  if (!frame_) return;  // start-up never reached the loop: nothing to save or free in order
  if (cierre_.Cerrando()) return;  // closed already: the engines it hands over are gone
  if (cierre_.FormClose(*this, *OnlineEngine_, *SonidoEngine_)) shell::AnyadirLog("Cierre del programa", true);
}

}  // namespace vantrix::program
