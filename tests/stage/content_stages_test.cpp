#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>

#include "../platform/program_folder.h"
#include "platform/dxg_package.h"
#include "platform/image_list.h"
#include "platform/ini_file.h"
#include "platform/sprite_engine.h"
#include "stage/stage_catalogue.h"
#include "stage/stage_scenery.h"
#include "support/temp_dir.h"

namespace vantrix::stage {
namespace {

namespace fs = std::filesystem;

// The stages and built-in enemies the content build lays out in the program folder.
class ContentTest : public ::testing::Test {
 protected:
  static fs::path programa() { return vantrix::testing::programFolder(); }
  static fs::path mapas() { return programa() / "Mapas"; }
};

struct Familia {
  const char* prefijo;
  int tipos;
};
constexpr Familia kFamilias[] = {{"Enemy", 32}, {"Base_", 19}, {"Boss_", 12}};

std::string nombre(const char* prefijo, int tipo, const char* resto = "") {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%s%02d%s", prefijo, tipo, resto);
  return texto;
}

TEST_F(ContentTest, BuiltInSettingsHaveEveryFamilyAndNothingBeyond) {
  platform::IniFile ini;
  ASSERT_TRUE(ini.load(programa() / "Enemigos" / "Enemigos.ini"));
  for (const Familia& familia : kFamilias) {
    for (int tipo = 1; tipo <= familia.tipos; ++tipo) {
      EXPECT_TRUE(ini.hasSection(nombre(familia.prefijo, tipo))) << nombre(familia.prefijo, tipo);
    }
    EXPECT_FALSE(ini.hasSection(nombre(familia.prefijo, familia.tipos + 1)));
  }
}

// Every "A" picture exists, and the frames the settings give cut it into whole patterns of the size
// the package stores, so the game animates what was drawn.
TEST_F(ContentTest, EveryTypeHasItsPictureWithTheFramesItsSettingsGive) {
  platform::IniFile ini;
  ASSERT_TRUE(ini.load(programa() / "Enemigos" / "Enemigos.ini"));
  platform::ImageList lista;
  const auto informe = platform::loadDxgPackage(lista, programa() / "Enemigos" / "enemigos.dxg");
  EXPECT_TRUE(informe.errors.empty());
  for (const char* laser : {"Laser1", "Laser2", "Laser3"}) EXPECT_NE(lista.find(laser), nullptr) << laser;
  for (const Familia& familia : kFamilias) {
    for (int tipo = 1; tipo <= familia.tipos; ++tipo) {
      const std::string seccion = nombre(familia.prefijo, tipo);
      const auto* imagen = lista.find(seccion + "A");
      ASSERT_NE(imagen, nullptr) << seccion;
      EXPECT_EQ(imagen->width() / ini.readInteger(seccion, "FramesH", 1), imagen->patternWidth()) << seccion;
      EXPECT_EQ(imagen->height() / ini.readInteger(seccion, "FramesV", 1), imagen->patternHeight())
          << seccion;
    }
  }
}

TEST_F(ContentTest, BossCoresAndAuxiliaryPicturesThatTheSettingsSwitchOnExist) {
  platform::IniFile ini;
  ASSERT_TRUE(ini.load(programa() / "Enemigos" / "Enemigos.ini"));
  platform::ImageList lista;
  platform::loadDxgPackage(lista, programa() / "Enemigos" / "enemigos.dxg");
  for (int tipo = 1; tipo <= 12; ++tipo) {
    const std::string seccion = nombre("Boss_", tipo);
    for (int core = 1; core <= 5; ++core) {
      if (!ini.readBool(seccion, "Core" + std::to_string(core), false)) continue;
      EXPECT_NE(lista.find(nombre("BosCo", tipo, ("A" + std::to_string(core)).c_str())), nullptr) << seccion;
    }
  }
  for (const auto& [prefijo, familia, tipos] :
       {std::tuple{"Bas", "Base_", 19}, std::tuple{"Bos", "Boss_", 12}}) {
    for (int tipo = 1; tipo <= tipos; ++tipo) {
      for (int i = 2; i <= 6; ++i) {
        const std::string clave = prefijo + std::to_string(i);
        if (!ini.readBool(nombre(familia, tipo), clave + "Enabled", false)) continue;
        char imagen[16];
        std::snprintf(imagen, sizeof imagen, "%s%d_%02dA", prefijo, i, tipo);
        EXPECT_NE(lista.find(imagen), nullptr) << imagen;
      }
    }
  }
}

// The kind-0 lines of a stage's eventos.pme.
std::size_t lineasEnemigo(const fs::path& eventos) {
  std::ifstream fichero(eventos);
  std::size_t cuenta = 0;
  for (std::string linea; std::getline(fichero, linea);) {
    const auto coma = linea.find(',');
    if (coma != std::string::npos && linea.compare(coma, 3, ",0,") == 0) ++cuenta;
  }
  return cuenta;
}

// Our stages, one a folder and one an archive, are listed by the catalogue and load whole: settings,
// pictures, digest, map objects with barriers, and every enemy event (none dropped for an unknown type
// or a missing picture), with the music, boss stop and stage end the stage needs.
TEST_F(ContentTest, EveryInstalledStageIsListedAndLoadsWithoutError) {
  vantrix::testing::TempDir datos;  // loading an archive unpacks it under "Mapas": use a copy
  fs::copy(mapas(), datos.path() / "Mapas", fs::copy_options::recursive);
  ListaMapas lista;
  platform::ImageList previews;
  CargarListaMapas(lista, datos.path() / "Mapas", "Vantrix", nullptr, previews);
  ASSERT_GE(lista.size(), 2u);
  std::set<bool> formas;
  for (const TBRMInfoMapa& entrada : lista) {
    SCOPED_TRACE(entrada.Identificador);
    formas.insert(entrada.DesdeZIP);
    EXPECT_EQ(previews.find(entrada.Identificador)->width(), kAnchoPreview);

    platform::SpriteEngine engine(640, 480);
    ParametrosMapa parametros;
    parametros.PathMapa = datos.path() / "Mapas" / entrada.Carpeta;
    parametros.PathPrivado = programa();
    StageScenery escenario(engine, parametros, nullptr, {});
    ASSERT_EQ(escenario.Error(), 0);
    EXPECT_EQ(escenario.Mapa().CRC(), entrada.CRC);
    EXPECT_GE(escenario.Mapa().AnchoMapa, 8000);
    EXPECT_GT(escenario.Capa().ListaColision().Size(), 50u);
    EXPECT_GT(escenario.Capa().ListaBarreras().Size(), 0u);
    EXPECT_GT(escenario.Capa().ListaFondo().Size(), 0u);

    const auto& enemigos = escenario.Eventos().ListaEventosEnemigos;
    EXPECT_EQ(enemigos.size(), lineasEnemigo(escenario.Mapa().Path / "eventos.pme"));
    std::set<char> clases;
    for (const auto& evento : enemigos) clases.insert(evento.ClaseEnemigo.at(0));
    EXPECT_EQ(clases, (std::set<char>{'B', 'M', 'N'}));
    std::set<int> otros;
    for (const auto& evento : escenario.Eventos().ListaOtrosEventos) otros.insert(evento.TipoEvento);
    for (int tipo : {1, 2, 3, 7, 9}) EXPECT_TRUE(otros.contains(tipo)) << "event kind " << tipo;
  }
  EXPECT_EQ(formas, (std::set<bool>{false, true}));
}

}  // namespace
}  // namespace vantrix::stage
