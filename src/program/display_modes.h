#pragma once

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>

namespace vantrix::platform {
class FrameTimer;
class SpriteEngine;
class Window;
}  // namespace vantrix::platform
namespace vantrix::shell {
struct Config;
}

// The main window's display modes: the logical width its shape asks for (`FormResize`), windowed and
// full-screen play (`ModoPantallaCompleta`), and the title a minimised window carries.
namespace vantrix::program {

// A client area's layout: `Panoramico`, `AnchoLogico`, `Escala`, `DesplazamientoPantalla`, and where the
// canvas lands in it.
struct DisplayLayout {
  bool Panoramico = false;  // width / height >= 1.49
  int AnchoLogico = 640;    // 720 when Panoramico
  double Escala = 1;        // AnchoLogico / 640
  int DesplazamientoPantalla = 0;  // where the 640-wide screen starts: 40 or 0
  SDL_Rect superficie{0, 0, 640, 480};
};

DisplayLayout CalcularDisposicion(int anchoCliente, int altoCliente);

// "QX 601 - Vantrix Online - Version 0.63B - " + `texto`: what a minimised dedicated host shows in its
// title, since our desktops have no notification area for it.
std::string TituloMinimizado(const std::string& texto);

class DisplayModes {
 public:
  // Puts the window into full screen (true) or back (false); false when the display refuses.
  using CambioPantalla = std::function<bool(bool pantallaCompleta)>;

  // `cambio` defaults to the window's own full-screen switch.
  DisplayModes(platform::Window& ventana, platform::SpriteEngine& sprites, platform::FrameTimer& temporizador,
               const shell::Config& valores, CambioPantalla cambio = {});

  // `FormResize`: the logical width and the canvas's place for the window's present size.
  void FormResize();
  // `ModoPantallaCompleta`. The frame timer is off while it works and then as it was before, so a
  // paused game stays paused. A mode the display refuses falls back to windowed play once; false when
  // even that fails.
  bool ModoPantallaCompleta(bool pantallaCompleta, bool arrancando);
  // Alt+Enter: the other mode.
  bool AlternarPantallaCompleta() { return ModoPantallaCompleta(!pantallaCompleta_, false); }
  bool PantallaCompleta() const { return pantallaCompleta_; }
  // The window state the settings keep: maximised in windowed play (as it was before full screen).
  bool Maximizada() const;
  const DisplayLayout& Disposicion() const { return disposicion_; }

 private:
  bool Cambiar(bool pantallaCompleta, bool arrancando);
  void AVentana(bool arrancando);

  platform::Window& ventana_;
  platform::SpriteEngine& sprites_;
  platform::FrameTimer& temporizador_;
  const shell::Config& valores_;
  CambioPantalla cambio_;
  DisplayLayout disposicion_;
  bool pantallaCompleta_ = false;
  std::optional<SDL_Rect> colocacionVentana_;  // the windowed placement before full screen
  bool maximizadaVentana_ = false;
};

}  // namespace vantrix::program
