#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "dialogs/dialog_geometry.h"

namespace vantrix::dialogs {

// The current caption of button text b<n> of the language texts (section "Botones").
using TextoBoton = std::function<std::string(int numero)>;

struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kLima{0, 255, 0};
inline constexpr Color kRojo{255, 0, 0};
inline constexpr Color kNaranja{255, 165, 0};
inline constexpr Color kGris{128, 128, 128};

// The caption of the credits currency: paying with it is a choice, never the default.
inline constexpr std::string_view kMonedaCreditos = "Brumo Coin";

// The border colour of the frame behind button `boton` (1 to 3) with `caption`: it tells the player
// what kind of answer the button gives (go on, refuse, pay). Captions are compared with the current
// texts, so the rule follows the chosen language.
Color ColorMarcoBoton(int boton, std::string_view caption, const TextoBoton& textoBoton);

// The button (1 to 3) a key presses on the message window, or 0: Enter gives the first button, Escape
// the last, Space the centre one, each falling back to the centre button when theirs is hidden.
int BotonPorTecla(SDL_Keycode tecla, const BotonesVisibles& visibles);

}  // namespace vantrix::dialogs
