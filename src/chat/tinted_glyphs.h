#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

namespace vantrix::platform {
class BitmapFont;
class Canvas;
class Picture;
}  // namespace vantrix::platform

namespace vantrix::chat {

// The bitmap font's glyphs in any colour: a font picture holds one colour, but each author is drawn
// in their own. A tinted copy keeps the glyphs' light and shade (outline, gradient) scaled to the
// colour, and is made once per colour and font picture.
class TintedGlyphs {
 public:
  explicit TintedGlyphs(const platform::BitmapFont& fuente) : fuente_(fuente) {}

  void TextOut(platform::Canvas& canvas, int x, int y, std::string_view texto, std::uint32_t color);

  // A copy of `original` whose visible pixels take `color` (0xRRGGBB), shaded by their brightness.
  static std::shared_ptr<const platform::Picture> Tenir(const platform::Picture& original,
                                                        std::uint32_t color);

 private:
  // Authors come in a handful of colours; past this many the cache starts again.
  static constexpr std::size_t kMaxColores = 16;

  const platform::Picture* Tenida(std::uint32_t color);

  const platform::BitmapFont& fuente_;
  // The font picture the cache was made from, and its pixels (skins replace pixels in place).
  const platform::Picture* origen_ = nullptr;
  const void* pixelesOrigen_ = nullptr;
  std::map<std::uint32_t, std::shared_ptr<const platform::Picture>> tenidas_;
};

}  // namespace vantrix::chat
