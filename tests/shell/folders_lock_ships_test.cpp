/*
 * Checks three parts of the shell against real temporary folders: the ship list, which reads BMP
 * pictures from a folder and keeps only those whose size and colour depth pass its checks; the
 * choice and first-run filling of the program and data folders; and the instance lock held per
 * data folder. BMP bytes are built in memory by Bmp and the little-endian writers above it, so
 * each rejection rule can be hit by one file. FoldersTest gives each folder test a fresh program
 * tree and an empty data folder, and the lock tests show what Tomar reports when a lock is held
 * and when one cannot be created.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "log_capture.h"
#include "shell/folders.h"
#include "shell/instance_lock.h"
#include "shell/ship_list.h"
#include "support/temp_dir.h"

namespace vantrix::shell {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Appends v as two bytes, low byte first, the byte order BMP headers use.
void Poner16(std::string& bytes, std::uint16_t v) {
  bytes += static_cast<char>(v & 0xFF);
  bytes += static_cast<char>(v >> 8);
}
// Appends v as four little-endian bytes by writing its low half, then its high half.
void Poner32(std::string& bytes, std::uint32_t v) {
  Poner16(bytes, static_cast<std::uint16_t>(v & 0xFFFF));
  Poner16(bytes, static_cast<std::uint16_t>(v >> 16));
}

// An uncompressed BMP of the given size and depth (8 bits: a grey palette), all pixels zero.
std::string Bmp(int ancho, int alto, int bits) {
  // An 8-bit picture carries a 256-entry colour table of four bytes each; deeper pictures have
  // none.
  const std::uint32_t paleta = bits == 8 ? 256 * 4 : 0;
  // Each row is padded up to a multiple of four bytes: 645 pixels at 32 bits gives (20640 + 31) /
  // 32 * 4 = 2580, and 640 pixels at 24 bits gives 1920.
  const std::uint32_t fila = ((ancho * bits + 31) / 32) * 4;
  // Pixels start after the 14-byte file header, the 40-byte info header and the palette.
  const std::uint32_t inicio = 14 + 40 + paleta;
  std::string b = "BM";
  Poner32(b, inicio + fila * alto);
  Poner32(b, 0);
  Poner32(b, inicio);
  // The info header follows in BMP order: its size, width, height, planes, depth, compression,
  // image size, both resolutions, colours used and important colours.
  Poner32(b, 40);
  Poner32(b, static_cast<std::uint32_t>(ancho));
  Poner32(b, static_cast<std::uint32_t>(alto));
  Poner16(b, 1);
  Poner16(b, static_cast<std::uint16_t>(bits));
  Poner32(b, 0);  // no compression
  Poner32(b, fila * alto);
  Poner32(b, 2835);
  Poner32(b, 2835);
  Poner32(b, bits == 8 ? 256 : 0);
  Poner32(b, 0);
  // Entry i repeats i in each of its three colour bytes, which gives the grey ramp.
  for (std::uint32_t i = 0; i < paleta / 4; ++i) Poner32(b, i * 0x010101);
  b.append(static_cast<std::size_t>(fila) * alto, '\0');
  return b;
}

TEST(ListaNavesTest, AcceptsOnlyTenFramePicturesOfAtLeastSixteenBitsBelow1025Pixels) {
  TempDir naves;
  struct Caso {
    const char* fichero;
    int ancho, bits;
  };
  // Ancha (1035) is both too wide and not a multiple of 10, yet is reported only for divisibility,
  // so that check comes before the width limit; MuyAncha (1040) is a multiple of 10 and fails only
  // on width.
  for (const Caso& c : {Caso{"Default.bmp", 640, 24}, Caso{"Roja.BMP", 640, 16}, Caso{"azul.bmp", 1020, 32},
                        Caso{"Ancha.bmp", 1035, 24}, Caso{"MuyAncha.bmp", 1040, 24}, Caso{"Gris.bmp", 640, 8},
                        Caso{"Impar.bmp", 645, 32}}) {
    naves.write(c.fichero, Bmp(c.ancho, 4, c.bits));
  }
  // A file without the .bmp extension is skipped silently: nine files give three ships and only
  // five error lines.
  naves.write("nota.txt", "not a ship");
  naves.write("Rota.bmp", "BMbroken");
  testing::LogCapture log;

  // Accepted names come back lower-cased, without the extension in either case, and sorted.
  EXPECT_EQ(LeerListaNaves(naves.path()), (std::vector<std::string>{"azul", "default", "roja"}));

  std::vector<std::string> lineas = log.lines();
  // Sorted, because the order in which the folder is listed is not fixed.
  std::sort(lineas.begin(), lineas.end());
  ASSERT_EQ(lineas.size(), 5u);
  EXPECT_EQ(lineas[0], "ERROR la nave Ancha.bmp no es divisible por 10 horizontalmente");
  EXPECT_EQ(lineas[1], "ERROR la nave Gris.bmp tiene menos de 16 bits de color");
  EXPECT_EQ(lineas[2], "ERROR la nave Impar.bmp no es divisible por 10 horizontalmente");
  EXPECT_EQ(lineas[3], "ERROR la nave MuyAncha.bmp tiene más de 1025 pixes horizontales");
  EXPECT_TRUE(lineas[4].starts_with("ERROR la nave Rota.bmp no se puede leer")) << lineas[4];
}

TEST(ListaNavesTest, AMissingFolderGivesNoShips) {
  TempDir base;
  // A folder that does not exist yields an empty list rather than an error.
  EXPECT_TRUE(LeerListaNaves(base / "Naves").empty());
}

class FoldersTest : public ::testing::Test {
 protected:
  // The data folder sits one level below its temp dir, so a test can also pass that temp dir
  // itself as a requested data folder.
  FoldersTest() {
    programa.write("Lenguajes/English.lng", "en");
    programa.write("Mapas/Fase1/Info.ini", "fase");
    programa.write("Naves/Default.bmp", "nave");
    programa.write("Skins/Vantrix.ini", "programa");
    programa.write("Skins/Crack.ini", "programa");
    programa.write("Skins/Crack.png", "dibujo");
    carpetas.CarpetaPrograma = programa.path();
    carpetas.CarpetaDatos = datos.path() / "Vantrix Online";
    fs::create_directories(carpetas.CarpetaDatos);
  }

  TempDir programa;
  TempDir datos;
  Folders carpetas;
};

TEST_F(FoldersTest, AWritableProgramFolderIsAPlainInstall) {
  const Folders elegidas =
      ElegirCarpetas(programa.path(), std::nullopt, [](const fs::path&) { return true; });
  EXPECT_EQ(elegidas.CarpetaDatos, programa.path());
  EXPECT_FALSE(elegidas.InstalacionUsuario());
  EXPECT_EQ(elegidas.Titulo(), "Vantrix Online");
}

TEST_F(FoldersTest, AReadOnlyProgramFolderOrAGivenDataFolderIsAPerUserInstall) {
  const Folders usuario =
      ElegirCarpetas(programa.path(), std::nullopt, [](const fs::path&) { return false; });
  // A read-only program folder forces the data elsewhere, and the title changes with it.
  EXPECT_NE(usuario.CarpetaDatos, programa.path());
  EXPECT_EQ(usuario.Titulo(), "Crack the Shell!");
  // A requested data folder is used even though the program folder is writable, and it still
  // counts as a per-user install.
  const Folders pedida = ElegirCarpetas(programa.path(), datos.path(), [](const fs::path&) { return true; });
  EXPECT_EQ(pedida.CarpetaDatos, datos.path());
  EXPECT_TRUE(pedida.InstalacionUsuario());
}

TEST_F(FoldersTest, TheFirstRunCopiesTheWritableContent) {
  // Every content folder is copied when the data folder is empty.
  EXPECT_TRUE(CopiarContenidoUsuario(carpetas));
  for (const char* fichero :
       {"Lenguajes/English.lng", "Mapas/Fase1/Info.ini", "Naves/Default.bmp", "Skins/Crack.png"}) {
    EXPECT_TRUE(fs::exists(carpetas.CarpetaDatos / fichero)) << fichero;
  }
}

TEST_F(FoldersTest, ExistingSkinsGainOnlyTheMissingSkinFiles) {
  // Skins are matched by name without regard to case, so this file stands for Vantrix.ini and is
  // kept as the player wrote it; Crack.ini is added, but Crack.png is not copied into an existing
  // Skins folder.
  datos.write("Vantrix Online/Skins/vantrix.INI", "mio");
  EXPECT_TRUE(CopiarContenidoUsuario(carpetas));
  EXPECT_EQ(TempDir::read(carpetas.CarpetaDatos / "Skins/vantrix.INI"), "mio");
  EXPECT_FALSE(fs::exists(carpetas.CarpetaDatos / "Skins/Vantrix.ini"));  // the same skin, by another case
  EXPECT_EQ(TempDir::read(carpetas.CarpetaDatos / "Skins/Crack.ini"), "programa");
  EXPECT_FALSE(fs::exists(carpetas.CarpetaDatos / "Skins/Crack.png"));
}

TEST_F(FoldersTest, FoldersThePlayerAlreadyHasAreLeftAlone) {
  // A content folder that already exists is not refilled, even with subfolders the player lacks.
  datos.write("Vantrix Online/Mapas/Propia/Info.ini", "mia");
  EXPECT_TRUE(CopiarContenidoUsuario(carpetas));
  EXPECT_FALSE(fs::exists(carpetas.CarpetaDatos / "Mapas/Fase1"));  // the player removed it
}

TEST_F(FoldersTest, ACopyCutShortIsCompletedOnTheNextStart) {
  datos.write("Vantrix Online/Mapas/Fase1/Parcial.ini", "a medias");
  // With this marker present the Mapas copy runs again: missing files are added, files already
  // there are kept, and the marker is deleted once the copy succeeds.
  datos.write("Vantrix Online/.copiando-Mapas", "");  // the marker of a copy that never finished
  EXPECT_TRUE(CopiarContenidoUsuario(carpetas));
  EXPECT_TRUE(fs::exists(carpetas.CarpetaDatos / "Mapas/Fase1/Info.ini"));
  EXPECT_EQ(TempDir::read(carpetas.CarpetaDatos / "Mapas/Fase1/Parcial.ini"), "a medias");
  EXPECT_FALSE(fs::exists(carpetas.CarpetaDatos / ".copiando-Mapas"));
}

TEST(InstanceLockTest, OnlyOneHolderPerDataFolderUntilItIsReleased) {
  TempDir datos;
  // Tomar returns the lock in bloqueo; the holder keeps the data folder for as long as that
  // pointer lives.
  auto primero = InstanceLock::Tomar(datos.path());
  ASSERT_NE(primero.bloqueo, nullptr);
  const auto segundo = InstanceLock::Tomar(datos.path());
  EXPECT_EQ(segundo.bloqueo, nullptr);
  EXPECT_TRUE(segundo.otraInstancia);
  // Resetting the pointer releases the lock, so a new Tomar on the same folder succeeds.
  primero.bloqueo.reset();
  EXPECT_NE(InstanceLock::Tomar(datos.path()).bloqueo, nullptr);
}

TEST(InstanceLockTest, ALockFileThatCannotBeMadeIsNotASecondCopyAndSaysWhy) {
  TempDir datos;
  datos.write("fichero", "no es una carpeta");
  // A directory named .lock blocks the lock file, just as a folder path that is really a file
  // does; neither case is reported as another instance, and the error names the lock file.
  fs::create_directories(datos / ".lock");  // where the lock file should be
  for (const fs::path& carpeta : {datos / "fichero", datos.path()}) {
    const auto intento = InstanceLock::Tomar(carpeta);
    EXPECT_EQ(intento.bloqueo, nullptr);
    EXPECT_FALSE(intento.otraInstancia) << carpeta;
    EXPECT_NE(intento.error.find(".lock"), std::string::npos) << intento.error;
  }
}

}  // namespace
}  // namespace vantrix::shell
