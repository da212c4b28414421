/*
 * Checks the stage map reader: parsing one object line, reading the version number, and
 * CapaMapa::LeerObjetosMapa filling per-kind object lists from mapa.pmg. The line and version
 * tests call the parsers directly. The fixture points a test scene's map at a temp folder and
 * registers two pictures in its image list. Each read then writes a header (a version line and a
 * game-name line) followed by object lines, and checks the lists, the map's width and height and
 * its load error. Objects are created in the scene's engine, so the engine count shows whether
 * failed or repeated reads leave objects behind.
 */
#include "stage/map_file.h"

#include <gtest/gtest.h>

#include <string>

#include "scenery_fixture.h"
#include "stage/map_layer.h"
#include "support/temp_dir.h"

namespace vantrix::stage {
namespace {

TEST(LineaObjetoMapa, RequiredFieldsAndDefaults) {
  // Seven required fields: X, Y, columns, rows, Z, picture and kind. Spaces are dropped from the
  // picture name, and the missing optional fields take animation speed 0, plane 0, alpha 255, draw
  // type 0 and pause 0.
  const LineaObjetoMapa linea = LeerLineaObjetoMapa("100,200,3,2,5,Ro ck.png,0,");
  EXPECT_EQ(linea.X, 100);
  EXPECT_EQ(linea.Y, 200);
  EXPECT_EQ(linea.Columnas, 3);
  EXPECT_EQ(linea.Lineas, 2);
  EXPECT_EQ(linea.Z, 5);
  EXPECT_EQ(linea.Grafico, "Rock.png");
  EXPECT_EQ(linea.Tipo, toColision);
  EXPECT_EQ(linea.VelocidadAnim, 0);
  EXPECT_EQ(linea.Plano, 0);
  EXPECT_EQ(linea.Alpha, 255);
  EXPECT_EQ(linea.TipoDraw, 0);
  EXPECT_EQ(linea.PauseAnim, 0);

  // Negative X and Z are accepted; every optional field is given here.
  const LineaObjetoMapa completa = LeerLineaObjetoMapa("-5,7,1,1,-3,a.bmp,3,410,2,128,1,250,");
  EXPECT_EQ(completa.X, -5);
  EXPECT_EQ(completa.Tipo, toBarreraRegenerable);
  EXPECT_EQ(completa.VelocidadAnim, 410);
  EXPECT_EQ(completa.Plano, 2);
  EXPECT_EQ(completa.Alpha, 128);
  EXPECT_EQ(completa.TipoDraw, 1);
  EXPECT_EQ(completa.PauseAnim, 250);
  EXPECT_EQ(LeerLineaObjetoMapa("1,2,1,1,0,a.bmp,1,8").VelocidadAnim, 8);  // no trailing comma
}

TEST(LineaObjetoMapa, BadLinesAreRefused) {
  // Kinds run from 0 to 6 and planes from 0 to 5. A barrier may have at most 4096 columns, and
  // 70000 rows are too many for a grid of copies.
  for (const char* linea : {
           "abc,200,3,2,5,Rock.png,0,",       // not an integer
           "100,200,3,2,5,Rock.png,",         // kind missing
           "100,200,3,2,5,Rock.png,7,",       // no such kind
           "100,200,3,2,5,Rock.png,-1,",      //
           "100,200,3,2,5,Rock.png,0,0,9,",   // plane outside 0..5
           "100,200,3,2,5,Rock.png,0,0,-1,",  //
           "100,200,-1,2,5,Rock.png,0,",      // fewer than no copies
           "100,200,3,-2,5,Rock.png,0,",      //
           "100,200,4097,1,5,Rock.png,2,",    // barrier copies capped
           "100,200,1,70000,5,Rock.png,0,",   // grid copies capped
           "100,200,1,1,5,,0,",               // no picture
           "100,200,1,1,5,Rock.png,0,1x,",    // a bad optional field
       }) {
    EXPECT_THROW(LeerLineaObjetoMapa(linea), std::runtime_error) << linea;
  }
  // 4096 is the largest column count accepted for a barrier.
  EXPECT_NO_THROW(LeerLineaObjetoMapa("100,200,4096,1,5,Rock.png,2,"));
}

TEST(VersionMapa, AcceptsEitherDecimalMark) {
  // A comma or a dot may mark decimals, and a trailing space is ignored.
  EXPECT_DOUBLE_EQ(LeerVersionMapa("17"), 17);
  EXPECT_DOUBLE_EQ(LeerVersionMapa("17,5"), 17.5);
  EXPECT_DOUBLE_EQ(LeerVersionMapa("16.25 "), 16.25);
  EXPECT_THROW(LeerVersionMapa("x"), std::runtime_error);
}

// A stage folder holding only "mapa.pmg"; the map pictures are added to the image list directly.
class LecturaMapa : public ::testing::Test, protected testing::EscenaPrueba {
 protected:
  LecturaMapa() {
    // The reader looks for mapa.pmg under Path, so Path points at the temp folder.
    mapa->Path = dir_.path();
    mapa->DXImageListMapa->add("Rock.png", testing::Liso(32, 32, 0xFFFFFFFF));
    mapa->DXImageListMapa->add("Tile.PNG", testing::Liso(16, 8, 0xFFFFFFFF));
    mapa->AnchoMapa = 0;
    mapa->AltoMapa = 0;
  }
  // The default header is version 17 with the game name Vantrix, which the reader accepts.
  bool leer(const std::string& objetos, const std::string& cabecera = "17\r\nVantrix\r\n") {
    dir_.write("mapa.pmg", cabecera + objetos);
    return capa.LeerObjetosMapa(*mapa, {});
  }

