/*
 * Works out the logical layout from the client size and switches the window between windowed and
 * full-screen play. FormResize recalculates disposicion_, changes the logical width only when it
 * differs and then resizes the sprite viewport. ModoPantallaCompleta pauses the frame timer, calls
 * Cambiar with a single fallback to windowed play, and finishes with FormResize. When Cambiar
 * enters full screen it saves the windowed placement and whether the window was maximised, and
 * AVentana uses both to restore the window.
 */
#include "program/display_modes.h"

#include "platform/canvas.h"
#include "platform/frame_timer.h"
#include "platform/sprite_engine.h"
#include "platform/window.h"
#include "shell/config.h"
#include "shell/log/log.h"

namespace vantrix::program {

namespace {

constexpr double kProporcionPanoramica = 1.49;
constexpr int kAnchoNormal = 640;
constexpr int kAnchoPanoramico = 720;
constexpr int kAlto = platform::Canvas::kLogicalHeight;

}  // namespace

DisplayLayout CalcularDisposicion(int anchoCliente, int altoCliente) {
  DisplayLayout d;
  // A zero height is never panoramic, which also avoids dividing by zero. For example, 1280x720
  // has a ratio of about 1.78, giving width 720, scale 1.125 and offset 40. 1024x768 has a ratio
  // of about 1.33, giving 640, 1.0 and 0.
  d.Panoramico = altoCliente > 0 && static_cast<double>(anchoCliente) / altoCliente >= kProporcionPanoramica;
  d.AnchoLogico = d.Panoramico ? kAnchoPanoramico : kAnchoNormal;
  d.Escala = static_cast<double>(d.AnchoLogico) / kAnchoNormal;
  d.DesplazamientoPantalla = d.AnchoLogico / 2 - kAnchoNormal / 2;
  d.superficie = platform::letterbox(anchoCliente, altoCliente, d.AnchoLogico, kAlto);
  return d;
}

std::string TituloMinimizado(const std::string& texto) {
  return "QX 601 - Vantrix Online - Version 0.63B - " + texto;
}

DisplayModes::DisplayModes(platform::Window& ventana, platform::SpriteEngine& sprites,
                           platform::FrameTimer& temporizador, const shell::Config& valores, CambioPantalla cambio)
    : ventana_(ventana),
      sprites_(sprites),
      temporizador_(temporizador),
      valores_(valores),
      cambio_(cambio ? std::move(cambio) : [this](bool completa) { return ventana_.setFullscreen(completa); }),
      pantallaCompleta_(ventana.fullscreen()) {}

void DisplayModes::FormResize() {
  int ancho = 0;
  int alto = 0;
  ventana_.outputSize(ancho, alto);
  if (ancho <= 0 || alto <= 0) return;  // minimised on some desktops: keep the layout it had
  disposicion_ = CalcularDisposicion(ancho, alto);
  // disposicion_ is updated even when the width is unchanged. This return only skips
  // setLogicalWidth and setViewport, and a failed setLogicalWidth leaves the viewport as it was.
  if (ventana_.canvas().logicalWidth() == disposicion_.AnchoLogico) return;
  if (!ventana_.setLogicalWidth(disposicion_.AnchoLogico)) {
    shell::AnyadirLog("ERROR al cambiar el ancho de la pantalla a " + std::to_string(disposicion_.AnchoLogico));
    return;
  }
  sprites_.setViewport(disposicion_.AnchoLogico, kAlto);
}

bool DisplayModes::ModoPantallaCompleta(bool pantallaCompleta, bool arrancando) {
  // The timer and the layout are left untouched.
  if (ventana_.headless()) return true;  // no display: nothing to switch
  const bool temporizadorActivo = temporizador_.enabled();
  temporizador_.setEnabled(false);
  bool bien = Cambiar(pantallaCompleta, arrancando);
  // The fallback is tried only when full screen was asked for. It runs with arrancando false.
  if (!bien && pantallaCompleta) {
    shell::AnyadirLog(std::string("ERROR al pasar a pantalla completa : ") + SDL_GetError(), true);
    bien = Cambiar(false, false);
  }
  if (!bien) shell::AnyadirLog(std::string("ERROR al pasar a modo ventana : ") + SDL_GetError(), true);
  FormResize();
  if (temporizadorActivo) temporizador_.setEnabled(true);
  return bien;
}

// A refused switch returns false and leaves pantallaCompleta_ unchanged. AVentana runs only when
// leaving full screen or starting, so asking for windowed play while already windowed does not
// move the window.
bool DisplayModes::Cambiar(bool pantallaCompleta, bool arrancando) {
  if (!pantallaCompleta) {
    if (!cambio_(false)) return false;
    const bool salia = pantallaCompleta_;
    pantallaCompleta_ = false;
    if (salia || arrancando) AVentana(arrancando);
    return true;
  }
  // The placement is saved only on the way in from windowed play, so repeated full-screen requests
  // keep the first one. At start-up its size is replaced by the size a windowed start would use.
  if (!pantallaCompleta_) {
    colocacionVentana_ = ventana_.placement();
    maximizadaVentana_ = ventana_.maximized() || (arrancando && valores_.PantallaMaximizada);
    // Started in full screen: the window to come back to is the one a windowed start would make.
    if (arrancando) colocacionVentana_->w = valores_.PuedeSerPanoramico ? kAnchoPanoramico : kAnchoNormal;
    if (arrancando) colocacionVentana_->h = kAlto;
  }
  // Borders come off before the switch and are put back when the switch is refused.
  ventana_.setBordered(false);
  if (!cambio_(true)) {
    ventana_.setBordered(true);
    return false;
  }
  ventana_.showCursor(false);
  pantallaCompleta_ = true;
  return true;
}

// At start-up the settings decide between maximised and the default size. Later the saved
// maximised state wins, and otherwise the saved size is restored and the window centred.
void DisplayModes::AVentana(bool arrancando) {
  ventana_.showCursor(true);
  ventana_.setBordered(true);
  if (arrancando) {
    if (valores_.PantallaMaximizada) {
      ventana_.maximize();
    } else {
      ventana_.setClientSize(valores_.PuedeSerPanoramico ? kAnchoPanoramico : kAnchoNormal, kAlto);
    }
    return;
  }
  if (maximizadaVentana_) {
    ventana_.maximize();
    return;
  }
  if (colocacionVentana_) ventana_.setClientSize(colocacionVentana_->w, colocacionVentana_->h);
  ventana_.center();
}

// In full screen the window itself cannot tell, so the state saved on entering is reported.
bool DisplayModes::Maximizada() const { return pantallaCompleta_ ? maximizadaVentana_ : ventana_.maximized(); }

}  // namespace vantrix::program
