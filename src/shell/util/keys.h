#pragma once

#include <string>

#include "platform/input.h"

namespace vantrix::shell {

// The state bit of joystick button `boton` (1 to 32); any other number gives button 1.
constexpr platform::InputStates EstadoBotonJoystick(int boton) {
  const int valido = boton >= 1 && boton <= platform::kJoystickButtons ? boton : 1;
  return platform::InputStates{1} << (valido + 3);
}

// The name of a Windows virtual-key code as shown in help and options ("page up", "f12"); codes
// without a name give the character with that code ("A" for 65).
std::string NombreTecla(int codigo);

}  // namespace vantrix::shell
