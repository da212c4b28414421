#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

#include "dialogs/dialog_geometry.h"
#include "dialogs/drag.h"

namespace vantrix::platform {
class DialogLayer;
}

namespace vantrix::dialogs {

// The wait window: a text shown while slow work runs, made for one text and freed when it goes. It
// has no buttons and no keys; it can be dragged.
class TF_Espera {
 public:
  TF_Espera(std::string_view texto, const platform::DialogLayer& capa);

  // Takes the mouse events that drag it (true).
  bool ProcesarEvento(const SDL_Event& evento);
  void Dibujar(const platform::DialogLayer& capa) const;

  const SDL_Rect& Rect() const { return rect_; }
  const GeometriaEspera& Geometria() const { return geometria_; }
  const std::string& Texto() const { return texto_; }

 private:
  std::string texto_;
  GeometriaEspera geometria_;
  SDL_Rect rect_{};
  Arrastre arrastre_;
};

}  // namespace vantrix::dialogs
