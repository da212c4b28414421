/*
 * Flies the stage viewer over the loaded DEMO01 stage. With an end event placed beyond the map's
 * width, the flight follows it there and finishes. Without one, it stops before the tick limit at
 * the map's end without finishing.
 */
#include <gtest/gtest.h>

#include "demo_scenery.h"
#include "stageview/recorrido.h"

namespace vantrix::stage {
namespace {

// The stage viewer's flight over the DEMO01 stage (6400 pixels wide).
class VueloVisor : public testing::EscenarioDemo {
 protected:
  // Flies until the viewer stops, at most `maxTicks`.
  int Volar(stageview::Recorrido& vuelo, int maxTicks) {
    int ticks = 0;
    while (ticks < maxTicks && vuelo.Tick()) ++ticks;
    return ticks;
  }
};

TEST_F(VueloVisor, FollowsTheFlightToAnEndEventBeyondTheMapsWidth) {
  ASSERT_EQ(escenario_->Error(), ecCargado);
  TBRMEvento fin;
  fin.TipoEvento = teFinNivel;
  // Starts beyond the 6400-pixel map, so the camera must go past its width to reach it.
  fin.PosXIniScroll = 7000;
  fin.PosXFinScroll = 8000;
  escenario_->Eventos().ListaOtrosEventos.push_back(fin);
  stageview::Recorrido vuelo(*escenario_, engine_);
  Volar(vuelo, 100000);
  EXPECT_TRUE(vuelo.Terminada());
  EXPECT_GE(vuelo.CamaraX(), 7000);
}

TEST_F(VueloVisor, WithoutAnEndEventStopsAtTheMapsEnd) {
  ASSERT_EQ(escenario_->Error(), ecCargado);
  stageview::Recorrido vuelo(*escenario_, engine_);
  // Fewer ticks than the limit shows the viewer stopped on its own.
  EXPECT_LT(Volar(vuelo, 100000), 100000);
  EXPECT_FALSE(vuelo.Terminada());
  EXPECT_GE(vuelo.CamaraX(), 6400 - 640);
}

}  // namespace
}  // namespace vantrix::stage
