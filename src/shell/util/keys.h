#pragma once

#include <cstdint>
#include <string>

namespace vantrix::shell {

// One tick's input states as a bit set: the four directions, the three ship buttons, and joystick
// button n at bit 4 + n - 1 (so joystick buttons 1 to 3 are the three ship buttons).
using EstadosEntrada = std::uint64_t;
inline constexpr EstadosEntrada kEstadoArriba = 1;
inline constexpr EstadosEntrada kEstadoAbajo = 2;
inline constexpr EstadosEntrada kEstadoIzquierda = 4;
inline constexpr EstadosEntrada kEstadoDerecha = 8;
inline constexpr EstadosEntrada kEstadoBoton1 = 16;
inline constexpr EstadosEntrada kEstadoBoton2 = 32;
inline constexpr EstadosEntrada kEstadoBoton3 = 64;
inline constexpr int kBotonesJoystick = 32;

// The state bit of joystick button `boton` (1 to 32); any other number gives button 1.
constexpr EstadosEntrada EstadoBotonJoystick(int boton) {
  const int valido = boton >= 1 && boton <= kBotonesJoystick ? boton : 1;
  return EstadosEntrada{1} << (4 + valido - 1);
}

// The name of a Windows virtual-key code as shown in help and options ("page up", "f12"); codes
// without a name give the character with that code ("A" for 65).
std::string NombreTecla(int codigo);

}  // namespace vantrix::shell
