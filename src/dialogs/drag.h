#pragma once

#include <SDL.h>

namespace vantrix::dialogs {

// Moves a dialog window while the left mouse button is held on its background.
class Arrastre {
 public:
  // Feeds a mouse event. `ventana` is the window's place, moved in place by a drag; `enFondo` tells
  // whether the pointer is on the window's background (not on a button). True when the event started,
  // continued or ended a drag of this window.
  bool ProcesarEvento(const SDL_Event& evento, SDL_Rect& ventana, bool enFondo);
  bool Dragging() const { return dragging_; }

 private:
  bool dragging_ = false;
  SDL_Point dragStart_{};  // pointer position of the last move
};

// The pointer position of a mouse event, or false for other events.
bool PosicionRaton(const SDL_Event& evento, SDL_Point& posicion);

}  // namespace vantrix::dialogs
