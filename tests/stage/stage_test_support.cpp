/*
 * Builds stage fixtures on disk for the stage tests: byte-exact BMPs, SDL-encoded PNGs, zip
 * archives, a minimal stage or the DEMO01 stage, and a program folder with a packed enemy picture
 * archive. EscribirMapa starts from FicherosMapaMinimo, merges the changes, writes them through
 * EscribirFicheros, and can seal the folder so that SellarMapa computes the stage digest into
 * Info.ini; deletions are applied only after sealing. Instantanea records each path's size and
 * modification time so a test can compare two snapshots.
 */
#include "stage_test_support.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/dxg_package.h"
#include "platform/ini_file.h"
#include "stage/stage_digest.h"

namespace vantrix::stage::testing {
namespace fs = std::filesystem;
namespace {

// Appends the low 16 bits of v as two bytes, low byte first, the little-endian order BMP headers
// use.
void anyadir16(std::string& b, std::uint32_t v) {
  b += char(v & 0xFF);
  b += char((v >> 8) & 0xFF);
}
// A 32-bit little-endian field built from two halves, low half first: 54 becomes the bytes 36 00
// 00 00.
void anyadir32(std::string& b, std::uint32_t v) {
  anyadir16(b, v & 0xFFFF);
  anyadir16(b, v >> 16);
}

// The whole file as raw bytes; a file that cannot be opened yields an empty string.
std::string leer(const fs::path& fichero) {
  std::ifstream entrada(fichero, std::ios::binary);
  std::ostringstream texto;
  texto << entrada.rdbuf();
  return texto.str();
}

// INI sections numbered from 01 to `cantidad` with two digits; for type 3 of "Boss_" this gives
// "[Boss_03]\nNHits=3\nParametro1Value=30\n". A count of zero gives an empty text.
std::string seccionesFamilia(const char* prefijo, int cantidad) {
  std::string texto;
  for (int tipo = 1; tipo <= cantidad; ++tipo) {
    char seccion[80];
    std::snprintf(seccion, sizeof seccion, "[%s%02d]\nNHits=%d\nParametro1Value=%d\n", prefijo, tipo, tipo,
                  tipo * 10);
    texto += seccion;
  }
  return texto;
}

}  // namespace

// Writes the 14-byte file header plus the 40-byte info header, then the rows. Each row is padded
// to a multiple of 4 bytes, and rows are stored bottom-up, so y == 0 is the bottom row and its x
// == 0 pixel is the bottom-left corner.
std::string Bmp24(int ancho, int alto, std::uint32_t rgb, std::uint32_t esquina) {
  // Row size rounded up to 4 bytes: a width of 66 gives 198 bytes, and (198 + 3) / 4 * 4 = 200.
  const int fila = (ancho * 3 + 3) / 4 * 4;
  std::string b = "BM";
  anyadir32(b, 54 + fila * alto);
  anyadir32(b, 0);
  // Pixel data starts right after the two headers, at byte 54.
  anyadir32(b, 54);
  anyadir32(b, 40);
  anyadir32(b, ancho);
  anyadir32(b, alto);  // bottom-up: the first row stored is the bottom one
  // One colour plane, 24 bits per pixel.
  anyadir16(b, 1);
  anyadir16(b, 24);
  // Compression, image size, both resolutions and both palette counts, all left at zero.
  for (int i = 0; i < 6; ++i) anyadir32(b, 0);
  for (int y = 0; y < alto; ++y) {
    for (int x = 0; x < ancho; ++x) {
      const std::uint32_t color = (x == 0 && y == 0) ? esquina : rgb;
      // Each pixel is written blue, green, red, the byte order of 24-bit BMP pixels.
      b += char(color & 0xFF);
      b += char((color >> 8) & 0xFF);
      b += char((color >> 16) & 0xFF);
    }
    b.append(fila - ancho * 3, '\0');
  }
  return b;
}

// IMG_SavePNG writes to a path, so the picture goes through a temporary file named by the process
// id and is read back and removed. Alpha is forced opaque before filling.
std::string Png(int ancho, int alto, std::uint32_t rgb) {
  SDL_Surface* superficie = SDL_CreateRGBSurfaceWithFormat(0, ancho, alto, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(superficie, nullptr, 0xFF000000u | rgb);
  const fs::path temporal =
      fs::temp_directory_path() / ("vantrix_png_" + std::to_string(::getpid()) + ".png");
  IMG_SavePNG(superficie, temporal.c_str());
  SDL_FreeSurface(superficie);
  std::string bytes = leer(temporal);
  fs::remove(temporal);
  return bytes;
}

// ZIP_TRUNCATE replaces any existing archive. The buffer sources do not copy `datos` (freep is 0),
// so the entries must outlive zip_close, where libzip reads them and writes the archive.
void EscribirZip(const fs::path& destino, const std::vector<EntradaZip>& entradas) {
  int error = 0;
  zip_t* archivo = zip_open(destino.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archivo == nullptr) throw std::runtime_error("zip_open");
  for (const EntradaZip& entrada : entradas) {
    zip_source_t* fuente = zip_source_buffer(archivo, entrada.datos.data(), entrada.datos.size(), 0);
    const zip_int64_t indice = zip_file_add(archivo, entrada.nombre.c_str(), fuente, ZIP_FL_ENC_RAW);
    if (entrada.enlace) {
      // The Unix mode in the upper 16 bits of the external attributes marks the entry as a
      // symbolic link.
      zip_file_set_external_attributes(archivo, indice, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
    }
  }
  // libzip writes the file at close, so write failures surface here.
  if (zip_close(archivo) != 0) throw std::runtime_error("zip_close");
}

// Only regular files become entries; folders appear only through their files' paths, which use
// forward slashes.
std::vector<EntradaZip> EntradasDeCarpeta(const fs::path& carpeta, const std::string& prefijo) {
  std::vector<EntradaZip> entradas;
  for (const auto& entrada : fs::recursive_directory_iterator(carpeta)) {
    if (!entrada.is_regular_file()) continue;
    entradas.push_back(
        {prefijo + fs::relative(entrada.path(), carpeta).generic_string(), leer(entrada.path())});
  }
  return entradas;
}

fs::path EscribirDemo01(const fs::path& mapas, const fs::path& programa) {
  const fs::path demo = mapas / "DEMO01";
  fs::create_directories(mapas);
  fs::copy(fs::path(VANTRIX_SOURCE_DIR) / "tests/stage/fixtures/DEMO01", demo, fs::copy_options::recursive);
  EscribirFicheros(demo, {{"Graficos/ground.bmp", Bmp24(32, 32, 0x2A4A3A, 0xFF00FF)},
                          {"Graficos/rock.bmp", Bmp24(32, 32, 0x5A5A6A, 0xFF00FF)},
                          {"Graficos/brick.bmp", Bmp24(66, 33, 0x8A4A2A, 0xFF00FF)},
                          {"Fondos/sky.bmp", Bmp24(64, 64, 0x0A1030, 0x0A1030)},
                          {"Enemigos/e04.bmp", Bmp24(128, 32, 0x20C0C0, 0x000000)},
                          {"preview.bmp", Bmp24(120, 96, 0x103050, 0x103050)}});
  // The DEMO01 stage's event pictures.
  EscribirCarpetaPrograma(programa, {{"Base_12A", 32}, {"Boss_02A", 64}, {"Laser1", 16}});
  return demo;
}

// An empty text removes the file instead of writing it, so an empty file cannot be created this
// way.
void EscribirFicheros(const fs::path& carpeta, const std::map<std::string, std::string>& ficheros) {
  for (const auto& [ruta, bytes] : ficheros) {
    const fs::path fichero = carpeta / ruta;
    if (bytes.empty()) {
      fs::remove(fichero);
      continue;
    }
    fs::create_directories(fichero.parent_path());
    std::ofstream(fichero, std::ios::binary) << bytes;
  }
}

// CRC is left empty here; SellarMapa fills it in.
std::map<std::string, std::string> FicherosMapaMinimo() {
  return {
      {"Info.ini", "[Datos]\r\nNombre=Prueba\r\n[Configuracion]\r\nCRC=\r\n"},
      {"Config.ini", "[Datos]\r\nJuego=Vantrix\r\n[Configuracion]\r\nVersionEditor=17\r\n"},
      {"Graficos.ini", "[rock.png]\r\nFramesH=1\r\n"},
      {"mapa.pmg", "17\r\nVantrix\r\n0,448,10,1,5,rock.png,0,\r\n"},
      {"eventos.pme", "0,7,0,0,0,0,0,0,0,0,0,99999,\r\n"},
      {"Graficos/rock.png", Png(32, 32, 0x336699)},
  };
}

fs::path EscribirMapa(const fs::path& carpeta, const std::map<std::string, std::string>& cambios,
                      bool sellar) {
  auto ficheros = FicherosMapaMinimo();
  std::map<std::string, std::string> borrados;
  // Empty texts are set aside as deletions; every other change replaces or adds a file.
  for (const auto& [ruta, bytes] : cambios) (bytes.empty() ? borrados : ficheros)[ruta] = bytes;
  fs::create_directories(carpeta);
  EscribirFicheros(carpeta, ficheros);
  if (sellar) SellarMapa(carpeta);
  EscribirFicheros(carpeta, borrados);  // removed after sealing, which writes Info.ini
  return carpeta;
}

// CRCMapa reads the folder as it is now, so it has to run after every file is written; throws when
// Info.ini cannot be saved.
void SellarMapa(const fs::path& carpeta) {
  platform::IniFile info;
  info.load(carpeta / "Info.ini");
  info.writeString("Configuracion", "CRC", CRCMapa(carpeta));
  if (!info.save(carpeta / "Info.ini", false)) throw std::runtime_error("Info.ini");
}

void EscribirCarpetaPrograma(const fs::path& programa, const std::map<std::string, int>& imagenes) {
  const fs::path enemigos = programa / "Enemigos";
  const fs::path preparacion = programa / "dxg";
  std::string indice;
  std::map<std::string, std::string> ficheros;
  // Each picture is one shade brighter than the one before: the first is 0x102841, the second
  // 0x103052.
  std::uint32_t color = 0x102030;
  for (const auto& [nombre, lado] : imagenes) {
    indice += "[" + nombre + "]\nFile=" + nombre + ".png\n";
    ficheros[nombre + ".png"] = Png(lado, lado, color += 0x000811);
  }
  ficheros["index.ini"] = indice;
  EscribirFicheros(preparacion, ficheros);
  fs::create_directories(enemigos);
  std::string error;
  if (!platform::packDxgFolder(preparacion, enemigos / "enemigos.dxg", error))
    throw std::runtime_error(error);
  // Only the packed enemigos.dxg stays; the folder it was packed from is removed.
  fs::remove_all(preparacion);
  const std::string internos =
      seccionesFamilia("Enemy", 32) + seccionesFamilia("Base_", 19) + seccionesFamilia("Boss_", 12);
  EscribirFicheros(enemigos, {{"Enemigos.ini", internos}});
}

// lstat, not stat, so a symbolic link reports its own size and time rather than its target's.
std::map<std::string, std::string> Instantanea(const fs::path& raiz) {
  std::map<std::string, std::string> estado;
  for (const auto& entrada : fs::recursive_directory_iterator(raiz)) {
    struct stat datos {};
    ::lstat(entrada.path().c_str(), &datos);
    const std::string ruta = fs::relative(entrada.path(), raiz).generic_string();
    if (S_ISDIR(datos.st_mode)) {
      estado[ruta] = "folder";  // its time changes whenever something inside is added or removed
      continue;
    }
    // Text of size "/" seconds "." nanoseconds; the nanoseconds are not zero-padded, so 512 bytes
    // at 17 s and 5 ns give "512/17.5".
    estado[ruta] = std::to_string(datos.st_size) + "/" + std::to_string(datos.st_mtim.tv_sec) + "." +
                   std::to_string(datos.st_mtim.tv_nsec);
  }
  return estado;
}

}  // namespace vantrix::stage::testing
