/*
 * Draws chat text on the platform canvas. TrueType calls go to the text renderer with a style
 * built from the chat family, point size and colour. Plain bitmap calls go straight to the font.
 * Coloured bitmap text goes through a TintedGlyphs cache built over the same font.
 */
#include "chat/lienzo_canvas.h"

#include <string>

#include "chat/colores_chat.h"
#include "platform/bitmap_font.h"
#include "platform/canvas.h"
#include "platform/text_renderer.h"

namespace vantrix::chat {
namespace {

platform::TextStyle Estilo(int puntos, std::uint32_t color) {
  platform::TextStyle estilo;
  estilo.family = std::string(LienzoCanvas::kFamilia);
  estilo.points = puntos;
  estilo.colour = ColorSdl(color);
  return estilo;
}

}  // namespace

LienzoCanvas::LienzoCanvas(platform::Canvas& canvas, platform::TextRenderer& texto,
                           const platform::BitmapFont& fuente)
    : canvas_(canvas), texto_(texto), fuente_(fuente), tenidos_(fuente) {}

int LienzoCanvas::AnchoSuperficie() const { return canvas_.logicalWidth(); }

// Both the ready flag and a live renderer are needed before TrueType text is drawn.
bool LienzoCanvas::Preparado() const { return preparado_ && canvas_.renderer() != nullptr; }

int LienzoCanvas::AnchoTexto(std::string_view texto, int puntos) {
  // Colour does not affect the measured width, so white is used.
  return texto_.extent(Estilo(puntos, 0xFFFFFF), texto).x;
}

void LienzoCanvas::Texto(int x, int y, std::string_view texto, int puntos, std::uint32_t color) {
  texto_.draw(Estilo(puntos, color), texto, x, y);
}

int LienzoCanvas::AvanceFuente() const { return fuente_.cellWidth(); }

void LienzoCanvas::TextoFuente(int x, int y, std::string_view texto) {
  fuente_.textOut(canvas_, x, y, texto);
}

void LienzoCanvas::TextoFuenteEnColor(int x, int y, std::string_view texto, std::uint32_t color) {
  tenidos_.TextOut(canvas_, x, y, texto, color);
}

}  // namespace vantrix::chat
