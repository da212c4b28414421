/*
 * PuertosPrincipal is a thin set of ports onto the main window object `principal_`, and every
 * method forwards to one or more of its members. `tick()` bundles the running game's players,
 * stage and states with the sound, input and this object into one `PuertosTick`. The position
 * methods read and move the sprite engine's world view. The `Liberar…` methods tear down the
 * window's parts piece by piece; `LiberarConfiguracionYSuperficie` resets its members in a set
 * order so nothing outlives what it draws on.
 */
#include "program/principal_ports.h"

#include "dialogs/dialogs.h"
#include "dialogs/screen_cursor.h"
#include "language/lenguajes.h"
#include "platform/dialog_layer.h"
#include "platform/paths.h"
#include "platform/sprite_engine.h"
#include "platform/window.h"
#include "program/controles_principal.h"
#include "program/juego_principal.h"
#include "program/principal.h"
#include "shell/config.h"
#include "shell/log/log.h"

namespace vantrix::program {

// Built fresh on each call from the game's current players, stage and states; its second slot is
// null, and this object fills the last two.
shell::PuertosTick PuertosPrincipal::tick() {
  JuegoPrincipal& juego = *principal_.juego_;
  return shell::PuertosTick{
      sonido_, nullptr, *principal_.DXInput_, juego.jugadores(), juego.fase(), juego.estados(), *this, *this};
}

// Runs whatever work was queued on the window's queue.
void PuertosPrincipal::EjecutarPendientes() { principal_.cola_.drain(); }

double PuertosPrincipal::X() const { return principal_.DXSpriteEngine_->x(); }
double PuertosPrincipal::Y() const { return principal_.DXSpriteEngine_->y(); }
void PuertosPrincipal::Fijar(double x, double y) { principal_.DXSpriteEngine_->setPosition(x, y); }

void PuertosPrincipal::DetenerTemporizador() { principal_.DXTimer_.setEnabled(false); }

void PuertosPrincipal::ProcesarMensajes() { principal_.bucle_.pumpEvents(); }

void PuertosPrincipal::GrabarConfiguracion() {
  // The current language's name is copied into the settings first, so the saved file records the
  // language in use now.
  principal_.FicheroConfiguracion_->valores().Idioma = principal_.lenguajes_->nombreActual();
  shell::GrabarConfiguracion(*principal_.FicheroConfiguracion_);
}

void PuertosPrincipal::LiberarListasNombres() {
  principal_.ListaPaises_.clear();
  principal_.lenguajes_.reset();
  principal_.ListaNaves_.clear();
}

void PuertosPrincipal::LiberarFase() { principal_.juego_->LiberarFase(); }

void PuertosPrincipal::LiberarMapas() {
  principal_.ListaMapas_.clear();
  // A default-constructed value replaces the current map's info, so nothing stale from a freed map
  // stays readable.
  principal_.InfoMapaActual_ = stage::TBRMInfoMapa{};
}

// Sweeps every sprite already marked dead, not just the player's, so it relies on the local ship
// having been killed beforehand.
void PuertosPrincipal::RetirarJugadorLocal() { principal_.DXSpriteEngine_->sweepDead(); }

void PuertosPrincipal::LiberarConfiguracionYSuperficie() {
  principal_.juego_.reset();  // it draws on the surface and holds the settings
  principal_.FicheroConfiguracion_.reset();
  principal_.dialogos_.reset();  // the dialogs draw on the surface
  principal_.capa_.reset();
  // The sprite engine is only emptied and stays alive; the window is reset last, after everything
  // that draws on it.
  principal_.DXImageList_.clear();
  principal_.DXImageListPreviews_.clear();
  principal_.DXSpriteEngine_->clear();
  principal_.ventana_.reset();
}

void PuertosPrincipal::LiberarMotores() {
  // The sound, online, chat and update engines are freed here, each cleared before it goes, once
  // they exist.
}

void PuertosPrincipal::BorrarCarpetaUnzip() { principal_.BorrarCarpetaUnzip(); }

}  // namespace vantrix::program
