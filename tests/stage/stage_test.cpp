/*
 * Tests loading a stage folder into TBRMMapa. Covered are the load error codes, the digest check,
 * configuration defaults, picture loading, loading from a zip through a private unpacked copy, the
 * catalogue from CargarListaMapas and the message keys for each error code. MapaTest writes the
 * program folder into a temporary directory when it is constructed. EscribirMapa writes a complete
 * stage that each case alters through a map from relative file name to contents. cargar constructs
 * TBRMMapa from the stage and program paths and reports the outcome in ErrorDeCarga.
 */
#include "stage/stage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "stage/load_errors.h"
#include "stage/stage_catalogue.h"
#include "stage_test_support.h"
#include "support/temp_dir.h"

namespace vantrix::stage {
namespace {

namespace fs = std::filesystem;
using testing::Bmp24;
using testing::EscribirMapa;
using testing::Instantanea;
using testing::Png;

class MapaTest : public ::testing::Test {
 protected:
  MapaTest() { testing::EscribirCarpetaPrograma(programa()); }
  fs::path programa() const { return dir_ / "Programa"; }
  fs::path mapas() const { return dir_ / "Mapas"; }
  fs::path unzip() const { return mapas() / "_UNZIP"; }
  // The stage is read while the object is constructed, so ErrorDeCarga is ready as soon as cargar
  // returns.
  std::unique_ptr<TBRMMapa> cargar(const fs::path& carpeta) const {
    ParametrosMapa parametros;
    parametros.PathMapa = carpeta;
    parametros.PathPrivado = programa();
    return std::make_unique<TBRMMapa>(parametros);
  }
  // The cases treat an empty contents string as removing that file from the written stage.
  std::unique_ptr<TBRMMapa> cargarCon(const std::map<std::string, std::string>& cambios) const {
    return cargar(EscribirMapa(mapas() / "Stage", cambios));
  }

