/*
 * Tests the stage catalogue by writing stage folders and zip archives under a temporary "Mapas"
 * directory, listing them with CargarListaMapas, and checking three things: which entries survive,
 * their order and fields, and the previews added to the shared image list. The fixture writes a
 * folder directly, or builds an archive from a scratch folder whose files all sit under a chosen
 * top-level name. Each call to cargar builds a new list from disk with the fixture's
 * previewDefecto_ and previews_, so a test that sets the default preview must do so before calling
 * it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <span>
#include <string>

#include "platform/image_list.h"
#include "platform/picture_loader.h"
#include "stage/stage_catalogue.h"
#include "stage_test_support.h"
#include "support/temp_dir.h"

namespace vantrix::stage {
namespace {

namespace fs = std::filesystem;
using testing::EntradasDeCarpeta;
using testing::EscribirFicheros;
using testing::EscribirZip;

// The three files the catalogue reads, with the values under test.
std::map<std::string, std::string> paquete(const std::string& nombre, const std::string& nivel,
                                           const std::string& version, const std::string& juego = "Vantrix") {
  // Juego is compared with the game name that cargar passes ("Vantrix"). The Info.ini sections
  // feed Nombre, Fecha, Autor, Observaciones and CRC, which the first test reads back.
  return {{"Config.ini", "[Datos]\nJuego=" + juego + "\nNivel=" + nivel + "\nVersion=" + version + "\n"},
          {"Graficos.ini", "[a.png]\n"},
          {"Info.ini", "[Datos]\nNombre=" + nombre +
                           "\nFechaActualizacion=45000\n[Autor]\nNombre=team\n"
                           "[Info]\nObservaciones=notes\n[Configuracion]\nCRC=0123abcd\n"}};
}

class CatalogoTest : public ::testing::Test {
 protected:
  fs::path mapas() const { return dir_ / "Mapas"; }
  void carpeta(const std::string& nombre, const std::map<std::string, std::string>& ficheros) const {
    EscribirFicheros(mapas() / nombre, ficheros);
  }
  // The zip's file name and its top folder are set separately, so Stray.zip can hold "Elsewhere/"
  // while ALPHA.zip holds "ALPHA/".
  void archivo(const std::string& fichero, const std::string& superior,
               const std::map<std::string, std::string>& ficheros) const {
    // The scratch folder lives only until the zip has been written from it.
    const vantrix::testing::TempDir preparacion;
    EscribirFicheros(preparacion.path(), ficheros);
    fs::create_directories(mapas());
    EscribirZip(mapas() / fichero, EntradasDeCarpeta(preparacion.path(), superior + "/"));
  }
  ListaMapas cargar() {
    ListaMapas lista;
    CargarListaMapas(lista, mapas(), "Vantrix", previewDefecto_, previews_);
    return lista;
  }

  vantrix::testing::TempDir dir_;
  platform::ImageList previews_;
  // Stays null unless a test points it at a picture before cargar, as the preview test does.
  const platform::Picture* previewDefecto_ = nullptr;
};

TEST_F(CatalogoTest, AppliesEveryRuleForListingAndSorting) {
  carpeta("Alpha", paquete("zeta", "1", "2.5"));
  archivo("ALPHA.zip", "ALPHA", paquete("from the archive", "1", "9"));
  archivo("Beta.ZIP", "Beta", paquete("Alfa", "1", "3.5", ""));
  carpeta("Gamma", paquete("Gamma", "-3", "abc"));
  carpeta("Delta", paquete("aaa", "2", "1"));
  carpeta("Has Blank", paquete("blank", "1", "1"));
  auto sinInfo = paquete("no info", "1", "1");
  sinInfo.erase("Info.ini");
  carpeta("NoInfo", sinInfo);
  carpeta("Other", paquete("other", "1", "1", "OtroJuego"));
  carpeta("Lower", paquete("lower", "1", "1", "vantrix"));
  auto sinConfig = paquete("no config", "1", "1");
  sinConfig.erase("Config.ini");
  archivo("NoConfig.zip", "NoConfig", sinConfig);
  archivo("Stray.zip", "Elsewhere", paquete("stray", "1", "1"));

  const ListaMapas lista = cargar();

  // Of the ten candidates, six are left out: ALPHA.zip (a folder "Alpha" already exists), "Has
  // Blank", NoInfo with no Info.ini, Other and Lower (Juego "OtroJuego" and lower-case "vantrix"),
  // NoConfig with no Config.ini, and Stray, whose top folder does not match its file name.
  ASSERT_EQ(lista.size(), 4u);
  const std::vector<std::string> orden = {lista[0].Identificador, lista[1].Identificador,
                                          lista[2].Identificador, lista[3].Identificador};
  // Identificador is the folder name in upper case, and entries sort by Nivel and then by Nombre.
  // GAMMA has level 0, BETA level 1 with name "Alfa", ALPHA level 1 with name "zeta", and DELTA
  // level 2.
  EXPECT_EQ(orden, (std::vector<std::string>{"GAMMA", "BETA", "ALPHA", "DELTA"}));
  // The written level of -3 is raised to 0.
  EXPECT_EQ(lista[0].Nivel, 0);
  EXPECT_EQ(lista[0].Version, 1);  // "abc"
  EXPECT_EQ(lista[1].Version, 4);  // "3.5", half to even
  EXPECT_EQ(lista[2].Version, 2);  // "2.5"
  EXPECT_TRUE(lista[1].DesdeZIP);
  EXPECT_EQ(lista[1].Carpeta, "Beta");
  EXPECT_FALSE(lista[2].DesdeZIP);  // the folder wins over ALPHA.zip
  EXPECT_EQ(lista[2].Carpeta, "Alpha");
  EXPECT_EQ(lista[2].Nombre, "zeta");
  EXPECT_EQ(lista[2].Autor, "team");
  EXPECT_EQ(lista[2].Observaciones, "notes");
  EXPECT_EQ(lista[2].CRC, "0123abcd");
  EXPECT_EQ(lista[2].Fecha, 45000);
  EXPECT_FALSE(lista[2].Superado);
  // The lookup ignores case. An entry that was never listed, such as NoInfo, gives nullptr.
  EXPECT_EQ(BuscarMapa(lista, "beta"), &lista[1]);
  EXPECT_EQ(BuscarMapa(lista, "NoInfo"), nullptr);
  // Archives are read in place: nothing is unpacked.
  EXPECT_FALSE(fs::exists(mapas() / "_UNZIP") && !fs::is_empty(mapas() / "_UNZIP"));
  // One preview is added per listed stage and none for dropped candidates.
  EXPECT_EQ(previews_.size(), 4u);
}

// An archive that loading would refuse is never offered.
TEST_F(CatalogoTest, ArchivesWithLinksAreNotListed) {
  archivo("Good.zip", "Good", paquete("good", "1", "1"));
  const vantrix::testing::TempDir preparacion;
  EscribirFicheros(preparacion.path(), paquete("linked", "1", "1"));
  auto entradas = EntradasDeCarpeta(preparacion.path(), "Linked/");
  // The added entry is flagged true and points at an absolute path outside the archive. It makes
  // the whole Linked archive drop out, while Good is still listed.
  entradas.push_back({"Linked/Graficos/a.png", "/etc/passwd", true});
  EscribirZip(mapas() / "Linked.zip", entradas);

  const ListaMapas lista = cargar();
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0].Identificador, "GOOD");
}

TEST_F(CatalogoTest, MissingInfoGivesDefaultsAndRebuildReplacesTheList) {
  auto ficheros = paquete("x", "1", "1");
  ficheros["Info.ini"] = "[Otra]\n";
  // Config.ini has no Juego key, yet the stage is still listed, as Beta is with an empty one.
  ficheros["Config.ini"] = "[Datos]\n";
  carpeta("Plain", ficheros);
  ListaMapas lista = cargar();
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0].Nombre, "Desconocido");
  EXPECT_EQ(lista[0].Autor, "Desconocido");
  EXPECT_EQ(lista[0].Version, 1);
  EXPECT_EQ(lista[0].Nivel, 1);
  EXPECT_GT(lista[0].Fecha, 45000);  // today
  // Once the only stage is gone, a rebuild gives an empty list and also empties previews_, so
  // earlier previews are not kept.
  fs::remove_all(mapas() / "Plain");
  EXPECT_TRUE(cargar().empty());
  EXPECT_EQ(previews_.size(), 0u);
}

TEST_F(CatalogoTest, PreviewComesFromTheStageOrFallsBackToTheDefault) {
  platform::ImageList principal;
  // The default is a 100x80 picture held in a separate list. The catalogue receives only a pointer
  // to it.
  const std::string defecto = testing::Png(100, 80, 0x00FF00);
  previewDefecto_ =
      &principal.add("PreviewDefecto", platform::loadPictureBytes(std::as_bytes(std::span(defecto))).pixels);
  const std::string png = testing::Png(240, 192, 0xFF0000);
  struct Caso {
    const char* carpeta;
    std::map<std::string, std::string> extra;
    int anchoEsperado;
  };
  // The three folder cases are a real PNG, bytes that start like a JPEG but do not decode, and no
  // file at all.
  const std::vector<Caso> casos = {
      {"Own", {{"prev.png", png}}, 240},
      {"Jpeg", {{"prev.png", std::string("\xFF\xD8\xFF\xE0 not really a picture", 26)}}, 0},
      {"Missing", {}, 0},
  };
  for (const Caso& caso : casos) {
    auto ficheros = paquete(caso.carpeta, "1", "1");
    // Info.ini is replaced by a lone Preview key, so the name and other fields take their
    // defaults.
    ficheros["Info.ini"] = "[Datos]\nPreview=prev.png\n";
    ficheros.insert(caso.extra.begin(), caso.extra.end());
    carpeta(caso.carpeta, ficheros);
  }
  archivo("Zipped.zip", "Zipped", [&] {
    auto ficheros = paquete("zipped", "1", "1");
    // The key names PREV.PNG while the archive stores prev.png, so the lookup inside an archive
    // ignores case.
    ficheros["Info.ini"] = "[Datos]\nPreview=PREV.PNG\n";
    ficheros["prev.png"] = png;
    return ficheros;
  }());
  cargar();
  // Every preview, whatever its source, is cut into 120x96 patterns and drawn opaque.
  for (const char* nombre : {"OWN", "JPEG", "MISSING", "ZIPPED"}) {
    const platform::Picture* imagen = previews_.find(nombre);
    ASSERT_NE(imagen, nullptr) << nombre;
    EXPECT_EQ(imagen->patternWidth(), 120) << nombre;
    EXPECT_EQ(imagen->patternHeight(), 96) << nombre;
    EXPECT_FALSE(imagen->transparent()) << nombre;
  }
  EXPECT_EQ(previews_.find("OWN")->width(), 240);
  EXPECT_EQ(previews_.find("ZIPPED")->width(), 240);
  // Both failures fall back to the default picture, so their width is the default's 100 rather
  // than 240.
  EXPECT_EQ(previews_.find("JPEG")->width(), previewDefecto_->width());
  EXPECT_EQ(previews_.find("MISSING")->width(), previewDefecto_->width());
}

}  // namespace
}  // namespace vantrix::stage
