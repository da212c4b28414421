/*
 * Carries out HudCanvas's drawing on the platform canvas. Pictures are looked up by name in the
 * image list, and a name the list lacks draws nothing. The two bitmap fonts are built once from
 * the blue glyph pictures and their alphabets. Each TextOut swaps in the glyph picture for the
 * requested colour before writing.
 */
#include "program/hud_canvas.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/image_list.h"

namespace vantrix::program {

CanvasHud::CanvasHud(platform::Canvas& canvas, const platform::ImageList& imagenes,
                     std::string_view alfabetoPeques, std::string_view alfabetoGrandes)
    : canvas_(canvas),
      imagenes_(imagenes),
      peques_(imagenes.share("FontsPequesAzul"), alfabetoPeques),
      grandes_(imagenes.share("FontsGrandesAzul"), alfabetoGrandes) {}

void CanvasHud::Draw(std::string_view imagen, int patron, int x, int y) {
  if (const platform::Picture* picture = imagenes_.find(imagen)) canvas_.draw(*picture, patron, x, y);
}

void CanvasHud::DrawAlpha(std::string_view imagen, int patron, const SDL_Rect& destino, int alpha) {
  const platform::Picture* picture = imagenes_.find(imagen);
  if (picture == nullptr) return;
  canvas_.drawTo(*picture, patron, destino, platform::DrawMode::Blend, alpha);
}

void CanvasHud::DrawPart(std::string_view imagen, int patron, const SDL_Rect& parte, const SDL_Rect& destino) {
  if (const platform::Picture* picture = imagenes_.find(imagen)) canvas_.drawPart(*picture, patron, parte, destino);
}

void CanvasHud::TextOut(std::string_view fuente, int x, int y, std::string_view texto) {
  std::shared_ptr<const platform::Picture> glifos = imagenes_.share(fuente);
  if (!glifos) return;
  // The font is chosen by name prefix: any name starting with "FontsGrandes" uses the 16-pixel
  // font, and every other name uses the small one.
  platform::BitmapFont& font = fuente.starts_with("FontsGrandes") ? grandes_ : peques_;
  font.setPicture(std::move(glifos));
  font.textOut(canvas_, x, y, texto);
}

void CanvasHud::Line(int x1, int y1, int x2, int y2, Uint32 rgb) {
  // The line is drawn as a filled rectangle one pixel thick, and the endpoints may come in either
  // order: (640,0)-(640,480) gives a 1 x 481 rectangle at (640,0).
  canvas_.fillRect(SDL_Rect{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1},
                   rgb);
}

}  // namespace vantrix::program
