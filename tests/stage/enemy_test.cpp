/*
 * Checks how the enemy catalogue loads built-in enemy, base and boss settings from the program
 * folder, lays per-stage subtype settings over them, and prepares pictures into a shared image
 * list. The fixture writes a program folder of named pictures of known widths, and each test then
 * writes its stage files and calls Cargar. PrepararGraficosEnemigo is called only after loading,
 * because it looks up the loaded types and copies or loads pictures into lista_. Results are read
 * back through lista_.find and the Usado flags of the loaded types.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/image_list.h"
#include "stage/enemy_pictures.h"
#include "stage_test_support.h"
#include "support/temp_dir.h"

namespace vantrix::stage {
namespace {

namespace fs = std::filesystem;

class EnemigosTest : public ::testing::Test {
 protected:
  EnemigosTest() {
    // Each pair is a picture name and its width in pixels; later tests check these widths to tell
    // which file a prepared picture came from, e.g. 8 for Enemy05A and 4 for BosCo02A1.
    testing::EscribirCarpetaPrograma(programa(), {{"Enemy05A", 8},
                                                  {"Enemy21A", 6},
                                                  {"Enemy27A", 7},
                                                  {"Base_14A", 10},
                                                  {"Boss_05A", 12},
                                                  {"Boss_02A", 12},
                                                  {"BosCo02A1", 4},
                                                  {"Bas2_03A", 5},
                                                  {"Laser1", 16},
                                                  {"Laser2", 16}});
  }
  fs::path programa() const { return dir_ / "Programa"; }
  fs::path fase() const { return dir_ / "Stage"; }
  // The stage files are written before Cargar runs so that their overrides are there to be read;
  // an omitted lasers array leaves every laser entry at its default.
  void cargar(const std::map<std::string, std::string>& ficheros = {},
              std::array<TBRMInfoLaserMapa, 3> lasers = {}) {
    testing::EscribirFicheros(fase(), ficheros);
    enemigos_.Cargar(programa(), lasers);
  }

  vantrix::testing::TempDir dir_;
  platform::ImageList lista_{false};
  // Built from dir_ and lista_, which are declared above it; members are constructed in
  // declaration order, so moving this line up would hand it unconstructed objects.
  EnemigosMapa enemigos_{lista_, dir_ / "Stage"};
};

TEST_F(EnemigosTest, FamiliesEndAtTheirFirstMissingSection) {
  cargar();
  // Each family's type count stops at its first absent section in the built-in settings.
  EXPECT_EQ(enemigos_.InfoEnemigos.NumeroDeTipos(), 32);
  EXPECT_EQ(enemigos_.InfoBases.NumeroDeTipos(), 19);
  EXPECT_EQ(enemigos_.InfoMonstruos.NumeroDeTipos(), 12);
  EXPECT_EQ(enemigos_.ParametrosPorDefecto('N', 4).Parametro1, 40);
  // Type 33 lies past the 32 loaded enemy types, so its default parameter reads as zero.
  EXPECT_EQ(enemigos_.ParametrosPorDefecto('N', 33).Parametro1, 0);
}

TEST_F(EnemigosTest, StageSubtypeOverridesTheBuiltInValuesKeyByKey) {
  // Enemy06 is missing from this program ini, so only five enemy types load and the later
  // [Enemy07] section is ignored.
  testing::EscribirFicheros(programa() / "Enemigos",
                            {{"Enemigos.ini",
                              "[Enemy01]\n[Enemy02]\n[Enemy03]\n[Enemy04]\n"
                              "[Enemy05]\nNHits=5\nFramesH=4\nAnimSpeed=16\nTransColor=255\n"
                              "NoColision=1\nGrafico=builtin.png\n[Enemy07]\n"}});
  // The stage names "My Enemy.png" but the file is MyEnemy.png; the 20 px width checked below
  // shows the space is dropped when the picture is looked up.
  cargar(
      {{"Enemigos.ini", "[Enemy05B]\nNHits=3\n[Enemy05C]\nGrafico=My Enemy.png\nFramesH=2\nTransColor=255\n"},
       {"Enemigos/MyEnemy.png", testing::Png(20, 10, 0x00FF00)}});
  ASSERT_EQ(enemigos_.InfoEnemigos.NumeroDeTipos(), 5);
  const TBRMInfoEnemy& a = enemigos_.InfoEnemigos.Tipos[5][0];
  const TBRMInfoEnemy& b = enemigos_.InfoEnemigos.Tipos[5][1];
  EXPECT_EQ(a.NHits, 5);
  EXPECT_EQ(b.NHits, 3);
  EXPECT_EQ(b.FramesH, 4);
  // The ini value 16 is stored divided by 8192.
  EXPECT_DOUBLE_EQ(b.AnimSpeed, 16.0 / 8192);
  EXPECT_TRUE(b.NoColision);
  EXPECT_EQ(b.TransColor, -1);     // only the stage sets the key colour
  EXPECT_TRUE(b.Grafico.empty());  // and the picture file

  // Subtype B names no picture, so preparing it copies Enemy05A (8 px) under the name Enemy05B and
  // marks the subtype used.
  EXPECT_TRUE(enemigos_.PrepararGraficosEnemigo('N', 5, 'B'));
  const platform::Picture* copia = lista_.find("Enemy05B");
  ASSERT_NE(copia, nullptr);
  EXPECT_EQ(copia->width(), 8);
  EXPECT_TRUE(enemigos_.InfoEnemigos.Tipos[5][1].Usado);

  EXPECT_TRUE(enemigos_.PrepararGraficosEnemigo('N', 5, 'C'));
  const platform::Picture* propia = lista_.find("Enemy05C");
  EXPECT_EQ(propia->width(), 20);
  EXPECT_EQ(propia->patternWidth(), 10);
  // TransColor=255 from the stage comes back as 0xFF0000 on the picture, with the byte order
  // reversed.
  EXPECT_EQ(propia->transparentColor(), 0xFF0000u);
}

TEST_F(EnemigosTest, PreparingAlsoPreparesLaunchedEnemiesAuxiliariesAndCores) {
  cargar({{"Enemigos.ini",
           "[Enemy21A]\nGrafico=e21.png\nFramesH=2\n"
           "[Boss_02A]\nCore1=1\nCore2=1\n[Boss_02C]\nCore1=1\n"
           "[Base_03A]\nBas2Enabled=1\n[Base_03D]\nBas2Enabled=1\nBas3Enabled=1\n"},
          {"Enemigos/e21.png", testing::Png(20, 10, 0x0000FF)}});
  // Preparing boss 5 A also marks enemy type 21 A used and loads the stage's e21.png for it, 20 px
  // instead of the built-in 6.
  EXPECT_TRUE(enemigos_.PrepararGraficosEnemigo('M', 5, 'A'));
  EXPECT_TRUE(enemigos_.InfoEnemigos.Tipos[21][0].Usado);
  EXPECT_EQ(lista_.find("Enemy21A")->width(), 20);

  EXPECT_TRUE(enemigos_.PrepararGraficosEnemigo('M', 2, 'A'));
  EXPECT_EQ(lista_.find("BosCo02A2")->width(), 4);  // from core 1 of the same subtype
  EXPECT_TRUE(enemigos_.PrepararGraficosEnemigo('M', 2, 'C'));
  EXPECT_EQ(lista_.find("BosCo02C1")->width(), 4);  // from subtype A

  // Base 3 has no picture of its own anywhere: false, but its auxiliary is still prepared.
  EXPECT_FALSE(enemigos_.PrepararGraficosEnemigo('B', 3, 'D'));
  EXPECT_FALSE(enemigos_.InfoBases.Tipos[3][3].Usado);
  EXPECT_EQ(lista_.find("Bas2_03D")->width(), 5);
  // Bas3_03D was never prepared, so the lookup falls back to the subtype A name, while Bas2_03D
  // was prepared and is found under its own name.
  EXPECT_EQ(ImagenEnemigo(lista_, "Bas3_03", 'D'), "Bas3_03A");
  EXPECT_EQ(ImagenEnemigo(lista_, "Bas2_03", 'D'), "Bas2_03D");
}

TEST_F(EnemigosTest, APortalPreparesTheOrbitersOfItsOwnSubtype) {
  cargar();
  // Preparing base 14 B makes Enemy27B from the 7 px Enemy27A and marks enemy 27 B used.
  EXPECT_TRUE(enemigos_.PrepararGraficosEnemigo('B', 14, 'B'));
  EXPECT_TRUE(enemigos_.InfoEnemigos.Tipos[27][1].Usado);
  ASSERT_NE(lista_.find("Enemy27B"), nullptr);
  EXPECT_EQ(lista_.find("Enemy27B")->width(), 7);
}

TEST_F(EnemigosTest, UnknownClassTypeOrSubtypeIsRefused) {
  cargar();
  const struct {
    char clase;
    int tipo;
    char letra;
  } casos[] = {{'X', 1, 'A'}, {'N', 0, 'A'},  {'N', 33, 'A'}, {'N', -1, 'A'}, {'N', 5, 'I'},
               {'N', 5, 'a'}, {'B', 20, 'A'}, {'M', 13, 'A'}, {'N', 7, 'A'}};
  for (const auto& caso : casos) {
    EXPECT_FALSE(enemigos_.PrepararGraficosEnemigo(caso.clase, caso.tipo, caso.letra))
        << caso.clase << caso.tipo << caso.letra;
  }
}

TEST_F(EnemigosTest, StageReplacesLaserPictures) {
  std::array<TBRMInfoLaserMapa, 3> lasers;
  lasers[0].Grafico = "beam.png";
  lasers[0].FramesV = 2;
  lasers[1].Grafico = "absent.png";
  // "beam.png" is found as Lasers/BEAM.png, and FramesV=2 halves the 20 px height into 10 px
  // patterns; absent.png is not found, so Laser2 keeps its built-in 16 px picture.
  cargar({{"Lasers/BEAM.png", testing::Png(30, 20, 0xFFFF00)}}, lasers);
  EXPECT_EQ(lista_.find("Laser1")->width(), 30);
  EXPECT_EQ(lista_.find("Laser1")->patternHeight(), 10);
  EXPECT_EQ(lista_.find("Laser2")->width(), 16);
}

TEST(NombresEnemigoTest, FollowTheNamingTable) {
  // Types are written with two digits after the prefix Enemy, Base_ or Boss_; auxiliaries use Bas
  // or Bos plus their number, and cores use BosCo plus the type, subtype and core number.
  EXPECT_EQ(NombreImagenEnemigo('N', 7, 'B'), "Enemy07B");
  EXPECT_EQ(NombreImagenEnemigo('B', 3, 'A'), "Base_03A");
  EXPECT_EQ(NombreImagenEnemigo('M', 12, 'H'), "Boss_12H");
  EXPECT_EQ(NombreImagenAuxiliar('B', 2, 3, 'A'), "Bas2_03A");
  EXPECT_EQ(NombreImagenAuxiliar('M', 4, 8, 'C'), "Bos4_08C");
  EXPECT_EQ(NombreImagenCore(2, 'A', 1), "BosCo02A1");
}

}  // namespace
}  // namespace vantrix::stage
