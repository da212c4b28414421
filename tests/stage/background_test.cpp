/*
 * Tests the stage's background layers and star field on a sprite engine. CapasFondo makes a
 * TBRMFondo sprite from each InfoFondo entry after the first, and CampoEstrellas builds three star
 * fields and a cloud layer from named pictures. The tests move the engine in milliseconds and
 * check positions, animation frames and fade alpha, plus the drawn pixels on a headless canvas.
 * sweepDead and count show that sprites freed with their owner leave the engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "scenery_fixture.h"
#include "stage/background_layer.h"
#include "stage/star_field.h"

namespace vantrix::stage {
namespace {

// EscenaPrueba provides the mapa and engine the layers are built on.
class CapasDeFondo : public ::testing::Test, protected testing::EscenaPrueba {
 protected:
  CapasDeFondo() {
    mapa->DXImageListFondo->add("cielo.bmp", testing::Liso(64, 16, 0xFF102030));
    // Entry 0 is no layer: layers are numbered from 1, matching the InfoFondo index.
    mapa->InfoFondo.assign(1, {});
  }
  TBRMInfoFondo& anyadirCapa(std::string grafico) {
    TBRMInfoFondo& info = mapa->InfoFondo.emplace_back();
    info.Grafico = std::move(grafico);
    return info;
  }
};

// Four entries make three layers, numbered 1 to 3.
TEST_F(CapasDeFondo, LayersAreMadeInertWithoutTheirPicture) {
  TBRMInfoFondo& primera = anyadirCapa("cielo.bmp");
  primera.FramesH = 4;
  primera.Z = -30;
  primera.Alpha = 200;
  primera.AniSpd = 8192;
  anyadirCapa("");
  anyadirCapa("falta.bmp");
  CapasFondo capas(engine, *mapa);
  ASSERT_EQ(capas.Cantidad(), 3);
  TBRMFondo& cielo = *capas.Capa(1);
  EXPECT_TRUE(cielo.TieneImagen());
  EXPECT_FALSE(cielo.visible);
  EXPECT_EQ(cielo.z(), -30);
  // FramesH=4 cuts the 64-pixel picture into patterns 16 wide.
  EXPECT_EQ(cielo.picture()->patternWidth(), 16);
  EXPECT_EQ(cielo.animCount, 4);
  // Alpha becomes the layer's MaxAlpha, but the layer starts hidden with Transparencia 0.
  EXPECT_EQ(cielo.MaxAlpha, 200);
  EXPECT_DOUBLE_EQ(cielo.Transparencia, 0);
  for (int n : {2, 3}) {
    EXPECT_FALSE(capas.Capa(n)->TieneImagen());
    // A layer with an empty or missing picture has no image and shows z -20.
    EXPECT_EQ(capas.Capa(n)->z(), -20);
  }
  EXPECT_EQ(capas.Capa(0), nullptr);
  EXPECT_EQ(capas.Capa(4), nullptr);
}

TEST_F(CapasDeFondo, LayersDieWithTheStage) {
  anyadirCapa("cielo.bmp");
  auto capas = std::make_unique<CapasFondo>(engine, *mapa);
  capas.reset();
  // Freeing the layers marks their sprites dead; sweepDead removes them.
  engine.sweepDead();
  EXPECT_EQ(engine.count(), 0u);
}

TEST_F(CapasDeFondo, BadFrameCountsStopTheLayersWithoutLeavingSprites) {
  anyadirCapa("cielo.bmp");
  // 16 pixels cut into 17 frames makes a pattern under one pixel high.
  anyadirCapa("cielo.bmp").FramesV = 17;  // a pattern under one pixel high
  // The throw must also release the first layer, already built.
  EXPECT_THROW(CapasFondo(engine, *mapa), std::invalid_argument);
  engine.sweepDead();
  EXPECT_EQ(engine.count(), 0u);
}

TEST_F(CapasDeFondo, DriftIgnoresTheScroll) {
  // SpeedH -256 moves one pixel left per ms: -10 after 10 ms, -20 after 20.
  anyadirCapa("cielo.bmp").SpeedH = -256;
  CapasFondo capas(engine, *mapa);
  TBRMFondo& cielo = *capas.Capa(1);
  engine.move(10);
  // The scroll set in between moves neither the layer's position nor its screen position.
  engine.setPosition(-500, 0);
  engine.move(10);
  EXPECT_DOUBLE_EQ(cielo.XReal, -20);
  EXPECT_DOUBLE_EQ(cielo.screenX(), -20);
}

TEST_F(CapasDeFondo, AnimationWrapsWhateverTheTickLength) {
  TBRMInfoFondo& info = anyadirCapa("cielo.bmp");
  info.FramesH = 4;
  info.AniSpd = 8192;  // one frame per ms
  CapasFondo capas(engine, *mapa);
  TBRMFondo& cielo = *capas.Capa(1);
  struct Paso {
    int ms;
    int frame;
  };
  // Frames add up and wrap at 4: 1, then 3, then 18 mod 4 = 2, then 118 mod 4 = 2, then 121 mod 4
  // = 1.
  for (const Paso& paso : {Paso{1, 1}, Paso{2, 3}, Paso{15, 2}, Paso{100, 2}, Paso{3, 1}}) {
    engine.move(paso.ms);
    EXPECT_EQ(cielo.frame(), paso.frame) << "after " << paso.ms << " ms";
    EXPECT_GE(cielo.animPos, 0);
    EXPECT_LT(cielo.animPos, 4);
  }
}

TEST_F(CapasDeFondo, FadesRiseToTheLayersAlphaAndFallToInvisible) {
  anyadirCapa("cielo.bmp").Alpha = 100;
  CapasFondo capas(engine, *mapa);
  TBRMFondo& cielo = *capas.Capa(1);
  // Alpha rises one step per 16 ms: 800 ms gives 50, and later rises stop at MaxAlpha 100.
  cielo.Aparecer(800, cielo.MaxAlpha);
  EXPECT_TRUE(cielo.visible);
  EXPECT_DOUBLE_EQ(cielo.Transparencia, 50);
  cielo.Aparecer(1600, cielo.MaxAlpha);
  EXPECT_DOUBLE_EQ(cielo.Transparencia, 100);
  // Falling 1584 ms, or 99 steps, leaves 1 and the layer still visible. At 0 it turns invisible.
  cielo.Desvanecer(1584);
  EXPECT_DOUBLE_EQ(cielo.Transparencia, 1);
  EXPECT_TRUE(cielo.visible);
  cielo.Desvanecer(16);
  EXPECT_DOUBLE_EQ(cielo.Transparencia, 0);
  EXPECT_FALSE(cielo.visible);
}

class Estrellas : public ::testing::Test {
 protected:
  // A 32×32 white star picture and a 64×64 grey cloud picture, under the names CampoEstrellas
  // looks up.
  Estrellas() {
    imagenes.add("Estrellas", testing::Liso(32, 32, 0xFFFFFFFF));
    imagenes.add("Nuves", testing::Liso(64, 64, 0xFF808080));
  }
  platform::SpriteEngine engine{640, 480};
  platform::ImageList imagenes;
  // Always half the range, so random placement is the same on every run.
  std::function<int(int)> aleatorio = [](int n) { return n / 2; };
};

TEST_F(Estrellas, ThreeFieldsAndTheCloudsAtTheirDepthsAndSpeeds) {
  CampoEstrellas campo(engine, imagenes, true, aleatorio);
  for (int n = 1; n <= 3; ++n) {
    TEstrellas& estrellas = *campo.Estrellas(n);
    // Fields 1 to 3 sit at z -10, -9 and -8, above the clouds at -100.
    EXPECT_EQ(estrellas.z(), n - 11);
    EXPECT_DOUBLE_EQ(estrellas.Velocidad, 1.0 / (16 * n));
    EXPECT_DOUBLE_EQ(estrellas.x, 100);
    EXPECT_DOUBLE_EQ(estrellas.y, 100);
    EXPECT_FALSE(estrellas.visible);
  }
  EXPECT_EQ(campo.Nuves()->z(), -100);
  EXPECT_DOUBLE_EQ(campo.Nuves()->y, 0);
  engine.move(32);
  // 32 ms at 1/16 pixel per ms is 2 pixels left. Field 2, at 1/32, moves 1.
  EXPECT_DOUBLE_EQ(campo.Estrellas(1)->x, 98);
  EXPECT_DOUBLE_EQ(campo.Estrellas(2)->x, 99);
}

TEST_F(Estrellas, TheScreenIsClearedUnlessVisibleCloudsCoverIt) {
  auto campo = std::make_unique<CampoEstrellas>(engine, imagenes, true, aleatorio);
  // The screen needs clearing unless visible clouds cover it, or when there is no field at all.
  EXPECT_TRUE(LimpiarPantalla(campo.get()));
  campo->Nuves()->Aparecer(16, 255);
  EXPECT_FALSE(LimpiarPantalla(campo.get()));
  EXPECT_TRUE(LimpiarPantalla(nullptr));
  campo.reset();  // the stage ends: its fields go with it
  engine.sweepDead();
  EXPECT_EQ(engine.count(), 0u);
}

// A stage starts with its fields hidden and at alpha 0; the star and cloud events fade them in.
TEST_F(Estrellas, FadedInFieldsReachTheScreenDrawnPlainOrBlended) {
  std::string error;
  const std::unique_ptr<platform::Canvas> canvas = platform::Canvas::createHeadless(640, error);
  ASSERT_TRUE(canvas) << error;
  struct Caso {
    bool transparencias;
    bool nuves;
    double desvanecidoMs;  // how long the field had faded out before
    Uint8 esperado;        // the red channel over black at the field's place
  };
  const Caso casos[] = {
      {false, false, 0, 255},        // plain stars show whole
      {true, false, 16 * 192, 255},  // stars are never blended
      {false, true, 16 * 192, 128},  // plain clouds show whole
      {true, true, 16 * 192, 32},    // blended clouds show their opacity: 128 at 64 of 255 over black
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(::testing::Message() << "transparencias " << caso.transparencias << " nuves " << caso.nuves);
    engine.sweepDead();  // the fields of the case before
    CampoEstrellas campo(engine, imagenes, caso.transparencias, aleatorio);
    std::vector<TEstrellas*> campos = {campo.Estrellas(1), campo.Estrellas(2), campo.Estrellas(3),
                                       campo.Nuves()};
    for (TEstrellas* capa : campos) {
      // Forced hidden at alpha 0, as a stage starts them.
      capa->visible = false;
      capa->alpha = 0;
    }
    // Faded out, then a tick of the event fades it in again.
    if (caso.nuves) {
      campo.Nuves()->Desvanecer(caso.desvanecidoMs);
      campo.Nuves()->Aparecer(16, 255);
    } else {
      campo.DesvanecerEstrellas(caso.desvanecidoMs);
      campo.AparecerEstrellas(16);
    }
    canvas->beginScene();
    canvas->fill(0);
    engine.draw(*canvas);
    const Uint32 pixel = canvas->readPixels().at(300, 300);
    // Only the red channel is checked, within 2 for rounding in the blend.
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), caso.esperado, 2);
  }
}

// Without their pictures, neither stars nor clouds are made and no sprite enters the engine.
TEST_F(Estrellas, MissingPicturesMakeNoFields) {
  platform::ImageList vacia;
  CampoEstrellas campo(engine, vacia, true, aleatorio);
  EXPECT_FALSE(campo.HayEstrellas());
  EXPECT_EQ(campo.Nuves(), nullptr);
  EXPECT_EQ(engine.count(), 0u);
}

}  // namespace
}  // namespace vantrix::stage
