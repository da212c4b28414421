#pragma once

#include <SDL.h>

#include <string_view>

#include "dialogs/button_rules.h"

struct ImFont;

namespace vantrix::dialogs {

// Dialog windows are borderless, black, blended at 200 of 255 over the game, with a 1-pixel silver
// frame. Everything between EmpezarVentana and TerminarVentana is drawn in window coordinates.
// `alFrente` keeps the window above every other overlay (a question); otherwise it stays behind them.
void EmpezarVentana(const char* id, const SDL_Rect& rect, bool alFrente);
void TerminarVentana();

inline constexpr Color kBlanco{255, 255, 255};

// Each line of `texto` centred in `caja`; lines wider than the box start at its left and are cut off.
void DibujarTextoCentrado(ImFont* fuente, const SDL_Rect& caja, std::string_view texto, Color color);
// A filled rectangle with a 1-pixel border.
void DibujarMarco(const SDL_Rect& caja, Color relleno, Color borde);

}  // namespace vantrix::dialogs
