/*
 * Builds the wait window once: its geometry comes from the layer's scale and the measured text,
 * and the constructor centres it on the display. Events go only to the drag helper, which moves
 * `rect_`; Dibujar opens a window at that rect and centres the text in white inside it.
 */
#include "dialogs/wait_window.h"

#include "dialogs/dialog_drawing.h"
#include "platform/dialog_layer.h"

namespace vantrix::dialogs {

TF_Espera::TF_Espera(std::string_view texto, const platform::DialogLayer& capa)
    : texto_(texto),
      geometria_(
          CalcularGeometriaEspera(capa.scale(), capa.measureText(texto_, platform::DialogFont::Regular))) {
  const SDL_Point pantalla = capa.displaySize();
  const SDL_Point esquina = Centrar({0, 0, pantalla.x, pantalla.y}, geometria_.ventana);
  rect_ = {esquina.x, esquina.y, geometria_.ventana.x, geometria_.ventana.y};
}

bool TF_Espera::ProcesarEvento(const SDL_Event& evento) {
  return arrastre_.ProcesarEvento(evento, rect_, true);
}

void TF_Espera::Dibujar(const platform::DialogLayer& capa) const {
  EmpezarVentana("##espera", rect_, false);
  DibujarTextoCentrado(capa.font(platform::DialogFont::Regular), geometria_.texto, texto_, kBlanco);
  TerminarVentana();
}

}  // namespace vantrix::dialogs
