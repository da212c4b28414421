/*
 * Draws the title pictures after the tick logic has stepped them. Each shown picture is looked up
 * by its index-based image name and drawn at its rounded position, blended while it fades.
 * PintarTitulo fixes the order: it fills the background with the colour chosen on the previous
 * tick, steps the pictures, then draws them over it.
 */
#include "shell/skin_title_draw.h"

#include <cmath>

#include "shell/skin_colour.h"
#include "shell/skin_parse.h"
#include "shell/skin_title.h"

namespace vantrix::shell {
namespace {

// A frame past the picture's last one wraps, as a waypoint may name frames the file does not have.
int Cuadro(const TSkinGrafico& g, const platform::Picture& picture) {
  const int cuadros = picture.patternCount();
  if (cuadros <= 0) return 0;
  // A negative position is folded back into range: with 8 frames, -3 % 8 is -3, which becomes 5.
  const int cuadro = static_cast<int>(g.AnimPos) % cuadros;
  return cuadro < 0 ? cuadro + cuadros : cuadro;
}

void DibujarGrafico(const TSkinGrafico& g, const platform::Picture& picture, const PantallaTitulo& pantalla) {
  const int alpha = static_cast<int>(std::lrint(g.alpha));
  // Without transparencies, or at full alpha, the picture is drawn plain at full strength, even in
  // the middle of a fade.
  const bool mezclar = pantalla.Transparencias && alpha < 255;
  pantalla.canvas.draw(
      picture, Cuadro(g, picture), static_cast<int>(std::lrint(g.x)) + pantalla.DesplazamientoPantalla,
      static_cast<int>(std::lrint(g.y)), mezclar ? platform::DrawMode::Blend : platform::DrawMode::Plain,
      mezclar ? alpha : 255);
}

}  // namespace

void DibujarGraficosTitulo(const TSkin& skin, const PantallaTitulo& pantalla) {
  for (std::size_t i = 0; i < skin.menu_picture.size(); ++i) {
    const TSkinGrafico& g = skin.menu_picture[i];
    if (g.bmp.empty() || g.alpha <= 0) continue;
    const platform::Picture* picture = pantalla.imagenes.find(NombreImagenTitulo(static_cast<int>(i)));
    // A picture whose image was not registered is skipped.
    if (picture) DibujarGrafico(g, *picture, pantalla);
  }
}

void PintarTitulo(TSkin& skin, TColor& colorFondo, double moveCount, const PantallaTitulo& pantalla) {
  pantalla.canvas.fill(ColorRGB(colorFondo));
  AvanzarGraficosTitulo(skin, moveCount, colorFondo);
  DibujarGraficosTitulo(skin, pantalla);
}

}  // namespace vantrix::shell
