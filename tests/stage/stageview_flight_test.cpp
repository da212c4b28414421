#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/image_list.h"
#include "platform/sprite_engine.h"
#include "stage/stage_scenery.h"
#include "stage_test_support.h"
#include "stageview/recorrido.h"
#include "support/temp_dir.h"

namespace vantrix::stage {
namespace {

namespace fs = std::filesystem;

// The stage viewer's flight over the DEMO01 stage (6400 pixels wide).
class VueloVisor : public ::testing::Test {
 protected:
  VueloVisor() {
    const fs::path demo = testing::EscribirDemo01(dir_ / "Mapas", dir_ / "Programa");
    ParametrosMapa parametros;
    parametros.PathMapa = demo;
    parametros.PathPrivado = dir_ / "Programa";
    escenario_ = std::make_unique<StageScenery>(engine_, parametros, &principal_, OpcionesEscenario{});
  }
  // Flies until the viewer stops, at most `maxTicks`.
  int Volar(stageview::Recorrido& vuelo, int maxTicks) {
    int ticks = 0;
    while (ticks < maxTicks && vuelo.Tick()) ++ticks;
    return ticks;
  }

  vantrix::testing::TempDir dir_;
  platform::SpriteEngine engine_{640, 480};
  platform::ImageList principal_;
  std::unique_ptr<StageScenery> escenario_;
};

TEST_F(VueloVisor, FollowsTheFlightToAnEndEventBeyondTheMapsWidth) {
  ASSERT_EQ(escenario_->Error(), ecCargado);
  TBRMEvento fin;
  fin.TipoEvento = teFinNivel;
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
  EXPECT_LT(Volar(vuelo, 100000), 100000);
  EXPECT_FALSE(vuelo.Terminada());
  EXPECT_GE(vuelo.CamaraX(), 6400 - 640);
}

}  // namespace
}  // namespace vantrix::stage
