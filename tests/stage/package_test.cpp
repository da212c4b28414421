/*
 * Tests unpacking a stage archive into a folder of its own under Mapas/_UNZIP, deleting such
 * folders, and finding a file by name inside a stage subfolder. Each DescomprimirTest gets a fresh
 * temporary directory that already holds Mapas. DescomprimirMapa takes the data folder, the
 * archive and an error string. It returns a result that is tested for truth, whose carpeta is the
 * unpack folder and whose carpetaMapa is the stage folder inside it. BorrarCarpeta takes the
 * _UNZIP root first and the folder to delete second, and the tests expect it to refuse anything
 * that is not below that root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "stage/stage_package.h"
#include "stage_test_support.h"
#include "support/temp_dir.h"

namespace vantrix::stage {
namespace {

namespace fs = std::filesystem;
using testing::EntradaZip;
using testing::EscribirZip;
using testing::Instantanea;

class DescomprimirTest : public ::testing::Test {
 protected:
  // Only Mapas is created here, so tests that inspect _UNZIP accept it being absent as well as
  // empty.
  DescomprimirTest() { fs::create_directories(mapas()); }
  fs::path mapas() const { return dir_ / "Mapas"; }
  fs::path unzip() const { return mapas() / "_UNZIP"; }

  vantrix::testing::TempDir dir_;
};

// Unpacking the same archive twice must give two distinct folders, so deleting one copy leaves the
// other's files in place.
TEST_F(DescomprimirTest, UnpacksEachLoadIntoAFolderOfItsOwnAndDeletesExactlyThatFolder) {
  EscribirZip(mapas() / "Beta.zip", {{"Beta/Config.ini", "[Datos]\n"}, {"Beta/Graficos/a.png", "x"}});
  std::string error;
  const auto primera = DescomprimirMapa(mapas(), mapas() / "Beta.zip", error);
  const auto segunda = DescomprimirMapa(mapas(), mapas() / "Beta.zip", error);
  ASSERT_TRUE(primera && segunda) << error;
  EXPECT_NE(primera->carpeta, segunda->carpeta);
  // The unpack folder sits directly under _UNZIP, and the stage folder inside it takes the name of
  // the archive's top folder, "Beta".
  EXPECT_EQ(primera->carpeta.parent_path(), unzip());
  EXPECT_EQ(primera->carpetaMapa.filename(), "Beta");
  // Instantanea keys are paths relative to the folder given, written with forward slashes.
  EXPECT_EQ(testing::Instantanea(primera->carpetaMapa).count("Graficos/a.png"), 1u);

  EXPECT_TRUE(BorrarCarpeta(unzip(), primera->carpeta));
  EXPECT_FALSE(fs::exists(primera->carpeta));
  EXPECT_TRUE(fs::exists(segunda->carpetaMapa / "Config.ini"));
}

// A data folder given as a relative path makes every stage folder relative.
TEST_F(DescomprimirTest, AStageUnpackedUnderARelativeFolderIsDeletedToo) {
  EscribirZip(mapas() / "Beta.zip", {{"Beta/Config.ini", "[Datos]\n"}});
  const fs::path antes = fs::current_path();
  // The working directory is changed so that the relative paths below resolve under the temporary
  // folder.
  fs::current_path(dir_.path());
  std::string error;
  const auto copia = DescomprimirMapa("Mapas", fs::path("Mapas") / "Beta.zip", error);
  // The short-circuit keeps BorrarCarpeta from running when unpacking failed and copia holds no
  // folder.
  const bool borrada = copia && BorrarCarpeta(fs::path("Mapas") / "_UNZIP", copia->carpeta);
  // The directory is restored before any ASSERT can return early, so later tests run in the
  // original directory.
  fs::current_path(antes);
  ASSERT_TRUE(copia) << error;
  EXPECT_TRUE(borrada);
  // unzip() is absolute, so this confirms that the relative-path delete removed the right folder.
  EXPECT_TRUE(fs::is_empty(unzip()));
}

TEST_F(DescomprimirTest, RefusesHostileArchivesAndLeavesNothingBehind) {
  struct Caso {
    const char* nombre;
    std::vector<EntradaZip> entradas;
  };
  // The cases cover an escaping parent, a parent inside a name, an absolute path, a drive letter,
  // backslash parents, a symlink entry (third field true), a second top folder, a file where the
  // top folder should be, and no entries at all.
  const std::vector<Caso> casos = {
      {"parent", {{"Beta/ok.txt", "1"}, {"../escaped.txt", "x"}}},
      {"inner parent", {{"Beta/../../escaped.txt", "x"}}},
      {"absolute", {{"/tmp/escaped.txt", "x"}}},
      {"drive", {{"C:\\escaped.txt", "x"}}},
      {"backslash parent", {{"Beta\\..\\..\\escaped.txt", "x"}}},
      {"link", {{"Beta/ok.txt", "1"}, {"Beta/link", "/etc/passwd", true}}},
      {"other top folder", {{"Beta/ok.txt", "1"}, {"Other/x.txt", "x"}}},
      {"file as top", {{"Beta", "x"}}},
      {"empty", {}},
  };
  // Removes everything under Mapas/_UNZIP from a snapshot, so the comparison ignores whether the
  // refused unpack created that folder.
  auto sinUnzip = [](std::map<std::string, std::string> estado) {
    std::erase_if(estado, [](const auto& par) { return par.first.starts_with("Mapas/_UNZIP"); });
    return estado;
  };
  for (const Caso& caso : casos) {
    EscribirZip(mapas() / "Beta.zip", caso.entradas);
    // The snapshot is taken after the archive is written, so the archive itself is part of the
    // state that must survive.
    const auto conZip = sinUnzip(Instantanea(dir_.path()));
    std::string error;
    EXPECT_FALSE(DescomprimirMapa(mapas(), mapas() / "Beta.zip", error)) << caso.nombre;
    EXPECT_FALSE(error.empty()) << caso.nombre;
    EXPECT_TRUE(!fs::exists(unzip()) || fs::is_empty(unzip())) << caso.nombre;
    EXPECT_EQ(sinUnzip(Instantanea(dir_.path())), conZip) << caso.nombre;
  }
  // The absolute-path case must not have written escaped.txt into the system temporary folder
  // either.
  EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "escaped.txt"));
}

// Builds a folder outside _UNZIP holding a file, a stage folder containing a symlink to it, and a
// stage entry that is itself a symlink to it; deleting must remove the links and not what they
// point at.
TEST_F(DescomprimirTest, DeletesOnlyInsideTheUnzipFolderAndNeverFollowsLinks) {
  const fs::path fuera = dir_ / "keep";
  fs::create_directories(fuera);
  std::ofstream(fuera / "precious.txt") << "data";
  fs::create_directories(unzip() / "Stage.1.0");
  fs::create_directory_symlink(fuera, unzip() / "Stage.1.0" / "link");
  fs::create_directory_symlink(fuera, unzip() / "Stage.1.1");

  // Each refused case: the root itself, its parent, a sibling outside it, and a path that climbs
  // out through "..".
  EXPECT_FALSE(BorrarCarpeta(unzip(), unzip()));
  EXPECT_FALSE(BorrarCarpeta(unzip(), mapas()));
  EXPECT_FALSE(BorrarCarpeta(unzip(), fuera));
  EXPECT_FALSE(BorrarCarpeta(unzip(), unzip() / ".." / "keep"));
  // Both deletes succeed, _UNZIP ends empty and precious.txt survives, so the links were removed
  // as links.
  EXPECT_TRUE(BorrarCarpeta(unzip(), unzip() / "Stage.1.0"));
  EXPECT_TRUE(BorrarCarpeta(unzip(), unzip() / "Stage.1.1"));
  EXPECT_TRUE(fs::exists(fuera / "precious.txt"));
  EXPECT_TRUE(fs::is_empty(unzip()));
}

// Stage files name their files without blanks; the files themselves may keep them.
TEST(FicheroEnSubcarpetaTest, FindsAFileByItsNameWithOrWithoutBlanksInAnyCase) {
  vantrix::testing::TempDir dir;
  fs::create_directories(dir / "MUSICAS");
  // One name holds two blanks in a row, and the lookup must still match it when all blanks are
  // dropped.
  for (const char* fichero : {"Tema Final.ogg", "intro.ogg", "dos  blancos.ogg"}) {
    std::ofstream(dir / "MUSICAS" / fichero) << "x";
  }
  // A directory whose name would match must not be returned; CarpetaDentro.ogg expects no result.
  fs::create_directories(dir / "MUSICAS" / "Carpeta Dentro.ogg");
  struct Caso {
    const char* pedido;
    const char* encontrado;  // empty: none
  };
  const Caso casos[] = {
      {"TemaFinal.ogg", "Tema Final.ogg"},
      {"tema final.ogg", "Tema Final.ogg"},
      {"INTRO.ogg", "intro.ogg"},
      {"dosblancos.ogg", "dos  blancos.ogg"},
      {"CarpetaDentro.ogg", ""},
      {"Tema.ogg", ""},
      {"../TemaFinal.ogg", ""},
  };
  for (const Caso& caso : casos) {
    // The subfolder is asked for as "Musicas" while it is "MUSICAS" on disk, so the folder name is
    // also matched without regard to case.
    const auto fichero = FicheroEnSubcarpeta(dir.path(), "Musicas", caso.pedido);
    EXPECT_EQ(fichero ? fichero->filename().string() : "", caso.encontrado) << caso.pedido;
  }
}

}  // namespace
}  // namespace vantrix::stage
