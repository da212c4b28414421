/*
 * Draws stage scenery on a headless canvas and reads the pixels back to check how map objects
 * tile, blend and scroll and how background layers cover the view. The fixture adds two 4 x 4
 * pictures to the empty stage from EscenaPrueba and creates objects through its sprite engine.
 * dibujar clears the canvas to kGris, draws every sprite and returns the pixels, so every expected
 * colour is a picture mixed over that grey.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/canvas.h"
#include "scenery_fixture.h"
#include "stage/background_layer.h"
#include "stage/map_file.h"
#include "stage/map_object.h"
#include "support/colour_check.h"

namespace vantrix::stage {
namespace {

// The backdrop, 64 in each channel; the blend results below are worked from it.
constexpr Uint32 kGris = 0x404040;

using vantrix::testing::ExpectColour;

// The headless canvas: SDL's software renderer, which draws subtraction on the CPU.
class DibujoEscenario : public ::testing::Test, protected testing::EscenaPrueba {
 protected:
  DibujoEscenario() {
    std::string error;
    canvas = platform::Canvas::createHeadless(640, error);
    EXPECT_TRUE(canvas) << error;
    // 4 x 4, with its top-left pixel the black transparent colour.
    mapa->DXImageListMapa->add("rojo", conEsquinaNegra(0xFFFF0000));
    mapa->DXImageListMapa->add("oscuro", conEsquinaNegra(0xFF201030));
  }
  static platform::SurfacePtr conEsquinaNegra(Uint32 argb) {
    platform::SurfacePtr pixeles = testing::Liso(4, 4, argb);
    // Pixel 0 is the top-left of the surface, so every tiled copy has a transparent hole at its
    // own top-left corner.
    static_cast<Uint32*>(pixeles->pixels)[0] = 0xFF000000;
    return pixeles;
  }
  // Places a map object at (x, 20) that repeats its picture columnas by lineas times with the
  // given alpha and draw type, sharing the picture held by the map's image list.
  TBRMObjetoMapa& objeto(const std::string& grafico, int x, int columnas, int lineas, int alpha,
                         int tipoDraw) {
    LineaObjetoMapa linea;
    linea.X = x;
    linea.Y = 20;
    linea.Columnas = columnas;
    linea.Lineas = lineas;
    linea.Alpha = alpha;
    linea.TipoDraw = tipoDraw;
    linea.Grafico = grafico;
    return engine.create<TBRMObjetoMapa>(*mapa, linea, mapa->DXImageListMapa->share(grafico),
                                         OpcionesDibujo{});
  }
  platform::PixelImage dibujar() {
    canvas->beginScene();
    canvas->fill(kGris);
    engine.draw(*canvas);
    return canvas->readPixels();
  }

  std::unique_ptr<platform::Canvas> canvas;
};

TEST_F(DibujoEscenario, ATiledObjectRepeatsItsPictureWithItsHoles) {
  // Three columns and two rows of a 4-pixel picture cover x 10..21 and y 20..27.
  TBRMObjetoMapa& o = objeto("rojo", 10, 3, 2, 255, 0);
  const platform::PixelImage imagen = dibujar();
  for (int columna = 0; columna < 3; ++columna) {
    for (int fila = 0; fila < 2; ++fila) {
      const int x = 10 + 4 * columna;
      const int y = 20 + 4 * fila;
      ExpectColour(imagen.at(x, y), 0x40, 0x40, 0x40, 0);  // the key pixel of each copy
      ExpectColour(imagen.at(x + 1, y), 255, 0, 0, 0);
      ExpectColour(imagen.at(x + 3, y + 3), 255, 0, 0, 0);
    }
  }
  // (22, 21) is just right of the last column and (11, 28) just below the last row, so both stay
  // grey.
  ExpectColour(imagen.at(22, 21), 0x40, 0x40, 0x40, 0);
  ExpectColour(imagen.at(11, 28), 0x40, 0x40, 0x40, 0);
  EXPECT_TRUE(o.EstoyVisible);
  // The visible extent is 3 x 4 = 12 by 2 x 4 = 8.
  EXPECT_EQ(o.WidthVisible, 12);
  EXPECT_EQ(o.HeightVisible, 8);

  // Scrolled 100 px: the plane-0 object moves with the world; its visible extent stays in stage units.
  engine.setPosition(-5, 0);
  engine.move(0);
  const platform::PixelImage movida = dibujar();
  // Shifted 5 pixels left, the copies start at x 5, 9 and 13; (6, 21) misses every key pixel and
  // is red, while 17 lies past the right edge at 16 and is grey.
  ExpectColour(movida.at(6, 21), 255, 0, 0, 0);
  ExpectColour(movida.at(17, 21), 0x40, 0x40, 0x40, 0);
  EXPECT_EQ(o.XVisible, 10);
}

TEST_F(DibujoEscenario, EachDrawingModeGivesItsColour) {
  // Every object is a single 4 x 4 copy; sampling at y 21 and one pixel right of x avoids the key
  // pixel.
  objeto("rojo", 0, 1, 1, 255, 0);     // plain
  objeto("rojo", 10, 1, 1, 128, 0);    // blended
  objeto("rojo", 20, 1, 1, 128, 1);    // additive
  objeto("oscuro", 30, 1, 1, 255, 2);  // subtractive
  objeto("oscuro", 40, 1, 1, 128, 2);
  mapa->NoPintarObjetos = false;
  const platform::PixelImage imagen = dibujar();
  ExpectColour(imagen.at(1, 21), 255, 0, 0, 1);
  // Half-alpha red over grey gives 255/2 + 64/2 = 160 for red and 64/2 = 32 for green and blue.
  ExpectColour(imagen.at(11, 21), 160, 32, 32, 2);
  // Additive at half alpha adds 255 x 128/255 = 128 to red, 64 + 128 = 192, and nothing to green
  // or blue.
  ExpectColour(imagen.at(21, 21), 192, 64, 64, 1);
  // Full subtraction of 0x201030 from 0x40 in each channel leaves 0x20, 0x30 and 0x10.
  ExpectColour(imagen.at(31, 21), 0x20, 0x30, 0x10, 1);
  ExpectColour(imagen.at(41, 21), 64 - 0x20 * 128 / 255, 64 - 0x10 * 128 / 255, 64 - 0x30 * 128 / 255, 1);
  ExpectColour(imagen.at(30, 20), 0x40, 0x40, 0x40, 0);  // holes subtract nothing

  mapa->NoPintarObjetos = true;
  ExpectColour(dibujar().at(1, 21), 0x40, 0x40, 0x40, 0);
}

// Each case shows a single layer at half opacity and samples the corners and the middle of the 640
// x 480 view.
TEST_F(DibujoEscenario, LayersCoverTheViewInTheirModeAndModeThreeShowsNothing) {
  mapa->DXImageListFondo->add("azul", testing::Liso(32, 32, 0xFF000080));
  mapa->DXImageListFondo->add("gris", testing::Liso(32, 32, 0xFF202020));
  // The layers are read from index 1, so four entries are needed for layers 1 to 3.
  mapa->InfoFondo.resize(4);
  mapa->InfoFondo[1].Grafico = "azul";
  mapa->InfoFondo[2].Grafico = "gris";
  mapa->InfoFondo[2].TipoDraw = 2;
  mapa->InfoFondo[3].Grafico = "azul";
  mapa->InfoFondo[3].TipoDraw = 3;
  CapasFondo capas(engine, *mapa);
  struct Caso {
    int capa;
    int r, g, b;
  };
  // Navy at half opacity gives 64/2 = 0x20 for red and green and (128 + 64)/2 = 0x60 for blue;
  // grey 0x20 subtracted at half gives 64 - 16 = 48; mode 3 leaves the background untouched.
  for (const Caso& caso : {Caso{1, 0x20, 0x20, 0x60}, Caso{2, 48, 48, 48}, Caso{3, 0x40, 0x40, 0x40}}) {
    // Hiding every layer first leaves only the case's layer drawn.
    for (int n = 1; n <= 3; ++n) capas.Capa(n)->visible = false;
    TBRMFondo& capa = *capas.Capa(caso.capa);
    capa.Aparecer(16 * 128, 255);  // half opacity
    const platform::PixelImage imagen = dibujar();
    for (int x : {0, 331, 639}) {
      for (int y : {0, 479}) ExpectColour(imagen.at(x, y), caso.r, caso.g, caso.b, 2);
    }
  }
}

}  // namespace
}  // namespace vantrix::stage
