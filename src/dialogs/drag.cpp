/*
 * Turns raw SDL mouse events into a left-button drag that moves the caller's rectangle by how far
 * the pointer travelled between events.
 */
#include "dialogs/drag.h"

namespace vantrix::dialogs {

bool PosicionRaton(const SDL_Event& evento, SDL_Point& posicion) {
  switch (evento.type) {
    case SDL_MOUSEMOTION:
      posicion = {evento.motion.x, evento.motion.y};
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      posicion = {evento.button.x, evento.button.y};
      return true;
    default:
      return false;
  }
}

bool Arrastre::ProcesarEvento(const SDL_Event& evento, SDL_Rect& ventana, bool enFondo) {
  SDL_Point raton;
  if (!PosicionRaton(evento, raton)) return false;
  // Motion events have no button field, so evento.button is read only for press and release
  // events.
  const bool izquierdo = evento.type != SDL_MOUSEMOTION && evento.button.button == SDL_BUTTON_LEFT;
  switch (evento.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Only a left press that is on the background and inside the window starts a drag.
      if (!izquierdo || !enFondo || !SDL_PointInRect(&raton, &ventana)) return false;
      dragging_ = true;
      dragStart_ = raton;
      return true;
    case SDL_MOUSEMOTION:
      if (!dragging_) return false;
      ventana.x += raton.x - dragStart_.x;
      ventana.y += raton.y - dragStart_.y;
      // The start point follows each move, so the deltas add up. A pointer going from x 10 to 15
      // to 18 moves the window by 5, then by 3.
      dragStart_ = raton;
      return true;
    default:  // button up
      // Releases of other buttons, or releases with no drag running, pass through.
      if (!dragging_ || !izquierdo) return false;
      dragging_ = false;
      return true;
  }
}

}  // namespace vantrix::dialogs
