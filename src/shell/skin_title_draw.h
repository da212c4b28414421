#pragma once

#include "platform/canvas.h"
#include "platform/image_list.h"
#include "shell/skin_records.h"

namespace vantrix::shell {

// Where and how the title pictures are drawn.
struct PantallaTitulo {
  platform::Canvas& canvas;
  const platform::ImageList& imagenes;
  int DesplazamientoPantalla = 0;  // the 4:3 screen's left edge on a wide canvas
  bool Transparencias = true;      // fading pictures blend; otherwise they show at once
};

// Draws every title picture that shows (alpha above 0), in index order, each over the previous ones.
void DibujarGraficosTitulo(const TSkin& skin, const PantallaTitulo& pantalla);

// The skin's part of a title tick: fills the screen with `colorFondo`, steps the pictures (which may
// change `colorFondo` for the next frame) and draws them.
void PintarTitulo(TSkin& skin, TColor& colorFondo, double moveCount, const PantallaTitulo& pantalla);

}  // namespace vantrix::shell
