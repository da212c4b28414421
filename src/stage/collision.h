#pragma once

#include <cstdint>

namespace vantrix::platform {
class Sprite;
}

namespace vantrix::stage {

// What a sprite can tell the pixel tests beyond its picture. Sprites that do not implement it are
// tested as one copy of their picture that can always be hit.
class FormaColision {
 public:
  virtual ~FormaColision() = default;
  // An enemy that nothing may hit.
  virtual bool NoColision() const { return false; }
  // Copies of the picture side by side and stacked (map objects).
  virtual int ColumnasColision() const { return 1; }
  virtual int LineasColision() const { return 1; }
};

// Shrinks a sprite's tested rectangle on each side, in pixels.
struct Margenes {
  std::int16_t arriba = 0;
  std::int16_t derecha = 0;
  std::int16_t abajo = 0;
  std::int16_t izquierda = 0;
};

// Point-in-picture test, in the engine's coordinates (those of sprite X and Y). True when (x, y) lies
// inside the sprite's rectangle shrunk by `margenes` and the picture is solid there: the pixel is not
// the picture's own transparent colour (the colour it is drawn with) nor an alpha hole. A rotated
// sprite is tested where its picture was drawn; a stretched one (a tile bigger or smaller than the
// pattern) has the point scaled into the pattern, so that it reads the pixel shown there. A sprite
// without a picture is never hit. Whatever the user's TipoColision setting, the picture's solid mask is
// read: every way of reading pixels gives the same answer there.
bool ColisionPunto(const platform::Sprite& sprite, double x, double y, const Margenes& margenes = {});

// Pixel-exact overlap of two sprites: their shrunk rectangles must overlap, then the overlap is sampled
// in two passes (every sixth pixel from the first, then every sixth from the fourth) until a point is
// solid in both. `x`, `y` receive that point of `a`.
bool ColisionSprites(const platform::Sprite& a, const Margenes& margenesA, const platform::Sprite& b,
                     const Margenes& margenesB, double& x, double& y);

}  // namespace vantrix::stage
