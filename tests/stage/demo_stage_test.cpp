/*
 * Writes the hand-made DEMO01 stage into a temporary Mapas folder and checks three things: it is
 * listed, its listed digest equals CRCMapa of its folder, and, opened as TBRMMapa, it yields the
 * values its settings, pictures and enemy data give.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/image_list.h"
#include "stage/stage.h"
#include "stage/stage_catalogue.h"
#include "stage/stage_digest.h"
#include "stage_test_support.h"
#include "support/temp_dir.h"

namespace vantrix::stage {
namespace {

namespace fs = std::filesystem;

// A stage written by hand from the file formats alone (the text files under fixtures/DEMO01).
class DemoTest : public ::testing::Test {
 protected:
  // Each test gets a freshly written stage and private program folder.
  DemoTest() { testing::EscribirDemo01(mapas(), dir_ / "Programa"); }
  fs::path mapas() const { return dir_ / "Mapas"; }
  fs::path demo() const { return mapas() / "DEMO01"; }

  vantrix::testing::TempDir dir_;
};

TEST_F(DemoTest, HandMadeStageIsListedAndLoadsWithoutError) {
  ListaMapas lista;
  platform::ImageList previews;
  CargarListaMapas(lista, mapas(), "Vantrix", nullptr, previews);
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0].Nombre, "Demo One");
  EXPECT_EQ(lista[0].CRC, CRCMapa(demo()));
  EXPECT_EQ(previews.find("DEMO01")->width(), 120);

  ParametrosMapa parametros;
  parametros.PathMapa = demo();
  parametros.PathPrivado = dir_ / "Programa";
  // Loading happens in the constructor, and the result is reported through ErrorDeCarga.
  TBRMMapa mapa(parametros);
  ASSERT_EQ(mapa.ErrorDeCarga, ecCargado);
  EXPECT_EQ(mapa.Tiempo, 240);
  EXPECT_FALSE(mapa.Nuves);
  EXPECT_EQ(mapa.NumFondos, 1);
  EXPECT_EQ(mapa.InfoFondo[1].SpeedH, -16);
  EXPECT_DOUBLE_EQ(mapa.MultPlanoX[1], 0.25);
  EXPECT_EQ(mapa.DXImageListMapa->size(), 3u);
  EXPECT_EQ(mapa.DXImageListMapa->find("brick.bmp")->patternWidth(), 32);
  EXPECT_EQ(mapa.DXImageListMapa->find("ground.bmp")->transparentColor(), 0xFF00FFu);
  EXPECT_FALSE(mapa.DXImageListFondo->find("sky.bmp")->transparent());
  // Takes a class letter, a type number and a picture letter. 'N', 4, 'A' prepares the picture
  // "Enemy04A" checked on the next line.
  EXPECT_TRUE(mapa.PrepararGraficosEnemigo('N', 4, 'A'));
  EXPECT_EQ(mapa.DXImageListEnemigos->find("Enemy04A")->patternWidth(), 32);
  EXPECT_TRUE(mapa.PrepararGraficosEnemigo('B', 12, 'A'));
  EXPECT_TRUE(mapa.PrepararGraficosEnemigo('M', 2, 'A'));
  EXPECT_EQ(mapa.Enemigos->InfoMonstruos.Tipos[2][0].NHits, 40);
  EXPECT_FALSE(mapa.FicheroMusica(1).has_value());  // a missing music file does not stop the stage
}

}  // namespace
}  // namespace vantrix::stage
