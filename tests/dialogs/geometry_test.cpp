/*
 * Checks the layout arithmetic of the message and wait dialogs. Redondear rounds halves to the
 * even neighbour. CalcularGeometriaMensaje derives the window, label and button rectangles from a
 * DPI scale (dpi / 96), the buttons shown and the measured text size. CalcularGeometriaEspera
 * keeps the wait label's width within bounds, and Centrar places one window inside another. The
 * expected sizes are 96-dpi base lengths times the scale, rounded with Redondear.
 */
#include <gtest/gtest.h>

#include "dialogs/dialog_geometry.h"

namespace vantrix::dialogs {
namespace {

// 2.4999 and 2.5001 show that only an exact half goes to the even side. 187.5 goes up to 188
// because 188 is even.
TEST(Redondear, HalvesGoToTheEvenNeighbour) {
  const struct {
    double valor;
    int esperado;
  } casos[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},    {-0.5, 0},
               {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {187.5, 188}};
  for (const auto& caso : casos) EXPECT_EQ(Redondear(caso.valor), caso.esperado) << caso.valor;
}

// One row of the width table: the DPI, which buttons are shown (left, centre, right, going by the
// side and centre cases), the measured text size, and the expected window and label widths.
struct CasoMensaje {
  const char* nombre;
  double dpi;
  BotonesVisibles visibles;
  SDL_Point texto;
  int anchoVentana;
  int anchoTexto;
};

// At 96 dpi the label is at least 300 wide when one button place is needed, and 440 when the
// centre button has a neighbour. It is never wider than 600, and the window adds 20 on each side.
// At 120 dpi these become 375, 550, 750 and 25 a side, e.g. 550 + 50 = 600.
TEST(GeometriaMensaje, WindowAndLabelWidths) {
  const CasoMensaje casos[] = {
      {"one button, short text", 96, {false, true, false}, {50, 19}, 340, 300},
      {"one button, text just under the minimum", 96, {true, false, false}, {299, 19}, 340, 300},
      {"three buttons, text of 440", 96, {true, true, true}, {440, 19}, 480, 440},
      {"three buttons, short text", 96, {true, true, true}, {10, 19}, 480, 440},
      {"three buttons, text of 441", 96, {true, true, true}, {441, 19}, 481, 441},
      {"long line is cut at 600", 96, {false, true, false}, {900, 19}, 640, 600},
      {"line of exactly 600 is kept", 96, {false, true, false}, {600, 19}, 640, 600},
      {"side buttons only", 96, {true, false, true}, {10, 19}, 340, 300},
      {"centre button with a neighbour gets three places", 96, {true, true, false}, {10, 19}, 480, 440},
      {"no button at all", 96, {false, false, false}, {10, 19}, 340, 300},
      {"120 dpi, one button", 120, {false, true, false}, {50, 24}, 425, 375},
      {"120 dpi, three buttons", 120, {true, true, true}, {50, 24}, 600, 550},
      {"120 dpi, long line", 120, {true, false, false}, {2000, 24}, 800, 750},
  };
  for (const CasoMensaje& caso : casos) {
    const GeometriaMensaje g = CalcularGeometriaMensaje(caso.dpi / 96.0, caso.visibles, caso.texto);
    EXPECT_EQ(g.ventana.x, caso.anchoVentana) << caso.nombre;
    EXPECT_EQ(g.texto.w, caso.anchoTexto) << caso.nombre;
    EXPECT_EQ(g.texto.h, caso.texto.y) << caso.nombre;
  }
}

TEST(GeometriaMensaje, PlacesAt96Dpi) {
  const GeometriaMensaje g = CalcularGeometriaMensaje(1.0, {true, true, true}, {200, 38});
  // The window is 90 plus the text height tall, so 128 here, and the button row below is measured
  // up from that.
  EXPECT_EQ(g.ventana.y, 90 + 38);
  EXPECT_EQ(g.texto.x, 20);
  EXPECT_EQ(g.texto.y, 24);
  // Buttons 140 x 29, 12 above the bottom edge, at 20, 170 and 320 in a 480-wide window.
  const int arriba = 128 - 12 - 29;
  EXPECT_EQ(g.botones[0].x, 20);
  // (480 - 140) / 2 = 170 centres the middle button, and 480 - 20 - 140 = 320 puts the last one
  // flush with the right margin.
  EXPECT_EQ(g.botones[1].x, 170);
  EXPECT_EQ(g.botones[2].x, 320);
  for (const SDL_Rect& b : g.botones) {
    EXPECT_EQ(b.y, arriba);
    EXPECT_EQ(b.w, 140);
    EXPECT_EQ(b.h, 29);
  }
}

TEST(GeometriaMensaje, ButtonsKeepTheirAnchorsInAWiderWindow) {
  const GeometriaMensaje g = CalcularGeometriaMensaje(1.0, {true, true, true}, {560, 19});
  ASSERT_EQ(g.ventana.x, 600);
  EXPECT_EQ(g.botones[0].x, 20);               // left edge
  EXPECT_EQ(g.botones[1].x, (600 - 140) / 2);  // centre
  EXPECT_EQ(g.botones[2].x, 600 - 20 - 140);   // right edge
}

TEST(GeometriaMensaje, ScalesAt120Dpi) {
  const GeometriaMensaje g = CalcularGeometriaMensaje(1.25, {true, false, true}, {100, 24});
  // The 20 and 24 text offsets scale to 25 and 30.
  EXPECT_EQ(g.texto.x, 25);
  EXPECT_EQ(g.texto.y, 30);
  EXPECT_EQ(g.ventana.y, Redondear(112.5) + 24);  // 112 + 24: halves go to even
  EXPECT_EQ(g.botones[0].w, 175);
  EXPECT_EQ(g.botones[0].h, 36);  // 36.25
  EXPECT_EQ(g.botones[2].x, g.ventana.x - 25 - 175);
}

TEST(GeometriaEspera, WidthIsKeptBetween250And580) {
  const struct {
    double dpi;
    int anchoTexto;
    int esperado;
  } casos[] = {{96, 10, 250},  {96, 250, 250}, {96, 400, 400},  {96, 580, 580},
               {96, 900, 580}, {120, 10, 312}, {120, 1000, 725}};
  for (const auto& caso : casos) {
    // At 120 dpi the minimum becomes Redondear(312.5) = 312 and the maximum becomes 580 × 1.25 =
    // 725.
    const GeometriaEspera g = CalcularGeometriaEspera(caso.dpi / 96.0, {caso.anchoTexto, 19});
    EXPECT_EQ(g.texto.w, caso.esperado) << caso.dpi << " " << caso.anchoTexto;
    EXPECT_EQ(g.ventana.x, Redondear(40 * caso.dpi / 96.0) + caso.esperado);
    EXPECT_EQ(g.ventana.y, Redondear(64 * caso.dpi / 96.0) + 19);
  }
}

TEST(Centrar, TruncatesTowardZero) {
  // (640 - 341) / 2 = 149.5 and (480 - 109) / 2 = 185.5 both lose their half. The next case adds
  // the main window's origin: 100 + 80 = 180.
  EXPECT_EQ(Centrar({0, 0, 640, 480}, {341, 109}).x, 149);
  EXPECT_EQ(Centrar({0, 0, 640, 480}, {341, 109}).y, 185);
  EXPECT_EQ(Centrar({100, 50, 640, 480}, {480, 128}).x, 180);
  // A window wider than the main one: (300 - 341) / 2 is -20, not -21.
  EXPECT_EQ(Centrar({0, 0, 300, 100}, {341, 109}).x, -20);
  // (100 - 109) / 2 = -4.5 becomes -4, again toward zero.
  EXPECT_EQ(Centrar({0, 0, 300, 100}, {341, 109}).y, -4);
}

}  // namespace
}  // namespace vantrix::dialogs
