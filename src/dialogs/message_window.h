#pragma once

#include <SDL.h>

#include <array>
#include <string>

#include "dialogs/button_rules.h"
#include "dialogs/dialog_geometry.h"
#include "dialogs/drag.h"

namespace vantrix::platform {
class DialogLayer;
}

namespace vantrix::dialogs {

// A text and up to three button captions; an empty caption hides its button.
struct Pregunta {
  std::string texto;
  std::array<std::string, 3> botones;
};

// The message window: one question at a time with up to three buttons, made once and reused. It only
// lays itself out, takes its own input and draws itself; asking, queueing and answering are the job of
// Dialogos.
class TF_Mensaje {
 public:
  // Lays out `pregunta` for the layer's scale and fonts, centres it and shows it. Clears
  // BotonPulsado, so that a question closed without a button never reports the previous answer.
  void Mostrar(const Pregunta& pregunta, const platform::DialogLayer& capa, const TextoBoton& textoBoton);
  // Closes the window without an answer (BotonPulsado stays 0).
  void Ocultar() { visible_ = false; }
  bool Visible() const { return visible_; }

  // The button (1 to 3) that closed the last question; 0 when it was closed by other means.
  int BotonPulsado() const { return botonPulsado_; }

  // While shown the window is modal: it takes every key and mouse event (true). Enter, Escape and
  // Space press buttons; a click presses the button it started and ended on; the background drags.
  bool ProcesarEvento(const SDL_Event& evento);
  void Pulsar(int boton);

  void Dibujar(const platform::DialogLayer& capa) const;

  // Window place in the layer's display, and the layout inside it.
  const SDL_Rect& Rect() const { return rect_; }
  const GeometriaMensaje& Geometria() const { return geometria_; }
  const std::array<Color, 3>& Colores() const { return colores_; }

 private:
  // The visible button under a point of the display, or 0.
  int BotonEn(SDL_Point raton) const;
  void ProcesarRaton(const SDL_Event& evento);

  Pregunta pregunta_;
  GeometriaMensaje geometria_;
  std::array<Color, 3> colores_{};
  SDL_Rect rect_{};
  bool visible_ = false;
  int botonPulsado_ = 0;
  int botonArmado_ = 0;  // the button the left mouse button went down on
  SDL_Point raton_{-1, -1};
  Arrastre arrastre_;
};

}  // namespace vantrix::dialogs
