/*
 * Colours message-window button frames by comparing each caption with the current language's
 * button texts, and maps Enter, Escape and Space to a visible button number.
 */
#include "dialogs/button_rules.h"

#include <algorithm>
#include <initializer_list>

namespace vantrix::dialogs {
namespace {

// Numbers of the "Botones" texts the colour rule knows.
constexpr int kCancelar = 2;
constexpr int kSi = 3;
constexpr int kNo = 4;
constexpr int kSalir = 6;
constexpr int kJugar = 11;
constexpr int kContinuar = 13;
constexpr int kSiATodo = 15;

// True when the caption equals the current text of any listed number.
bool EsAlgunTexto(std::string_view caption, const TextoBoton& textoBoton,
                  std::initializer_list<int> numeros) {
  return std::any_of(numeros.begin(), numeros.end(), [&](int n) { return caption == textoBoton(n); });
}

}  // namespace

Color ColorMarcoBoton(int boton, std::string_view caption, const TextoBoton& textoBoton) {
  const bool primero = boton == 1;
  // "Salir" counts as a go-on answer only on the first button, and "Continuar" only on the others.
  const bool lima = EsAlgunTexto(caption, textoBoton, {kSi, kSiATodo, kJugar}) ||
                    (primero && caption == textoBoton(kSalir)) ||
                    (!primero && caption == textoBoton(kContinuar));
  if (lima) return kLima;
  // "No" and "Cancelar" are refusals, drawn red.
  if (EsAlgunTexto(caption, textoBoton, {kNo, kCancelar})) return kRojo;
  // The credits currency caption is orange only on the first button; elsewhere it falls through to
  // grey.
  if (primero && caption == kMonedaCreditos) return kNaranja;
  return kGris;
}

int BotonPorTecla(SDL_Keycode tecla, const BotonesVisibles& visibles) {
  const auto primeroVisible = [&](std::initializer_list<int> botones) {
    for (int n : botones) {
      // visibles is indexed from 0, so button n is at n - 1.
      if (visibles[n - 1]) return n;
    }
    return 0;
  };
  switch (tecla) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // If button 1 is hidden, Enter gives 2; if both 1 and 2 are hidden, it gives 0.
      return primeroVisible({1, 2});
    case SDLK_ESCAPE:
      return primeroVisible({3, 2});
    case SDLK_SPACE:
      return primeroVisible({2});
    default:
      return 0;
  }
}

}  // namespace vantrix::dialogs
