/*
 * Moves the pointer and injects button events for joystick control, both limited to the game's own
 * window. Movement starts from the mouse's position when that is inside the window, and a click is
 * pushed into SDL's queue at the current mouse position.
 */
#include "program/window_pointer.h"

#include <algorithm>

namespace vantrix::program {

void WindowPointer::Move(int dx, int dy) {
  // The pointer moves only while this window has the keyboard focus.
  if (ventana_ == nullptr || SDL_GetKeyboardFocus() != ventana_) return;
  int ancho = 0;
  int alto = 0;
  SDL_GetWindowSize(ventana_, &ancho, &alto);
  // A pointer outside the window starts from its middle: the joystick only moves it inside.
  int x = ancho / 2;
  int y = alto / 2;
  if (SDL_GetMouseFocus() == ventana_) SDL_GetMouseState(&x, &y);
  // Positions are clamped to 0 through size − 1; the `max` with 0 keeps the range valid for a
  // window of zero size.
  SDL_WarpMouseInWindow(ventana_, std::clamp(x + dx, 0, std::max(ancho - 1, 0)),
                        std::clamp(y + dy, 0, std::max(alto - 1, 0)));
}

void WindowPointer::Button(std::uint8_t button, bool down) {
  if (ventana_ == nullptr) return;
  SDL_Event evento{};
  evento.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  evento.button.windowID = SDL_GetWindowID(ventana_);
  evento.button.button = button;
  evento.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  evento.button.clicks = 1;
  // The synthetic click takes the mouse's current position, which `Move` has placed.
  SDL_GetMouseState(&evento.button.x, &evento.button.y);
  SDL_PushEvent(&evento);
}

}  // namespace vantrix::program