  vantrix::testing::TempDir dir_;
};

// Builds a Config.ini with CRLF lines: [Datos] with Juego=Vantrix and the extra text, which may
// open further sections, then the editor version.
std::string config(const std::string& extra, const std::string& versionEditor = "17") {
  return "[Datos]\r\nJuego=Vantrix\r\n" + extra + "\r\n[Configuracion]\r\nVersionEditor=" + versionEditor +
         "\r\n";
}

TEST_F(MapaTest, LoadErrorCodesAndNoWritesInsideTheStage) {
  struct Caso {
    const char* que;
    std::map<std::string, std::string> cambios;
    int codigo;
  };
  // Editor versions 3 to 17 load, 2 is too old and 18 too new; frame counts that are zero,
  // negative or finer than a pixel are graphics errors, and any name carrying a path is refused.
  const std::vector<Caso> casos = {
      {"complete stage", {}, ecCargado},
      {"no eventos.pme", {{"eventos.pme", ""}}, ecFaltanFicheros},
      {"no mapa.pmg", {{"mapa.pmg", ""}}, ecFaltanFicheros},
      {"no Info.ini", {{"Info.ini", ""}}, ecFaltanFicheros},
      {"editor 2", {{"Config.ini", config("", "2")}}, ecVersionAntigua},
      {"editor 3", {{"Config.ini", config("", "3")}}, ecCargado},
      {"editor 18", {{"Config.ini", config("", "18")}}, ecVersionNueva},
      {"FramesV 0", {{"Graficos.ini", "[rock.png]\r\nFramesV=0\r\n"}}, ecGraficos},
      {"FramesH -2", {{"Graficos.ini", "[rock.png]\r\nFramesH=-2\r\n"}}, ecGraficos},
      {"frames smaller than a pixel", {{"Graficos.ini", "[rock.png]\r\nFramesH=64\r\n"}}, ecGraficos},
      {"not a picture", {{"Graficos/bad.png", "not a picture"}}, ecGraficos},
      {"huge declared size",
       {{"Graficos/huge.bmp", Bmp24(2, 2, 0, 0).replace(18, 4, "\xff\xff\x00\x00", 4)}},
       ecGraficos},
      {"layer name with a path",
       {{"Config.ini", config("[Fondo1]\r\nGrafico=../../x.png")}},
       ecConfiguracion},
      {"layer without frames",
       {{"Config.ini", config("[Fondo1]\r\nGrafico=a.png\r\nFramesH=0")}},
       ecConfiguracion},
      {"music name with a path", {{"Config.ini", config("[Musica1]\r\nNombre=a/b.ogg")}}, ecConfiguracion},
      {"huge counts are clamped",
       {{"Config.ini", config("NumFondos=1000000000\r\nNumMusicas=-5")}},
       ecCargado},
      {"enemy picture with a path",
       {{"Enemigos.ini", "[Enemy01A]\r\nGrafico=..\\..\\x.png\r\n"}},
       ecEnemigos},
      {"laser without frames",
       {{"Config.ini", config("[Laser1]\r\nGrafico=l.png\r\nFramesV=0")}, {"Lasers/l.png", Png(8, 8, 1)}},
       ecEnemigos},
  };
  // Each case starts from an empty Mapas, and the snapshot taken before loading must equal the one
  // after, so loading writes nothing even when it fails.
  for (const Caso& caso : casos) {
    fs::remove_all(mapas());
    const fs::path carpeta = EscribirMapa(mapas() / "Stage", caso.cambios);
    const auto antes = Instantanea(dir_.path());
    EXPECT_EQ(cargar(carpeta)->ErrorDeCarga, caso.codigo) << caso.que;
    EXPECT_EQ(Instantanea(dir_.path()), antes) << caso.que;
  }
}

TEST_F(MapaTest, RefusesAStageWhoseDigestDiffers) {
  for (const char* guardado : {"", "0123456789abcdef0123456789abcdef"}) {
    // The stage is written without its digest (false), so Info.ini carries either an empty or a
    // wrong CRC.
    const fs::path carpeta = EscribirMapa(mapas() / "Stage", {}, false);
    testing::EscribirFicheros(carpeta,
                              {{"Info.ini", std::string("[Configuracion]\r\nCRC=") + guardado + "\r\n"}});
    EXPECT_EQ(cargar(carpeta)->ErrorDeCarga, ecManipulada) << guardado;
  }
  const fs::path carpeta = EscribirMapa(mapas() / "Stage");
  // Changing a file after the digest was written is also caught as tampering.
  testing::EscribirFicheros(carpeta, {{"Enemigos.ini", "[Enemy01A]\r\n"}});
  EXPECT_EQ(cargar(carpeta)->ErrorDeCarga, ecManipulada);
}

TEST_F(MapaTest, MissingBuiltInEnemyContentStopsWithTheEnemyError) {
  // The built-in enemy file lives in the program folder, and without it even a good stage fails
  // with the enemy error.
  fs::remove(programa() / "Enemigos" / "enemigos.dxg");
  EXPECT_EQ(cargarCon({})->ErrorDeCarga, ecEnemigos);
  EXPECT_EQ(cargar(mapas() / "Absent")->ErrorDeCarga, ecFaltanFicheros);
}

TEST_F(MapaTest, ReadsConfigurationWithItsDefaults) {
  // Nivel -3 becomes 0 and Version 0 becomes 1; Tiempo and PrecisionDisparo fall back to 300 and
  // 64.
  const auto mapa = cargarCon({{"Config.ini", config("Nivel=-3\r\nVersion=0\r\nMusica2=second.ogg\r\n"
                                                     "[Fondo1]\r\nGrafico=a.png\r\nSpeed=3\r\n"
                                                     "[Fondo2]\r\nGrafico=b.png\r\nSpeed=3\r\nSpeedH=7\r\n"
                                                     "[Fondo5]\r\nGrafico=My Sky.png\r\nZ=-30\r\n"
                                                     "[Musica1]\r\nNombre=first song.ogg\r\nLoop=-1\r\n"
                                                     "[Planos]\r\nMultX3=0,75\r\nMultY1=0.5")},
                               {"Musicas/FIRSTSONG.OGG", "ogg"}});
  ASSERT_EQ(mapa->ErrorDeCarga, ecCargado);
  EXPECT_EQ(mapa->Nivel, 0);
  EXPECT_EQ(mapa->Version, 1);
  EXPECT_EQ(mapa->Tiempo, 300);
  EXPECT_EQ(mapa->PrecisionDisparo, 64);
  EXPECT_EQ(mapa->Version_Editor, 17);
  ASSERT_EQ(mapa->NumFondos, 5);
  ASSERT_EQ(mapa->InfoFondo.size(), 6u);
  // A layer that gives only Speed=3 gets SpeedH -3, while an explicit SpeedH=7 is kept.
  EXPECT_EQ(mapa->InfoFondo[1].SpeedH, -3);
  EXPECT_EQ(mapa->InfoFondo[2].SpeedH, 7);
  // Layers 3 and 4 have no section and stay empty; "My Sky.png" loses its blank, and AniSpd and
  // Alpha default to 200 and 255.
  EXPECT_TRUE(mapa->InfoFondo[3].Grafico.empty());
  EXPECT_TRUE(mapa->InfoFondo[4].Grafico.empty());
  EXPECT_EQ(mapa->InfoFondo[5].Grafico, "MySky.png");
  EXPECT_EQ(mapa->InfoFondo[5].Z, -30);
  EXPECT_EQ(mapa->InfoFondo[5].AniSpd, 200);
  EXPECT_EQ(mapa->InfoFondo[5].Alpha, 255);
  ASSERT_EQ(mapa->NumMusicas, 2);
  // The name loses its blank but keeps its case, and FicheroMusica finds FIRSTSONG.OGG regardless
  // of case; music 2 has no file and 3 is past the list.
  EXPECT_EQ(mapa->Musica[1].Nombre, "firstsong.ogg");
  EXPECT_EQ(mapa->Musica[1].Loop, -1);
  EXPECT_EQ(mapa->Musica[2].Nombre, "second.ogg");
  EXPECT_EQ(mapa->Musica[2].Volumen, 80);
  EXPECT_TRUE(mapa->FicheroMusica(1).has_value());
  EXPECT_FALSE(mapa->FicheroMusica(2).has_value());
  EXPECT_FALSE(mapa->FicheroMusica(3).has_value());
  EXPECT_DOUBLE_EQ(mapa->MultPlanoX[2], 0.5);
  // "0,75" is read with a comma as the decimal mark.
  EXPECT_DOUBLE_EQ(mapa->MultPlanoX[3], 0.75);
  EXPECT_DOUBLE_EQ(mapa->MultPlanoY[1], 0.5);
  EXPECT_EQ(mapa->MultPlanoZ[4], -4);
  EXPECT_EQ(mapa->YJugador[1], 120);
  EXPECT_EQ(mapa->YJugador[8], 400);
  EXPECT_TRUE(mapa->ADerechasJugador[8]);
  EXPECT_EQ(mapa->Identificador, "Stage");
  EXPECT_EQ(mapa->NombreMayusculas, "PRUEBA");
}

TEST_F(MapaTest, LoadsPicturesByNameWithoutTouchingTheFiles) {
  const auto mapa = cargarCon({
      {"Graficos/Big Rock.png", Png(64, 32, 0x808080)},
      {"Graficos/KEY.BMP", Bmp24(16, 16, 0x112233, 0xFF00FF)},
      {"Graficos/red.bmp", Bmp24(16, 16, 0x112233, 0x00FF00)},
      {"Graficos.ini",
       "[Big Rock.png]\r\nFramesH=2\r\nSeparadorSprite=1\r\nFramesV=4\r\n"
       "[BigRock.png]\r\nFramesV=1\r\n[red.bmp]\r\nTransColor=255\r\n"},
      {"Fondos/sky.png", Png(32, 32, 0x000040)},
      {"Config.ini", config("[Fondo1]\r\nGrafico=sky.png\r\n[Fondo2]\r\nGrafico=rock.png")},
  });
  ASSERT_EQ(mapa->ErrorDeCarga, ecCargado);
  // The picture is found under its name without blanks, yet the file on disk keeps its blank and
  // no renamed copy appears.
  const platform::Picture* roca = mapa->DXImageListMapa->find("BigRock.png");
  ASSERT_NE(roca, nullptr);
  EXPECT_EQ(roca->patternWidth(), 31);
  EXPECT_EQ(roca->patternHeight(), 31);
  EXPECT_EQ(roca->skipWidth(), 1);
  EXPECT_EQ(roca->skipHeight(), 1);
  EXPECT_TRUE(roca->transparent());
  EXPECT_TRUE(fs::exists(mapas() / "Stage" / "Graficos" / "Big Rock.png"));
  EXPECT_FALSE(fs::exists(mapas() / "Stage" / "Graficos" / "BigRock.png"));
  // KEY.BMP is found as key.bmp, with its key colour taken from its pixels; TransColor=255 reads
  // with red in its low byte and comes back as 0xFF0000.
  EXPECT_EQ(mapa->DXImageListMapa->find("key.bmp")->transparentColor(), 0xFF00FFu);
  EXPECT_EQ(mapa->DXImageListMapa->find("red.bmp")->transparentColor(), 0xFF0000u);
  const platform::Picture* cielo = mapa->DXImageListFondo->find("sky.png");
  ASSERT_NE(cielo, nullptr);
  EXPECT_FALSE(cielo->transparent());
  // A layer using a map picture reads it from "Graficos"; nothing is copied into "Fondos".
  EXPECT_NE(mapa->DXImageListFondo->find("rock.png"), nullptr);
  EXPECT_FALSE(fs::exists(mapas() / "Stage" / "Fondos" / "rock.png"));
  EXPECT_FALSE(fs::exists(mapas() / "Stage" / "Sonidos"));
}

TEST_F(MapaTest, ArchiveLoadsFromAPrivateCopyThatGoesWithTheStage) {
  const vantrix::testing::TempDir preparacion;
  EscribirMapa(preparacion.path());
  fs::create_directories(mapas());
  testing::EscribirZip(mapas() / "Zeta.zip", testing::EntradasDeCarpeta(preparacion.path(), "Zeta/"));
  // With no Zeta folder but a Zeta.zip present, both loads come from the archive, each one from
  // its own unpacked copy.
  auto primera = cargar(mapas() / "Zeta");
  auto segunda = cargar(mapas() / "Zeta");
  ASSERT_EQ(primera->ErrorDeCarga, ecCargado);
  ASSERT_EQ(segunda->ErrorDeCarga, ecCargado);
  EXPECT_TRUE(primera->DesdeZIP);
  EXPECT_EQ(primera->Identificador, "Zeta");
  EXPECT_NE(primera->Path, segunda->Path);
  const fs::path rutaSegunda = segunda->Path;
  // Releasing the first stage removes only its own copy.
  primera.reset();
  EXPECT_TRUE(fs::exists(rutaSegunda / "Config.ini"));
  // Rebuilding the catalogue while a stage from an archive is loaded leaves its copy alone.
  ListaMapas lista;
  platform::ImageList previews;
  CargarListaMapas(lista, mapas(), "Vantrix", nullptr, previews);
  EXPECT_EQ(lista.size(), 1u);
  EXPECT_TRUE(fs::exists(rutaSegunda / "Config.ini"));
  segunda.reset();
  // Releasing the last stage empties _UNZIP.
  EXPECT_TRUE(fs::is_empty(unzip()));
}

TEST_F(MapaTest, HostileArchiveGivesMissingFilesAndLeavesNothing) {
  fs::create_directories(mapas());
  testing::EscribirZip(mapas() / "Zeta.zip",
                       {{"Zeta/Info.ini", "[Datos]\r\n"}, {"Zeta/../../evil.txt", "x"}});
  // A hostile entry makes the archive unusable, which is reported as missing files with nothing
  // left behind.
  EXPECT_EQ(cargar(mapas() / "Zeta")->ErrorDeCarga, ecFaltanFicheros);
  EXPECT_TRUE(!fs::exists(unzip()) || fs::is_empty(unzip()));
  EXPECT_FALSE(fs::exists(dir_ / "evil.txt"));
}

TEST_F(MapaTest, CatalogueEntryFindsItsFolderWhateverTheCaseOfItsIdentifier) {
  EscribirMapa(mapas() / "Alpha");
  ListaMapas lista;
  platform::ImageList previews;
  CargarListaMapas(lista, mapas(), "Vantrix", nullptr, previews);
  ASSERT_EQ(lista.size(), 1u);
  // The catalogue upper-cases the identifier, and the stage loads through either Carpeta or that
  // identifier.
  EXPECT_EQ(lista[0].Identificador, "ALPHA");
  EXPECT_EQ(cargar(mapas() / lista[0].Carpeta)->ErrorDeCarga, ecCargado);
  EXPECT_EQ(cargar(mapas() / lista[0].Identificador)->ErrorDeCarga, ecCargado);
}

TEST(TextoErrorCargaTest, EveryCodeHasItsText) {
  const std::map<int, std::string> claves = {{0, ""},    {1, "m13"}, {2, "m14"},   {3, "m15"},  {4, "m16"},
                                             {5, "m17"}, {7, "m19"}, {8, "m20"},   {9, "m22"},  {10, "m10"},
                                             {11, "m9"}, {12, ""},   {13, "m107"}, {14, "m108"}};
  // Codes 0 and 12 have no key; only the version errors carry a question, and the second argument
  // makes the too-new version report m13 with question m90.
  for (const auto& [codigo, clave] : claves) EXPECT_EQ(TextoDeErrorCarga(codigo).clave, clave) << codigo;
  EXPECT_EQ(TextoDeErrorCarga(ecVersionAntigua).pregunta, "m90");
  EXPECT_TRUE(TextoDeErrorCarga(ecVersionNueva).pregunta.empty());
  EXPECT_EQ(TextoDeErrorCarga(ecVersionNueva, true).clave, "m13");
  EXPECT_EQ(TextoDeErrorCarga(ecVersionNueva, true).pregunta, "m90");
}

}  // namespace
}  // namespace vantrix::stage
