/*
 * Tests pixel-level hit tests with ColisionPunto, a point against one sprite, and ColisionSprites,
 * two sprites that overlap. The fixture builds sprites in the scene fixture's engine from text
 * grids where '#' is solid and '.' is transparent. It uses EnemigoPrueba so a test can switch the
 * FormaColision flag. Cases cover margins, rounding of fractional points, opaque pictures, a
 * custom key colour, frames with gaps, rotation, stretching, tiled map objects, and how overlaps
 * are sampled.
 */
#include "stage/collision.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/picture.h"
#include "platform/sprite.h"
#include "scenery_fixture.h"
#include "stage/map_file.h"
#include "stage/map_object.h"

namespace vantrix::stage {
namespace {

using testing::Pixeles;

// Lets a test set NoColision through a plain field. The second test shows that ColisionPunto then
// misses even on solid pixels.
class EnemigoPrueba : public platform::Sprite, public FormaColision {
 public:
  using Sprite::Sprite;
  bool NoColision() const override { return noColision; }
  bool noColision = false;
};

class PuntoEnImagen : public ::testing::Test, protected testing::EscenaPrueba {
 protected:
  // The sprite belongs to the engine and the reference stays valid until the engine removes it.
  // The pattern layout defaults to the whole picture.
  platform::Sprite& sprite(platform::SurfacePtr pixeles, double x, double y,
                           platform::PatternLayout patron = {}) {
    auto imagen = std::make_shared<platform::Picture>("p", std::move(pixeles), patron);
    auto& hecho = engine.create<EnemigoPrueba>();
    hecho.setPicture(std::move(imagen));
    hecho.x = x;
    hecho.y = y;
    return hecho;
  }
};

TEST_F(PuntoEnImagen, SolidAndTransparentPixelsAndMargins) {
  // Solid where '#', a hole where '.'.
  platform::Sprite& s = sprite(Pixeles({"##..", "##..", "....", "...#"}), 10, 20);
  struct Caso {
    double x, y;
    Margenes margenes;
    bool golpe;
  };
  // The point is taken relative to the sprite and rounded. For example, (11.4, 21.4) minus (10,
  // 20) rounds to (1, 1), which is solid, and 11.6 rounds to column 2, which is a hole. A point
  // left of the sprite, such as 9.99, still misses. Margins are given as top, right, bottom, left,
  // and each 1 trims one pixel from that side.
  for (const Caso& caso : {
           Caso{10, 20, {}, true}, Caso{11.4, 21.4, {}, true},            // rounded to (1, 1)
           Caso{12, 20, {}, false},                                       // a hole
           Caso{11.6, 20, {}, false},                                     // rounds onto the hole at column 2
           Caso{13, 23, {}, true}, Caso{14, 23, {}, false},               // right edge is outside
           Caso{9.99, 20, {}, false}, Caso{10, 20, {0, 0, 0, 1}, false},  // left margin
           Caso{11, 20, {0, 0, 0, 1}, true}, Caso{10, 20, {1, 0, 0, 0}, false},  // top margin
           Caso{13, 23, {0, 1, 0, 0}, false},                                    // right margin
           Caso{13, 23, {0, 0, 1, 0}, false},                                    // bottom margin
       }) {
    EXPECT_EQ(ColisionPunto(s, caso.x, caso.y, caso.margenes), caso.golpe) << caso.x << "," << caso.y;
  }
}

TEST_F(PuntoEnImagen, OpaquePicturesAndUntouchableEnemies) {
  platform::Sprite& opaca = sprite(Pixeles({"..", ".."}), 0, 0);
  // With transparency off, even an all-'.' picture is solid at every pixel.
  const_cast<platform::Picture*>(opaca.picture())->setTransparent(false);
  EXPECT_TRUE(ColisionPunto(opaca, 1, 1));

  auto& enemigo = static_cast<EnemigoPrueba&>(sprite(Pixeles({"##", "##"}), 0, 0));
  enemigo.noColision = true;
  EXPECT_FALSE(ColisionPunto(enemigo, 1, 1));

  // A sprite with a size but no picture never reports a hit.
  auto& sinImagen = engine.create<platform::Sprite>();
  sinImagen.width = 10;
  sinImagen.height = 10;
  EXPECT_FALSE(ColisionPunto(sinImagen, 1, 1));
}

TEST_F(PuntoEnImagen, TheMaskUsesThePicturesOwnTransparentColour) {
  // Drawn with red as the key: black pixels are solid, red ones are holes, whatever the corner holds.
  platform::Sprite& s = sprite(Pixeles({"r.", ".r"}), 0, 0);
  // The key colour is changed after the picture is built, and the test shows the mask follows the
  // new key.
  const_cast<platform::Picture*>(s.picture())->setTransparentColor(0xFF0000);
  EXPECT_FALSE(ColisionPunto(s, 0, 0));
  EXPECT_TRUE(ColisionPunto(s, 1, 0));
  EXPECT_TRUE(ColisionPunto(s, 0, 1));
}

TEST_F(PuntoEnImagen, FramesWithSkipsReadTheirOwnPattern) {
  // 2x2 frames, two per row, each followed by a 1-pixel gap. Each frame is solid at one corner.
  platform::Sprite& s =
      sprite(Pixeles({"#...#.", "......", "......", ".#....", "......", "......"}), 0, 0, {2, 2, 1, 1});
  struct Caso {
    int frame;
    double x, y;
    bool golpe;
  };
  // Frame 0 starts at column 0. Frame 1 starts at column 3 (2 wide plus a 1-pixel gap), so its '#'
  // at column 4 is local (1, 0). Frame 2 starts at row 3, column 0, and its '#' at column 1 is
  // again local (1, 0).
  for (const Caso& caso : {Caso{0, 0, 0, true}, Caso{0, 1, 0, false}, Caso{1, 1, 0, true},
                           Caso{1, 0, 0, false}, Caso{2, 1, 0, true}, Caso{2, 0, 0, false}}) {
    s.animStart = caso.frame;
    EXPECT_EQ(ColisionPunto(s, caso.x, caso.y), caso.golpe) << "frame " << caso.frame;
  }
}

TEST_F(PuntoEnImagen, RotatedSpritesAreTestedWhereTheirPixelsWereDrawn) {
  // Solid in the top-right quadrant; turned a quarter clockwise it covers the bottom-right one.
  platform::Sprite& s = sprite(Pixeles({"..##", "..##", "....", "...."}), 0, 0);
  // The angle is in 256ths of a turn, so 64 is a quarter turn and 128 a half turn.
  s.angle = 64;
  EXPECT_TRUE(ColisionPunto(s, 3, 3));
  EXPECT_FALSE(ColisionPunto(s, 3, 0));
  EXPECT_FALSE(ColisionPunto(s, 0, 3));
  s.angle = 128;  // half a turn: bottom-left
  EXPECT_TRUE(ColisionPunto(s, 0, 3));
  EXPECT_FALSE(ColisionPunto(s, 3, 0));
}

TEST_F(PuntoEnImagen, StretchedSpritesReadThePixelShownAtThePoint) {
  platform::Sprite& s = sprite(Pixeles({"#.", "#."}), 0, 0);
  s.stretch = true;
  s.width = 8;  // each pattern column is four pixels wide on screen
  // Screen x 0 to 3 maps to pattern column 0, which is solid, and x 4 to 7 maps to column 1, which
  // is a hole.
  EXPECT_TRUE(ColisionPunto(s, 3, 1));
  EXPECT_FALSE(ColisionPunto(s, 4, 1));
  EXPECT_FALSE(ColisionPunto(s, 7, 1));
}

TEST_F(PuntoEnImagen, MapObjectsRepeatTheirPictureOverTheGrid) {
  mapa->DXImageListMapa->add("t", Pixeles({"#.", ".."}));
  LineaObjetoMapa linea;
  linea.Columnas = 3;
  linea.Lineas = 2;
  linea.X = 100;
  auto& objeto =
      engine.create<TBRMObjetoMapa>(*mapa, linea, mapa->DXImageListMapa->share("t"), OpcionesDibujo{});
  // Three columns of a 2-pixel-wide picture give the object a width of 6.
  ASSERT_EQ(objeto.width, 6);
  for (int columna = 0; columna < 3; ++columna) {
    for (int fila = 0; fila < 2; ++fila) {
      // Each tile's solid pixel is its top-left corner, offset by 2 for each column and each row
      // from X = 100.
      EXPECT_TRUE(ColisionPunto(objeto, 100 + 2 * columna, 2 * fila));
      EXPECT_FALSE(ColisionPunto(objeto, 101 + 2 * columna, 2 * fila));
    }
  }
  // x = 106 is just past the last tile.
  EXPECT_FALSE(ColisionPunto(objeto, 106, 0));
}

class Solapamiento : public PuntoEnImagen {
 protected:
  platform::Sprite& solido(int lado, double x, double y) {
    // A fully white, opaque square, solid at every pixel.
    return sprite(testing::Liso(lado, lado, 0xFFFFFFFF), x, y);
  }
};

// A black (see-through) square with one white pixel at (x, y).
platform::SurfacePtr UnPunto(int lado, int x, int y) {
  platform::SurfacePtr pixeles = testing::Liso(lado, lado, 0xFF000000);
  // The row is addressed through pitch, the surface's bytes per row, and then indexed as 32-bit
  // pixels.
  reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixeles->pixels) + y * pixeles->pitch)[x] = 0xFFFFFFFF;
  return pixeles;
}

