#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/fake_sound.h"
#include "platform/canvas.h"
#include "platform/sprite_engine.h"
#include "scenery_fixture.h"
#include "stage/background_layer.h"
#include "stage/scroll_events.h"
#include "stage/stage_scenery.h"
#include "stage_test_support.h"
#include "support/temp_dir.h"

namespace vantrix::stage {
namespace {

namespace fs = std::filesystem;

// The hand-written stage of fixtures/DEMO01 loaded with all its scenery, as the game loads it.
class EscenarioDemo : public ::testing::Test {
 protected:
  EscenarioDemo() {
    const fs::path demo = testing::EscribirDemo01(dir_ / "Mapas", dir_ / "Programa");
    // Stars of the key colour only: present, but they leave the frame's colours alone.
    principal_.add("Estrellas", stage::testing::Liso(16, 16, 0xFF000000));
    ParametrosMapa parametros;
    parametros.PathMapa = demo;
    parametros.PathPrivado = dir_ / "Programa";
    escenario_ = std::make_unique<StageScenery>(engine_, parametros, &principal_, OpcionesEscenario{});
  }

  vantrix::testing::TempDir dir_;
  platform::SpriteEngine engine_{640, 480};
  platform::ImageList principal_;
  std::unique_ptr<StageScenery> escenario_;
};

TEST_F(EscenarioDemo, LoadsEveryPartOfTheScenery) {
  ASSERT_EQ(escenario_->Error(), ecCargado);
  EXPECT_EQ(escenario_->Capa().ListaColision().Size(), 2u);
  EXPECT_EQ(escenario_->Capa().ListaBarreras().Size(), 4u);
  EXPECT_EQ(escenario_->Mapa().AnchoMapa, 6400);
  ASSERT_NE(escenario_->Capas(), nullptr);
  EXPECT_TRUE(escenario_->Capas()->Capa(1)->TieneImagen());
  EXPECT_EQ(escenario_->Eventos().ListaEventosEnemigos.size(), 3u);  // Enemy31A has no picture
  EXPECT_EQ(escenario_->Eventos().ListaOtrosEventos.size(), 4u);
  ASSERT_NE(escenario_->Estrellas(), nullptr);
  EXPECT_TRUE(escenario_->Estrellas()->HayEstrellas());
  EXPECT_EQ(escenario_->Estrellas()->Nuves(), nullptr);

  // The ground is solid where drawn, the rock stands at 900.
  EXPECT_NE(escenario_->Capa().ObjetoSolidoEn(100, 460), nullptr);
  EXPECT_NE(escenario_->Capa().ObjetoSolidoEn(910, 420), nullptr);
  EXPECT_EQ(escenario_->Capa().ObjetoSolidoEn(100, 300), nullptr);
}

TEST_F(EscenarioDemo, AFrameShowsTheFadedInSkyAndTheGround) {
  ASSERT_EQ(escenario_->Error(), ecCargado);
  vantrix::testing::FakeSound sonido;
  testing::PartidaFalsa partida;
  EscenaEventos escena{escenario_->Mapa(),
                       escenario_->Eventos(),
                       escenario_->Capas(),
                       escenario_->Estrellas(),
                       sonido,
                       partida,
                       partida};
  engine_.setPosition(-500, 0);
  ActualizarScroll(escena, 500, 0, 16 * 255);
  engine_.move(0);
  std::string error;
  auto canvas = platform::Canvas::createHeadless(640, error);
  ASSERT_TRUE(canvas) << error;
  escenario_->Dibujar(*canvas);
  const platform::PixelImage imagen = canvas->readPixels();
  EXPECT_EQ(imagen.at(300, 200) & 0xFFFFFF, 0x0A1030u);  // the sky
  EXPECT_EQ(imagen.at(300, 460) & 0xFFFFFF, 0x2A4A3Au);  // the ground
  EXPECT_EQ(imagen.at(410, 430) & 0xFFFFFF, 0x5A5A6Au);  // the rock at 900
}

}  // namespace
}  // namespace vantrix::stage
