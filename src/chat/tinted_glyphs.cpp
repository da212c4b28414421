/*
 * Recolours the bitmap font so chat text can be drawn in any colour. Tenir makes a shaded copy of
 * a font picture in one colour. Tenida caches one copy per colour and clears the cache when the
 * font picture or its pixel buffer changes, or when a new colour arrives while the cache is full.
 * TextOut draws each character's cell from the tinted picture, one cell width per character.
 */
#include "chat/tinted_glyphs.h"

#include <SDL.h>

#include <algorithm>

#include "platform/bitmap_font.h"
#include "platform/canvas.h"
#include "platform/picture.h"
#include "platform/text.h"

namespace vantrix::chat {
namespace {

int Brillo(Uint32 argb) {
  const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  // Integer luma with weights 0.299, 0.587 and 0.114, giving 0 to 255; pure white gives 255.
  return (299 * r + 587 * g + 114 * b) / 1000;
}

Uint32* Fila(SDL_Surface& superficie, int y) {
  // Pitch is in bytes, so the row is found on a byte pointer before being read as 32-bit pixels.
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(superficie.pixels) + y * superficie.pitch);
}

}  // namespace

std::shared_ptr<const platform::Picture> TintedGlyphs::Tenir(const platform::Picture& original,
                                                              std::uint32_t color) {
  auto tenida = std::make_shared<platform::Picture>(original.name(), nullptr);
  tenida->copyFrom(original);
  // A picture without pixels is returned as a plain copy, untinted.
  if (original.pixels() == nullptr) return tenida;
  platform::SurfacePtr pixeles(SDL_DuplicateSurface(const_cast<SDL_Surface*>(original.pixels())));
  // Starting at 1 keeps the later division from dividing by zero when every visible pixel is
  // black.
  int brilloMaximo = 1;
  for (int y = 0; y < pixeles->h; ++y)
    for (int x = 0; x < pixeles->w; ++x)
      if ((original.drawnPixel(x, y) >> 24) != 0)
        brilloMaximo = std::max(brilloMaximo, Brillo(original.pixel(x, y)));

  // A shaded pixel must never land on the key colour, or it would become a hole.
  const Uint32 clave = original.transparent() ? original.transparentColor() : 0xFFFFFFFFu;
  for (int y = 0; y < pixeles->h; ++y) {
    Uint32* fila = Fila(*pixeles, y);
    for (int x = 0; x < pixeles->w; ++x) {
      const Uint32 visto = original.drawnPixel(x, y);
      // Pixels whose drawn alpha is zero are left untouched.
      if ((visto >> 24) == 0) continue;
      const int brillo = Brillo(original.pixel(x, y));
      const auto canal = [&](int desplazamiento) {
        // Each channel is scaled by brightness relative to the brightest pixel. For colour
        // 0x00FFFF, brightness 128 and maximum 255, green and blue both become 128, giving
        // 0x008080.
        return static_cast<Uint32>(((color >> desplazamiento) & 0xFF) * brillo / brilloMaximo)
               << desplazamiento;
      };
      Uint32 rgb = canal(16) | canal(8) | canal(0);
      // Flipping the low bit of each channel moves the colour one step off the key.
      if (rgb == clave) rgb ^= 0x010101;
      // The duplicated surface's alpha byte is kept and only the colour bytes change.
      fila[x] = (fila[x] & 0xFF000000u) | rgb;
    }
  }
  tenida->replacePixels(std::move(pixeles));
  return tenida;
}

const platform::Picture* TintedGlyphs::Tenida(std::uint32_t color) {
  const platform::Picture* origen = fuente_.picture();
  const void* pixeles = origen != nullptr ? origen->pixels() : nullptr;
  const bool otraFuente = origen != origen_ || pixeles != pixelesOrigen_;
  // A changed font or pixel buffer, or a new colour arriving at kMaxColores entries, clears the
  // whole cache.
  if (otraFuente || (tenidas_.size() >= kMaxColores && !tenidas_.contains(color))) {
    tenidas_.clear();
    origen_ = origen;
    pixelesOrigen_ = pixeles;
  }
  // The reset runs before this check, so losing the font picture also empties the cache.
  if (origen == nullptr) return nullptr;
  auto& tenida = tenidas_[color];
  // The tinted copy is built only the first time a colour is asked for.
  if (!tenida) tenida = Tenir(*origen, color);
  return tenida.get();
}

void TintedGlyphs::TextOut(platform::Canvas& canvas, int x, int y, std::string_view texto,
                            std::uint32_t color) {
  const platform::Picture* glifos = Tenida(color);
  if (glifos == nullptr) return;
  const int avance = fuente_.cellWidth();
  for (const char32_t caracter : platform::decodeUtf8(texto)) {
    const int patron = fuente_.patternOf(caracter);
    // A character with no pattern still moves x forward, leaving a blank cell.
    if (patron >= 0) canvas.draw(*glifos, patron, x, y);
    x += avance;
  }
}

}  // namespace vantrix::chat
