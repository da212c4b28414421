/*
 * Pixel tests for sprites. ColisionPunto rejects points outside the shrunk rectangle or on a
 * sprite that refuses hits, then SolidoEnPunto maps the point into the picture, undoing rotation
 * and tile scaling, and reads its solid mask. ColisionSprites intersects two shrunk rectangles and
 * samples the overlap through ColisionPunto on both sprites until one pixel is solid in each.
 */
#include "stage/collision.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/picture.h"
#include "platform/sprite.h"
#include "shell/log/log.h"

namespace vantrix::stage {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Punto {
  long x;
  long y;
};

// The remainder is never negative: Modulo(-3, 10) is 7, so a point before the tile's edge wraps
// into the tile.
long Modulo(long valor, long divisor) {
  const long resto = valor % divisor;
  return resto < 0 ? resto + divisor : resto;
}

// The drawing turns the picture clockwise about the tile's centre; turning the point back finds the
// picture pixel that was drawn under it.
Punto GirarAlReves(Punto local, int angulo, int anchoTesela, int altoTesela) {
  // A full turn is 256 steps, and the minus sign undoes the clockwise drawing; angle 64 gives
  // -pi/2.
  const double radianes = -(angulo & 255) * 2 * kPi / 256;
  const double cx = anchoTesela / 2.0;
  const double cy = altoTesela / 2.0;
  const double dx = local.x - cx;
  const double dy = local.y - cy;
  const long x = std::lrint(dx * std::cos(radianes) - dy * std::sin(radianes) + cx);
  const long y = std::lrint(dx * std::sin(radianes) + dy * std::cos(radianes) + cy);
  // Clamped so that rounding at the edge never reads outside the tile.
  return {std::clamp(x, 0L, static_cast<long>(anchoTesela - 1)),
          std::clamp(y, 0L, static_cast<long>(altoTesela - 1))};
}

bool SolidoEnPunto(const platform::Sprite& sprite, const FormaColision* forma, double x, double y) {
  const platform::Picture* imagen = sprite.picture();
  if (imagen == nullptr || imagen->patternWidth() <= 0 || imagen->patternHeight() <= 0) return false;
  // A picture that needs no blending has no holes, so every point of it counts as solid.
  if (!imagen->needsBlending()) return true;

  const int columnas = forma ? std::max(1, forma->ColumnasColision()) : 1;
  const int lineas = forma ? std::max(1, forma->LineasColision()) : 1;
  // Tile size: a sprite 200 wide with 4 columns tests 50-pixel tiles, and max keeps each size at
  // least 1.
  const int anchoTesela = std::max(1, sprite.width / columnas);
  const int altoTesela = std::max(1, sprite.height / lineas);

  Punto local{std::lrint(x - sprite.x), std::lrint(y - sprite.y)};
  if ((sprite.angle & 255) != 0) local = GirarAlReves(local, sprite.angle, anchoTesela, altoTesela);

  const int anchoPatron = imagen->patternWidth();
  const int altoPatron = imagen->patternHeight();
  // Scales the point from the tile into the pattern: x 25 in a 50-pixel tile over a 32-pixel
  // pattern reads column 16.
  const long enTeselaX = Modulo(local.x, anchoTesela) * anchoPatron / anchoTesela;
  const long enTeselaY = Modulo(local.y, altoTesela) * altoPatron / altoTesela;

  const int fotograma = std::max(0, sprite.frame());
  const int porFila = imagen->framesPerRow();
  // Moves into the current frame: with 4 frames per row, frame 5 is column 1 of row 1, and each
  // step adds the pattern size plus the gap between patterns.
  const long columna =
      enTeselaX + static_cast<long>(fotograma % porFila) * (anchoPatron + imagen->skipWidth());
  const long fila = enTeselaY + static_cast<long>(fotograma / porFila) * (altoPatron + imagen->skipHeight());
  return imagen->mask().isSolid(static_cast<int>(columna), static_cast<int>(fila));
}

}  // namespace

bool ColisionPunto(const platform::Sprite& sprite, double x, double y, const Margenes& margenes) {
  try {
    // The rectangle first: most points tested lie outside it, and the type test costs far more.
    if (x < sprite.x + margenes.izquierda || x >= sprite.x + sprite.width - margenes.derecha) return false;
    if (y < sprite.y + margenes.arriba || y >= sprite.y + sprite.height - margenes.abajo) return false;
    const auto* forma = dynamic_cast<const FormaColision*>(&sprite);
    if (forma != nullptr && forma->NoColision()) return false;
    return SolidoEnPunto(sprite, forma, x, y);
  } catch (const std::exception& e) {
    shell::LogError(e, "ERROR comprobando colisión punto");
    return false;
  }
}

bool ColisionSprites(const platform::Sprite& a, const Margenes& ma, const platform::Sprite& b,
                     const Margenes& mb, double& x, double& y) {
  if (!(b.x + mb.izquierda < a.x + a.width - ma.derecha && b.x + b.width - mb.derecha > a.x + ma.izquierda &&
        b.y + mb.arriba < a.y + a.height - ma.abajo && a.y + ma.arriba < b.y + b.height - mb.abajo)) {
    return false;
  }
  // Each sprite's start inside the overlap, measured from its own shrunk left or top edge; only
  // the sprite that starts later gets a positive offset.
  const auto desplazamiento = [](double valor) { return std::max(0L, std::lrint(valor)); };
  const long dxA = desplazamiento((b.x + mb.izquierda) - (a.x + ma.izquierda));
  const long dyA = desplazamiento((b.y + mb.arriba) - (a.y + ma.arriba));
  const long dxB = desplazamiento((a.x + ma.izquierda) - (b.x + mb.izquierda));
  const long dyB = desplazamiento((a.y + ma.arriba) - (b.y + mb.arriba));
  // The overlap is the smaller remaining span of the two sprites, capped at either sprite's full
  // size.
  const long ancho =
      std::min({a.width - dxA, b.width - dxB, static_cast<long>(b.width), static_cast<long>(a.width)});
  const long alto =
      std::min({a.height - dyA, b.height - dyB, static_cast<long>(b.height), static_cast<long>(a.height)});
  if (ancho <= 0 || alto <= 0) return false;

  // Counted in 64 bits: large overlaps are sampled whole.
  const long long area = static_cast<long long>(ancho) * alto;
  // Two interleaved passes: k = 0, 6, 12 and so on first, then 3, 9, 15 and so on, so a coarse
  // grid covers the whole overlap before its gaps are tried.
  for (long long inicio : {0LL, 3LL}) {
    for (long long k = inicio; k < area; k += 6) {
      // Row and column come from the flat index: with ancho 10, k 23 is row 2, column 3, and the
      // same offset is tested in both sprites.
      const long fila = static_cast<long>(k / ancho);
      const long columna = static_cast<long>(k % ancho);
      const double ax = std::nearbyint(a.x + dxA + columna);
      const double ay = std::nearbyint(a.y + dyA + fila);
      if (!ColisionPunto(a, ax, ay, ma)) continue;
      if (!ColisionPunto(b, std::nearbyint(b.x + dxB + columna), std::nearbyint(b.y + dyB + fila), mb))
        continue;
      x = ax;
      y = ay;
      return true;
    }
  }
  return false;
}

}  // namespace vantrix::stage
