#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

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
  char clase;  // the class letter of its events
};
constexpr Familia kFamilias[] = {{"Enemy", 32, 'N'}, {"Base_", 19, 'B'}, {"Boss_", 12, 'M'}};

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

// Our stages as the catalogue lists them, from a copy of "Mapas" (loading an archive unpacks it there).
struct CopiaDeMapas {
  vantrix::testing::TempDir datos;
  ListaMapas lista;
  platform::ImageList previews;

  explicit CopiaDeMapas(const fs::path& mapas) {
    fs::copy(mapas, datos.path() / "Mapas", fs::copy_options::recursive);
    CargarListaMapas(lista, datos.path() / "Mapas", "Vantrix", nullptr, previews);
  }
  std::unique_ptr<StageScenery> Cargar(platform::SpriteEngine& engine, const TBRMInfoMapa& entrada) const {
    ParametrosMapa parametros;
    parametros.PathMapa = datos.path() / "Mapas" / entrada.Carpeta;
    parametros.PathPrivado = vantrix::testing::programFolder();
    return std::make_unique<StageScenery>(engine, parametros, nullptr, OpcionesEscenario{});
  }
};

// Our stages, folders and archives, are listed by the catalogue and load whole: settings,
// pictures, digest, map objects with barriers, and every enemy event (none dropped for an unknown type
// or a missing picture), with the music, boss stop and stage end the stage needs.
TEST_F(ContentTest, EveryInstalledStageIsListedAndLoadsWithoutError) {
  const CopiaDeMapas copia(mapas());
  ASSERT_GE(copia.lista.size(), 2u);
  std::set<bool> formas;
  for (const TBRMInfoMapa& entrada : copia.lista) {
    SCOPED_TRACE(entrada.Identificador);
    formas.insert(entrada.DesdeZIP);
    EXPECT_EQ(copia.previews.find(entrada.Identificador)->width(), kAnchoPreview);

    platform::SpriteEngine engine(640, 480);
    const auto cargado = copia.Cargar(engine, entrada);
    StageScenery& escenario = *cargado;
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

// The campaign: six stages of levels 1 to 6, the caverns first, whose event files (as the stages load
// them, so an event dropped for want of a picture does not count) put every flying enemy, installation
// and boss type into play at least once.
TEST_F(ContentTest, TheSixStagesOfTheCampaignUseEveryFlyingEnemyInstallationAndBossType) {
  const CopiaDeMapas copia(mapas());
  std::vector<int> niveles;
  std::map<char, std::set<int>> usados;
  for (const TBRMInfoMapa& entrada : copia.lista) {
    niveles.push_back(entrada.Nivel);
    platform::SpriteEngine engine(640, 480);
    const auto escenario = copia.Cargar(engine, entrada);
    ASSERT_EQ(escenario->Error(), 0) << entrada.Identificador;
    for (const auto& evento : escenario->Eventos().ListaEventosEnemigos) {
      usados[evento.ClaseEnemigo.at(0)].insert(evento.TipoEnemigo);
    }
  }
  EXPECT_EQ(niveles, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  ASSERT_FALSE(copia.lista.empty());
  EXPECT_EQ(copia.lista.front().Identificador, "CAVERNAS");
  for (const Familia& familia : kFamilias) {
    for (int tipo = 1; tipo <= familia.tipos; ++tipo) {
      EXPECT_TRUE(usados[familia.clase].contains(tipo)) << nombre(familia.prefijo, tipo) << " is used by no stage";
    }
  }
}

}  // namespace
}  // namespace vantrix::stage
