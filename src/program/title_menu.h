#pragma once

#include <SDL.h>

#include <array>
#include <optional>

#include "platform/text_renderer.h"
#include "shell/skin_records.h"

namespace vantrix::program {

struct Game;

// The title menu's entries, top to bottom.
enum EntradaMenu : int { MenuOffline, MenuUnirse, MenuCrear, MenuRecords, MenuOpciones, MenuSalir };
inline constexpr int kEntradasMenu = MenuSalir + 1;

// Up from the first entry goes to the last, down from the last to the first.
int EntradaVecina(int actual, bool abajo);

// The entries' boxes in the skin, in menu order (their width and height are measured when drawn).
std::array<shell::TSkinTexto*, kEntradasMenu> CajasMenu(shell::TSkin& skin);
std::array<const shell::TSkinTexto*, kEntradasMenu> CajasMenu(const shell::TSkin& skin);

// The entry whose measured text lies under the pointer (logical pixels), trying entries in order.
std::optional<int> EntradaBajoPuntero(const shell::TSkin& skin, SDL_Point punto, int desplazamiento);
// A left press accepts the selection within 80 pixels of the menu's column, between the top of the
// first entry and the bottom of the last.
bool PulsacionAceptaMenu(const shell::TSkin& skin, SDL_Point punto, int desplazamiento);

// A skin font as the text renderer takes it, in `color`.
platform::TextStyle EstiloSkin(const shell::TSkinFont& fuente, int puntos, shell::TColor color);

// The title screen (ejMenu): the skin's animation, the six entries, and their keyboard, joystick and
// mouse navigation.
class TitleMenu {
 public:
  explicit TitleMenu(Game& juego) : j_(juego) {}
  void Tick();
  // What choosing an entry does.
  void Actuar(int entrada);

 private:
  void Dibujar(bool menuVisible);
  void DibujarTextos();
  void DibujarEntradas();
  void Entrada(bool menuVisible);
  void Raton();
  void Offline();
  void Unirse();
  void Crear();

  Game& j_;
};

}  // namespace vantrix::program
