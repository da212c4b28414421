#pragma once

#include <SDL.h>

#include "program/shell_keys.h"

// The pointer the joystick drives: it moves inside our window and its clicks go into our own event
// queue, so that the dialogs take them like the mouse's; nothing reaches other programs.
namespace vantrix::program {

class WindowPointer final : public JoystickPointer {
 public:
  explicit WindowPointer(SDL_Window* ventana) : ventana_(ventana) {}
  void Move(int dx, int dy) override;
  void Button(std::uint8_t button, bool down) override;

 private:
  SDL_Window* ventana_;
};

}  // namespace vantrix::program
