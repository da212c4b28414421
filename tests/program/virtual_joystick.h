#pragma once

#include <SDL.h>

#include "program/main_window_input.h"

namespace vantrix::program {

// A joystick SDL makes in memory, with two axes and eight buttons, so that it can be worked headless.
class JoystickVirtual {
 public:
  explicit JoystickVirtual(const char* nombre = "Virtual Pad") {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
    SDL_VirtualJoystickDesc descripcion{};
    descripcion.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    descripcion.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    descripcion.naxes = 2;
    descripcion.nbuttons = 8;
    descripcion.name = nombre;
    indice_ = SDL_JoystickAttachVirtualEx(&descripcion);
    if (indice_ >= 0) joystick_ = SDL_JoystickOpen(indice_);
  }
  // Detached by its own device index, which another pad detached before may have moved.
  ~JoystickVirtual() {
    if (joystick_) {
      const SDL_JoystickID instancia = SDL_JoystickInstanceID(joystick_);
      SDL_JoystickClose(joystick_);
      for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == instancia) SDL_JoystickDetachVirtual(i);
      }
    } else if (indice_ >= 0) {
      SDL_JoystickDetachVirtual(indice_);
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  bool listo() const { return joystick_ != nullptr; }

  // Presses or releases button `numero` (1..8, as the settings count) and hands the events SDL makes to
  // `controles`.
  void Pulsar(int numero, MainWindowInput& controles, bool pulsado = true) {
    SDL_JoystickSetVirtualButton(joystick_, numero - 1, pulsado ? SDL_PRESSED : SDL_RELEASED);
    Entregar(controles);
  }
  // Axis 0 is left and right, axis 1 up and down.
  void Mover(int eje, Sint16 valor, MainWindowInput& controles) {
    SDL_JoystickSetVirtualAxis(joystick_, eje, valor);
    Entregar(controles);
  }

 private:
  static void Entregar(MainWindowInput& controles) {
    SDL_JoystickUpdate();
    SDL_Event evento;
    while (SDL_PollEvent(&evento)) controles.Evento(evento, false);
  }

  int indice_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace vantrix::program