  vantrix::testing::TempDir dir_;
  CapaMapa capa{engine};
};

TEST_F(LecturaMapa, ObjectsGoToTheirKindsListsAndWidenTheMap) {
  ASSERT_TRUE(
      leer("100,200,3,2,5,Rock.png,0,\r\n600,0,3,2,5,Rock.png,2,\r\n0,0,1,1,1,Rock.png,1,0,4,\r\n"
           "\r\n0,0,1,1,1,Rock.png,4,\r\n0,0,1,1,1,Rock.png,5,\r\n0,0,1,1,1,Rock.png,6,\r\n"));
  ASSERT_EQ(capa.ListaColision().Size(), 1u);
  const TBRMObjetoMapa& roca = *capa.ListaColision().Objeto(0);
  // A collision line stays one object covering all its copies: 3 x 32 by 2 x 32.
  EXPECT_EQ(roca.width, 96);
  EXPECT_EQ(roca.height, 64);
  EXPECT_EQ(roca.z(), 5);
  EXPECT_EQ(roca.Plano, 0);
  EXPECT_EQ(roca.alpha, 255);
  EXPECT_DOUBLE_EQ(roca.x, 100);

  ASSERT_EQ(capa.ListaBarreras().Size(), 6u);  // one object per copy
  for (std::size_t i = 0; i < 6; ++i) {
    const TBRMObjetoMapa& tesela = *capa.ListaBarreras().Objeto(i);
    EXPECT_EQ(tesela.width, 32);
    EXPECT_EQ(tesela.Columnas, 1);
  }
  // The last tile sits at column 2, row 1: 600 + 64 and 32.
  EXPECT_DOUBLE_EQ(capa.ListaBarreras().Objeto(5)->XOrig, 600 + 2 * 32);
  EXPECT_DOUBLE_EQ(capa.ListaBarreras().Objeto(5)->YOrig, 32);
  EXPECT_EQ(capa.ListaFondo().Size(), 1u);
  EXPECT_EQ(capa.ListaEscalera().Size(), 1u);
  EXPECT_EQ(capa.ListaPlataforma().Size(), 1u);
  EXPECT_EQ(capa.ListaMuerte().Size(), 1u);
  // The width reaches the barrier's right edge and the height the rock's bottom, 200 + 64.
  EXPECT_EQ(mapa->AnchoMapa, 600 + 3 * 32);
  EXPECT_EQ(mapa->AltoMapa, 264);
}

TEST_F(LecturaMapa, LinesWithNoColumnsOrRowsGiveEmptyObjectsAndKeepTheRest) {
  ASSERT_TRUE(leer("0,0,0,1,0,Rock.png,0,\r\n500,0,2,0,0,Rock.png,2,\r\n100,50,1,1,0,Rock.png,0,\r\n"));
  ASSERT_EQ(capa.ListaColision().Size(), 2u);
  EXPECT_EQ(capa.ListaColision().Objeto(0)->width, 0);  // never drawn, never hit
  EXPECT_EQ(capa.ListaColision().ObjetoEnPunto(1, 1), nullptr);
  EXPECT_EQ(capa.ListaBarreras().Size(), 0u);  // a barrier with no tiles
  // Neither empty line widens the map; 132 and 82 come from the 32 px rock at (100, 50).
  EXPECT_EQ(mapa->AnchoMapa, 132);
  EXPECT_EQ(mapa->AltoMapa, 82);
}

TEST_F(LecturaMapa, APictureMissingUnderItsNameIsTriedAsPng) {
  // Tile.bmp is not registered, and the 16 px width shows the picture registered as Tile.PNG was
  // used.
  ASSERT_TRUE(leer("0,0,1,1,0,Tile.bmp,0,\r\n"));
  EXPECT_EQ(capa.ListaColision().Objeto(0)->width, 16);
}

TEST_F(LecturaMapa, LoadErrors) {
  struct Caso {
    std::string cabecera;
    std::string objetos;
    std::uint16_t error;
  };
  for (const Caso& caso : {
           // In order: a version newer than 17, another game's name, an unknown picture, a bad
           // line after a good one, a negative count, plane 9, and a version that is not a number.
           Caso{"18\r\nVantrix\r\n", "", ecVersionNueva},
           Caso{"17\r\nOtroJuego\r\n", "", ecOtroJuego},
           Caso{"17\r\nVantrix\r\n", "0,0,1,1,0,Nada.bmp,0,\r\n", ecGraficos},
           Caso{"17\r\nVantrix\r\n", "0,0,1,1,0,Rock.png,0,\r\nabc,0,1,1,0,Rock.png,0,\r\n", ecDecorado},
           Caso{"17\r\nVantrix\r\n", "0,0,-1,1,0,Rock.png,0,\r\n", ecDecorado},
           Caso{"17\r\nVantrix\r\n", "0,0,1,1,0,Rock.png,0,0,9,\r\n", ecDecorado},
           Caso{"diecisiete\r\n", "", ecDecorado},
       }) {
    // Reset before each read, so the check sees only the error this read set.
    mapa->ErrorDeCarga = ecCargado;
    EXPECT_FALSE(leer(caso.objetos, caso.cabecera)) << caso.cabecera << caso.objetos;
    EXPECT_EQ(mapa->ErrorDeCarga, caso.error) << caso.cabecera << caso.objetos;
    EXPECT_EQ(capa.ListaColision().Size(), 0u);
  }
  EXPECT_TRUE(leer("", "17\r\n\r\n")) << "an empty game name belongs to any game";
}

TEST_F(LecturaMapa, TooManyBarrierTilesAreRefusedBeforeTheyAreMade) {
  std::string objetos;
  for (int n = 0; n < 13; ++n) objetos += "0,0,4000,4,0,Tile.PNG,2,\r\n";  // 208,000 tiles
  // The tile total is checked before any tile is made, so after dead objects are swept the engine
  // holds none.
  EXPECT_FALSE(leer(objetos));
  EXPECT_EQ(mapa->ErrorDeCarga, ecDecorado);
  engine.sweepDead();
  EXPECT_EQ(engine.count(), 0u);
}

TEST_F(LecturaMapa, SortingAndReadingAgainReplaceTheObjects) {
  ASSERT_TRUE(leer("900,0,1,1,0,Rock.png,0,\r\n100,0,1,1,0,Rock.png,0,\r\n500,0,1,1,0,Rock.png,0,\r\n"));
  // The lists are sorted by X, so 100 comes first and 900 last.
  capa.OrdenarListas();
  EXPECT_DOUBLE_EQ(capa.ListaColision().Objeto(0)->x, 100);
  EXPECT_DOUBLE_EQ(capa.ListaColision().Objeto(2)->x, 900);
  ASSERT_TRUE(leer("1,0,1,1,0,Rock.png,0,\r\n"));
  EXPECT_EQ(capa.ListaColision().Size(), 1u);
  // A second read replaces the first read's objects instead of adding to them, as the engine count
  // of one shows.
  EXPECT_EQ(engine.count(), 1u);
}

}  // namespace
}  // namespace vantrix::stage