TEST_F(Solapamiento, OverlapsAreSampledEveryThirdPixelAndHitAtTheFirstSolidSample) {
  struct Caso {
    const char* que;
    int ladoA;
    platform::SurfacePtr b;
    double bx, by;
    bool choca;
    double x, y;
  };
  // Overlap positions are counted row by row across the overlap rectangle, and only every third
  // one is tested. For the 2x2 overlap at (8, 8), the positions are 0 = (8,8), 1 = (9,8), 2 =
  // (8,9) and 3 = (9,9). B's pixel (1, 0) lands on position 1 and is skipped, while (1, 1) lands
  // on position 3 and hits at (9, 9).
  Caso casos[] = {
      {"a one-pixel overlap is sampled at its only position", 10, testing::Liso(10, 10, 0xFFFFFFFF), 9, 9, true,
       9, 9},
      {"a 2x2 overlap hits at its first position", 10, testing::Liso(10, 10, 0xFFFFFFFF), 8, 8, true, 8, 8},
      {"position 1 of a 2x2 overlap is never sampled", 10, UnPunto(10, 1, 0), 8, 8, false, -1, -1},
      {"position 3 of a 2x2 overlap is", 10, UnPunto(10, 1, 1), 8, 8, true, 9, 9},
      // 300 x 300 overlaps count past 16 bits: 297 * 300 + 297 = 89397 = 3 mod 6.
      {"large overlaps are sampled whole", 300, UnPunto(300, 297, 297), 0, 0, true, 297, 297},
  };
  for (Caso& caso : casos) {
    platform::Sprite& a = solido(caso.ladoA, 0, 0);
    platform::Sprite& b = sprite(std::move(caso.b), caso.bx, caso.by);
    // On a miss the outputs keep these starting values, which is why the miss case expects -1, -1.
    double x = -1, y = -1;
    EXPECT_EQ(ColisionSprites(a, {}, b, {}, x, y), caso.choca) << caso.que;
    EXPECT_DOUBLE_EQ(x, caso.x) << caso.que;
    EXPECT_DOUBLE_EQ(y, caso.y) << caso.que;
    // Removing both sprites after each case keeps them out of the engine when the next case runs.
    a.kill();
    b.kill();
    engine.sweepDead();
  }
}

TEST_F(Solapamiento, AMarginCanRemoveTheOverlap) {
  platform::Sprite& a = solido(10, 0, 0);
  platform::Sprite& b = solido(10, 9, 9);
  double x = -1, y = -1;
  // The squares overlap only at (9, 9). Trimming A's rightmost column leaves no overlap to sample.
  EXPECT_FALSE(ColisionSprites(a, {0, 1, 0, 0}, b, {}, x, y)) << "A's right margin removes the overlap";
}

}  // namespace
}  // namespace vantrix::stage
