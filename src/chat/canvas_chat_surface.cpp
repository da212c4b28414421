/*
 * Implements the chat surface on the game canvas. TrueType measuring and drawing go through the
 * text renderer, with a style built per call from kFamilia, a point size and a colour. Bitmap text
 * goes straight through the font, or through the tinted glyphs built from that same font when a
 * colour is asked for. Preparado needs both the flag and a live renderer.
 */
#include "chat/canvas_chat_surface.h"

#include <string>

#include "chat/chat_colours.h"
#include "platform/bitmap_font.h"
#include "platform/canvas.h"
#include "platform/text_renderer.h"

namespace vantrix::chat {
namespace {

// Builds a fresh style on every call; the 0xRRGGBB colour is converted by ColorSdl.
platform::TextStyle Estilo(int puntos, std::uint32_t color) {
  platform::TextStyle estilo;
  estilo.family = std::string(CanvasChatSurface::kFamilia);
  estilo.points = puntos;
  estilo.colour = ColorSdl(color);
  return estilo;
}

}  // namespace

CanvasChatSurface::CanvasChatSurface(platform::Canvas& canvas, platform::TextRenderer& texto,
                           const platform::BitmapFont& fuente)
    : canvas_(canvas), texto_(texto), fuente_(fuente), tenidos_(fuente) {}

int CanvasChatSurface::AnchoSuperficie() const { return canvas_.logicalWidth(); }

bool CanvasChatSurface::Preparado() const { return preparado_ && canvas_.renderer() != nullptr; }

int CanvasChatSurface::AnchoTexto(std::string_view texto, int puntos) {
  // Measures with a fixed white style and returns only the x of the extent.
  return texto_.extent(Estilo(puntos, 0xFFFFFF), texto).x;
}

void CanvasChatSurface::Texto(int x, int y, std::string_view texto, int puntos, std::uint32_t color) {
  texto_.draw(Estilo(puntos, color), texto, x, y);
}

int CanvasChatSurface::AvanceFuente() const { return fuente_.cellWidth(); }

void CanvasChatSurface::TextoFuente(int x, int y, std::string_view texto) {
  fuente_.textOut(canvas_, x, y, texto);
}

void CanvasChatSurface::TextoFuenteEnColor(int x, int y, std::string_view texto, std::uint32_t color) {
  // Coloured bitmap text uses the tinted glyph set rather than the plain font.
  tenidos_.TextOut(canvas_, x, y, texto, color);
}

}  // namespace vantrix::chat
