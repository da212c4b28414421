#include "program/main_window_ports.h"

#include "dialogs/dialogs.h"
#include "dialogs/screen_cursor.h"
#include "language/languages.h"
#include "platform/dialog_layer.h"
#include "platform/paths.h"
#include "platform/sprite_engine.h"
#include "platform/window.h"
#include "program/main_window_input.h"
#include "program/main_window_game.h"
#include "program/main_window.h"
#include "shell/config.h"
#include "shell/log/log.h"

namespace vantrix::program {

shell::PuertosTick MainWindowPorts::tick() {
  MainWindowGame& juego = *principal_.juego_;
  return shell::PuertosTick{*principal_.SonidoEngine_, *principal_.OnlineEngine_, juego.web(),
                            *principal_.DXInput_,    juego.jugadores(),          juego.fase(),
                            juego.estados(),         *this,                      *this};
}

void MainWindowPorts::EjecutarPendientes() { principal_.cola_.drain(); }

double MainWindowPorts::X() const { return principal_.DXSpriteEngine_->x(); }
double MainWindowPorts::Y() const { return principal_.DXSpriteEngine_->y(); }
void MainWindowPorts::Fijar(double x, double y) { principal_.DXSpriteEngine_->setPosition(x, y); }

void MainWindowPorts::DetenerTemporizador() { principal_.DXTimer_.setEnabled(false); }

void MainWindowPorts::ProcesarMensajes() { principal_.bucle_.pumpEvents(); }

void MainWindowPorts::GrabarConfiguracion() {
  principal_.FicheroConfiguracion_->valores().Idioma = principal_.lenguajes_->nombreActual();
  shell::GrabarConfiguracion(*principal_.FicheroConfiguracion_);
}

void MainWindowPorts::LiberarListasNombres() {
  principal_.ListaPaises_.clear();
  principal_.lenguajes_.reset();
  principal_.ListaNaves_.clear();
}

void MainWindowPorts::LiberarFase() { principal_.juego_->LiberarFase(); }

void MainWindowPorts::LiberarMapas() {
  principal_.ListaMapas_.clear();
  principal_.InfoMapaActual_ = stage::TBRMInfoMapa{};
}

void MainWindowPorts::RetirarJugadorLocal() { principal_.DXSpriteEngine_->sweepDead(); }

void MainWindowPorts::LiberarConfiguracionYSuperficie() {
  principal_.juego_.reset();  // it draws on the surface and holds the settings
  principal_.FicheroConfiguracion_.reset();
  principal_.dialogos_.reset();  // the dialogs draw on the surface
  principal_.capa_.reset();
  principal_.DXImageList_.clear();
  principal_.DXImageListPreviews_.clear();
  principal_.DXSpriteEngine_->clear();
  principal_.ventana_.reset();
}

void MainWindowPorts::LiberarMotores() {
  principal_.OnlineEngine_.reset();
  principal_.SonidoEngine_.reset();
}

void MainWindowPorts::BorrarCarpetaUnzip() { principal_.BorrarCarpetaUnzip(); }

}  // namespace vantrix::program
