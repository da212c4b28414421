#pragma once

#include <cstdint>
#include <string_view>

namespace vantrix::chat {

// What the panel draws on: TrueType text (text mode) or the small bitmap font. The game's surface
// implements it (CanvasChatSurface); tests record the calls.
class ChatSurface {
 public:
  virtual ~ChatSurface() = default;

  virtual int AnchoSuperficie() const = 0;
  // The surface can take TrueType text now.
  virtual bool Preparado() const = 0;

  // Text mode: the chat's TrueType family at `puntos` (at 96 dpi).
  virtual int AnchoTexto(std::string_view texto, int puntos) = 0;
  virtual void Texto(int x, int y, std::string_view texto, int puntos, std::uint32_t color) = 0;

  // Bitmap mode: every character takes one cell of this width.
  virtual int AvanceFuente() const = 0;
  // In the font's own colour.
  virtual void TextoFuente(int x, int y, std::string_view texto) = 0;
  // The same glyphs in another colour.
  virtual void TextoFuenteEnColor(int x, int y, std::string_view texto, std::uint32_t color) = 0;
};

}  // namespace vantrix::chat
