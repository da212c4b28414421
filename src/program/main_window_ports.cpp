// The main window's own ports: the tick's queued work and world offset, and the closing steps.
#include "dialogs/dialogs.h"
#include "dialogs/screen_cursor.h"
#include "language/languages.h"
#include "platform/dialog_layer.h"
#include "platform/paths.h"
#include "platform/sprite_engine.h"
#include "platform/window.h"
#include "program/display_modes.h"
#include "program/main_window.h"
#include "program/online_game.h"
#include "program/main_window_game.h"
#include "program/main_window_input.h"
#include "shell/config.h"
#include "shell/log/log.h"

namespace vantrix::program {

shell::PuertosTick TF_Principal::PuertosDelTick() {
  MainWindowGame& juego = *juego_;
  return shell::PuertosTick{*SonidoEngine_, *OnlineEngine_,  juego.Web(), *DXInput_, juego.Jugadores(),
                            juego.Fase(),   juego.Estados(), *this,       *this};
}

void TF_Principal::EjecutarPendientes() { cola_.drain(); }

double TF_Principal::X() const { return DXSpriteEngine_->x(); }
double TF_Principal::Y() const { return DXSpriteEngine_->y(); }
// The tick's move of the world is scroll: the ship, its shots and options ride it.
void TF_Principal::Fijar(double x, double y) { DXSpriteEngine_->scroll(X() - x, Y() - y); }

void TF_Principal::DetenerTemporizador() { DXTimer_.setEnabled(false); }

void TF_Principal::ProcesarMensajes() { bucle_.pumpEvents(); }

void TF_Principal::GrabarConfiguracion() {
  FicheroConfiguracion_->Valores().Idioma = lenguajes_->NombreActual();
  if (pantalla_) {
    FicheroConfiguracion_->Valores().PantallaCompleta = pantalla_->PantallaCompleta();
    FicheroConfiguracion_->Valores().PantallaMaximizada = pantalla_->Maximizada();
  }
  shell::GrabarConfiguracion(*FicheroConfiguracion_);
}

void TF_Principal::LiberarListasNombres() {
  ListaPaises_.clear();
  lenguajes_.reset();
  ListaNaves_.clear();
}

void TF_Principal::LiberarFase() { juego_->LiberarFase(); }

void TF_Principal::LiberarMapas() {
  ListaMapas_.clear();
  InfoMapaActual_ = stage::TBRMInfoMapa{};
}

void TF_Principal::RetirarJugadorLocal() { DXSpriteEngine_->sweepDead(); }

void TF_Principal::LiberarConfiguracionYSuperficie() {
  // The sprites go while the game still stands: enemies leave their engine's table as they are freed.
  DXSpriteEngine_->clear();
  juego_.reset();  // it draws on the surface and holds the settings
  FicheroConfiguracion_.reset();
  dialogos_.reset();  // the dialogs draw on the surface
  capa_.reset();
  DXImageList_.clear();
  DXImageListPreviews_.clear();
  ventana_.reset();
}

void TF_Principal::LiberarMotores() {
  OnlineEngine_.reset();
  SonidoEngine_.reset();
}

}  // namespace vantrix::program
