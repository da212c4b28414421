#pragma once

#include <cstdint>
#include <string_view>

#include "chat/tinted_glyphs.h"
#include "chat/chat_surface.h"

namespace vantrix::platform {
class BitmapFont;
class Canvas;
class TextRenderer;
}  // namespace vantrix::platform

namespace vantrix::chat {

// The panel drawn on the game's canvas: TrueType text through the text renderer, bitmap text through
// the small font. Everything is borrowed and must outlive it.
class CanvasChatSurface final : public ChatSurface {
 public:
  // The family the chat asks for; the font registry maps it to the fonts we ship.
  static constexpr std::string_view kFamilia = "Verdana";

  CanvasChatSurface(platform::Canvas& canvas, platform::TextRenderer& texto, const platform::BitmapFont& fuente);

  // False while the display is being re-made: text mode then falls back to the bitmap font.
  void SetPreparado(bool preparado) { preparado_ = preparado; }

  int AnchoSuperficie() const override;
  bool Preparado() const override;
  int AnchoTexto(std::string_view texto, int puntos) override;
  void Texto(int x, int y, std::string_view texto, int puntos, std::uint32_t color) override;
  int AvanceFuente() const override;
  void TextoFuente(int x, int y, std::string_view texto) override;
  void TextoFuenteEnColor(int x, int y, std::string_view texto, std::uint32_t color) override;

 private:
  platform::Canvas& canvas_;
  platform::TextRenderer& texto_;
  const platform::BitmapFont& fuente_;
  TintedGlyphs tenidos_;
  bool preparado_ = true;
};

}  // namespace vantrix::chat
