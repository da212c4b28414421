/*
 * Shared setup for the dialog tests. Dialogos is built over a window-less DialogLayer, a fake
 * pointer and hooks that only count their calls, so tests can ask questions, feed synthetic SDL
 * events and read back the counters. EventoTecla and EventoRaton build those events. centroBoton
 * turns a button of the shown question into display coordinates for clicks.
 */
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "dialogs/dialogs.h"
#include "dialogs/screen_cursor.h"
#include "platform/dialog_layer.h"

namespace vantrix::dialogs::testing {

// The built-in Spanish captions of "Botones" that the dialogs look at.
inline std::string TextoBotonEspanol(int n) {
  static const std::map<int, std::string> textos = {{1, "aceptar"},    {2, "cancelar"},  {3, "si"},
                                                    {4, "no"},         {6, "salir"},     {11, "jugar"},
                                                    {13, "continuar"}, {15, "si a todo"}};
  const auto it = textos.find(n);
  return it != textos.end() ? it->second : "b" + std::to_string(n);
}

// A pointer that only remembers what was set. Cursors are told apart by their address alone.
class CursorFalso final : public CursorPantalla {
 public:
  // Turns n into a distinct fake address, n times 16, that the tests only store and compare.
  static SDL_Cursor* cursor(std::uintptr_t n) { return reinterpret_cast<SDL_Cursor*>(n * 16); }
  static inline SDL_Cursor* const kJuego = cursor(1);
  static inline SDL_Cursor* const kFlecha = cursor(2);
  static inline SDL_Cursor* const kEspera = cursor(3);

  SDL_Cursor* Actual() const override { return actual_; }
  void Poner(SDL_Cursor* c) override { actual_ = c; }
  SDL_Cursor* Flecha() const override { return kFlecha; }
  SDL_Cursor* Espera() const override { return kEspera; }

 private:
  // Starts as kJuego, so kJuego stands for whatever pointer the game had before any dialog changed
  // it.
  SDL_Cursor* actual_ = kJuego;
};

inline SDL_Event EventoTecla(SDL_Keycode tecla, Uint32 tipo = SDL_KEYDOWN) {
  // Zero-initialised, so key.repeat is 0 and the key counts as a fresh press unless a test sets
  // it.
  SDL_Event e{};
  e.type = tipo;
  e.key.keysym.sym = tecla;
  return e;
}

inline SDL_Event EventoRaton(Uint32 tipo, SDL_Point p, Uint8 boton = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = tipo;
  // SDL_Event is a union, and motion and button events keep their coordinates in different
  // members, so the member must match the type.
  if (tipo == SDL_MOUSEMOTION) {
    e.motion.x = p.x;
    e.motion.y = p.y;
  } else {
    e.button.x = p.x;
    e.button.y = p.y;
    e.button.button = boton;
  }
  return e;
}

// Dialogs on a window-less layer at 96 pixels per inch, with every hook counted.
class DialogosPrueba : public ::testing::Test {
 protected:
  // The hooks in the order EnlacesDialogos takes them: caption lookup, minimised query, input
  // reset, timer stop and exit. The last member is left empty.
  EnlacesDialogos enlaces() {
    return {TextoBotonEspanol,
            [this] { return minimizado; },
            [this] { ++reiniciosEntrada; },
            [this] { ++paradasTemporizador; },
            [this] { ++salidas; },
            {}};
  }

  void pulsarTecla(SDL_Keycode tecla) { dialogos.ProcesarEvento(EventoTecla(tecla)); }
  void clic(SDL_Point p) {
    dialogos.ProcesarEvento(EventoRaton(SDL_MOUSEBUTTONDOWN, p));
    dialogos.ProcesarEvento(EventoRaton(SDL_MOUSEBUTTONUP, p));
  }
  // The centre of button n of the question shown, in display coordinates.
  SDL_Point centroBoton(int n) const {
    const TF_Mensaje& m = dialogos.Mensaje();
    const SDL_Rect& b = m.Geometria().botones[n - 1];
    // Button rectangles are relative to the window, so adding Rect's corner keeps the point on the
    // button after a drag.
    return {m.Rect().x + b.x + b.w / 2, m.Rect().y + b.y + b.h / 2};
  }
  void dibujarUnFrame() {
    // beginFrame must come before Dibujar and render after it.
    capa.beginFrame();
    dialogos.Dibujar();
    capa.render();
  }

  bool minimizado = false;
  int reiniciosEntrada = 0;
  int paradasTemporizador = 0;
  int salidas = 0;
  // Declared before dialogos, like cursor and the counters, so all are built before Dialogos takes
  // them by reference.
  platform::DialogLayer capa{nullptr, nullptr, 96};
  CursorFalso cursor;
  Dialogos dialogos{capa, cursor, enlaces()};
};

}  // namespace vantrix::dialogs::testing
