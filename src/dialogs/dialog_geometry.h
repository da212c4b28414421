#pragma once

#include <SDL.h>

#include <array>

namespace vantrix::dialogs {

// Which of the three buttons (left, centre, right) a question shows: those with a caption.
using BotonesVisibles = std::array<bool, 3>;

// Rounds to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4), whatever the FPU mode.
int Redondear(double valor);

// The message window laid out for one question. Design sizes are at 96 pixels per inch and are
// multiplied by s = pixels per inch / 96. All rectangles are relative to the window's top-left corner.
struct GeometriaMensaje {
  SDL_Point ventana{};                // client width and height
  SDL_Rect texto{};                   // the text label; lines wider than it are cut off
  std::array<SDL_Rect, 3> botones{};  // the place of each button (and of the frame behind it)
  BotonesVisibles visibles{};
};

// `textoNatural` is the size the text takes unwrapped (widest line, all lines).
GeometriaMensaje CalcularGeometriaMensaje(double s, const BotonesVisibles& visibles, SDL_Point textoNatural);

// The wait window: a text between 250 s and 580 s wide, centred, with margins.
struct GeometriaEspera {
  SDL_Point ventana{};
  SDL_Rect texto{};
};

GeometriaEspera CalcularGeometriaEspera(double s, SDL_Point textoNatural);

// Top-left corner that centres a window of size `propio` on `principal`; the halves are truncated
// toward zero, so a larger window sticks out by one pixel more on the right than on the left.
SDL_Point Centrar(const SDL_Rect& principal, SDL_Point propio);

}  // namespace vantrix::dialogs
