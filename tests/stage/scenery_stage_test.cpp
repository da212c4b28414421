/*
 * Checks the demo stage loaded by the EscenarioDemo fixture. The first test checks that every part
 * of the scenery loads with the expected counts of collision objects, barriers, events and layers,
 * and that solid ground and the rock are where they are drawn. The second test scrolls to camera x
 * 500, runs one long event tick so the layers fade in, draws a frame and checks the sky, ground
 * and rock colours. An EscenaEventos ties the loaded map, its events, layers and stars to a fake
 * sound and a PartidaFalsa that serves as both game interfaces.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "demo_scenery.h"
#include "platform/canvas.h"
#include "platform/sprite_engine.h"
#include "scenery_fixture.h"
#include "stage/background_layer.h"
#include "stage/scroll_events.h"
#include "stage/stage_scenery.h"
#include "stage_test_support.h"
#include "support/fake_sound.h"
#include "support/temp_dir.h"

namespace vantrix::stage {
namespace {

namespace fs = std::filesystem;
using testing::EscenarioDemo;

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
  // Above the ground at y 300 nothing is solid.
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
  // The sprite engine and the camera passed to ActualizarScroll both sit at 500, so the events see
  // the same view that is drawn; 16 x 255 ms is the span that fades stars fully in the scroll
  // tests.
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
  // The rock at world x 900 shows at screen x 410, which is 500 pixels left after the scroll.
  EXPECT_EQ(imagen.at(410, 430) & 0xFFFFFF, 0x5A5A6Au);  // the rock at 900
}

}  // namespace
}  // namespace vantrix::stage
