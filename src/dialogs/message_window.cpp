/*
 * Runs the message window's own cycle. Mostrar lays out a question and centres it on the display;
 * ProcesarEvento turns keys and mouse input into button presses or a drag; Dibujar paints the
 * window each frame through the drawing helpers. A press accepted by Pulsar clears visible_, and
 * the caller then sees the window closed and reads BotonPulsado. The last pointer position, the
 * armed button and the drag state carry over from event to event, so hover and pressed shading
 * follow the pointer.
 */
#include "dialogs/message_window.h"

#include "dialogs/dialog_drawing.h"
#include "platform/dialog_layer.h"

namespace vantrix::dialogs {
namespace {

constexpr Color kRellenoBoton{34, 34, 34};
constexpr Color kRellenoBotonEncima{64, 64, 64};
constexpr Color kRellenoBotonPulsado{16, 16, 16};

bool EsTeclado(Uint32 tipo) { return tipo == SDL_KEYDOWN || tipo == SDL_KEYUP || tipo == SDL_TEXTINPUT; }

bool EsRaton(Uint32 tipo) {
  return tipo == SDL_MOUSEMOTION || tipo == SDL_MOUSEBUTTONDOWN || tipo == SDL_MOUSEBUTTONUP ||
         tipo == SDL_MOUSEWHEEL;
}

}  // namespace

void TF_Mensaje::Mostrar(const Pregunta& pregunta, const platform::DialogLayer& capa,
                         const TextoBoton& textoBoton) {
  botonPulsado_ = 0;
  pregunta_ = pregunta;
  botonArmado_ = 0;
  BotonesVisibles visibles{};
  for (int n = 0; n < 3; ++n) {
    visibles[n] = !pregunta.botones[n].empty();
    // Hidden buttons get grey. The colour array is indexed from 0, while the caption rules take
    // the button number counted from 1.
    colores_[n] = visibles[n] ? ColorMarcoBoton(n + 1, pregunta.botones[n], textoBoton) : kGris;
  }
  const SDL_Point natural = capa.measureText(pregunta.texto, platform::DialogFont::Regular);
  geometria_ = CalcularGeometriaMensaje(capa.scale(), visibles, natural);
  const SDL_Point pantalla = capa.displaySize();
  // The window is centred on the whole display, whose origin is taken as (0, 0).
  const SDL_Point esquina = Centrar({0, 0, pantalla.x, pantalla.y}, geometria_.ventana);
  rect_ = {esquina.x, esquina.y, geometria_.ventana.x, geometria_.ventana.y};
  visible_ = true;
}

void TF_Mensaje::Pulsar(int boton) {
  // 0 means no key or button matched. It is ignored, as are numbers out of range and hidden
  // buttons, so the window stays open for them.
  if (!visible_ || boton < 1 || boton > 3 || !geometria_.visibles[boton - 1]) return;
  botonPulsado_ = boton;
  visible_ = false;
}

bool TF_Mensaje::ProcesarEvento(const SDL_Event& evento) {
  if (!visible_) return false;
  // Key repeats are ignored: a held Enter must not answer the next question too.
  if (evento.type == SDL_KEYDOWN && evento.key.repeat == 0) {
    Pulsar(BotonPorTecla(evento.key.keysym.sym, geometria_.visibles));
  } else if (EsRaton(evento.type)) {
    ProcesarRaton(evento);
  }
  // Every key and mouse event counts as taken while the window is shown, even one that pressed
  // nothing, so the game sees no input behind it.
  return EsTeclado(evento.type) || EsRaton(evento.type);
}

void TF_Mensaje::ProcesarRaton(const SDL_Event& evento) {
  SDL_Point raton;
  if (!PosicionRaton(evento, raton)) return;
  // Kept for Dibujar, which shades the button under the pointer.
  raton_ = raton;
  const int boton = BotonEn(raton);
  // The drag sees the event first. Only a press on the background (boton 0) can start one, and
  // while it runs every move and the left release belong to it.
  if (arrastre_.ProcesarEvento(evento, rect_, boton == 0)) return;
  const bool izquierdo = evento.type != SDL_MOUSEMOTION && evento.button.button == SDL_BUTTON_LEFT;
  if (!izquierdo) return;
  if (evento.type == SDL_MOUSEBUTTONDOWN) {
    botonArmado_ = boton;
  } else {
    // A release presses only the button the press began on; for example, down on 1 and up on 2
    // presses nothing. The arming is cleared either way.
    const int armado = botonArmado_;
    botonArmado_ = 0;
    if (boton != 0 && boton == armado) Pulsar(boton);
  }
}

int TF_Mensaje::BotonEn(SDL_Point raton) const {
  // Button boxes are relative to the window, so the display point is first shifted by the window's
  // corner.
  const SDL_Point dentro{raton.x - rect_.x, raton.y - rect_.y};
  for (int n = 0; n < 3; ++n) {
    if (geometria_.visibles[n] && SDL_PointInRect(&dentro, &geometria_.botones[n])) return n + 1;
  }
  return 0;
}

void TF_Mensaje::Dibujar(const platform::DialogLayer& capa) const {
  if (!visible_) return;
  EmpezarVentana("##mensaje", rect_, true);
  DibujarTextoCentrado(capa.font(platform::DialogFont::Regular), geometria_.texto, pregunta_.texto, kBlanco);
  const int encima = BotonEn(raton_);
  for (int n = 1; n <= 3; ++n) {
    if (!geometria_.visibles[n - 1]) continue;
    const SDL_Rect& caja = geometria_.botones[n - 1];
    // Hovering over the button the left press is armed on shows it pressed; hovering alone shows
    // it lighter; anything else shows it plain.
    const Color relleno = n != encima         ? kRellenoBoton
                          : botonArmado_ == n ? kRellenoBotonPulsado
                                              : kRellenoBotonEncima;
    DibujarMarco(caja, relleno, colores_[n - 1]);
    const SDL_Point texto = capa.measureText(pregunta_.botones[n - 1], platform::DialogFont::Bold);
    // The caption's line is centred vertically in the button by its measured height.
    const SDL_Rect linea{caja.x, caja.y + (caja.h - texto.y) / 2, caja.w, texto.y};
    DibujarTextoCentrado(capa.font(platform::DialogFont::Bold), linea, pregunta_.botones[n - 1], kBlanco);
  }
  TerminarVentana();
}

}  // namespace vantrix::dialogs
