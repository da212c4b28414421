// Stage catalogue and stage loading, timed on generated content: 200 installed stages (half folders,
// half archives) and one stage with its pictures. Prints milliseconds and the share spent decoding
// pictures. Run: build/bench/stage_bench
#include <SDL.h>
#include <SDL_image.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dxg_package.h"
#include "platform/image_list.h"
#include "platform/ini_file.h"
#include "platform/picture_loader.h"
#include "stage/stage.h"
#include "stage/stage_catalogue.h"
#include "stage/stage_digest.h"

namespace {

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

// Reads the whole file as raw bytes into one string, used both to fill archives and to decode
// pictures from memory.
std::string leer(const fs::path& fichero) {
  std::ifstream entrada(fichero, std::ios::binary);
  std::ostringstream texto;
  texto << entrada.rdbuf();
  return texto.str();
}

// Creates any missing parent folders first, so callers can write deep paths such as
// Graficos/tile0.png into a fresh stage folder.
void escribir(const fs::path& fichero, const std::string& bytes) {
  fs::create_directories(fichero.parent_path());
  std::ofstream(fichero, std::ios::binary) << bytes;
}

// A picture with some detail, so that compression and decoding do real work.
void escribirPng(const fs::path& fichero, int ancho, int alto, Uint32 semilla) {
  SDL_Surface* superficie = SDL_CreateRGBSurfaceWithFormat(0, ancho, alto, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* pixeles = static_cast<Uint32*>(superficie->pixels);
  for (int y = 0; y < alto; ++y) {
    for (int x = 0; x < ancho; ++x) {
      // pitch counts bytes per row, so dividing by 4 gives the 32-bit pixels per row, which may be
      // more than the width. Red grows 7 per column and green 5 per row from the seed, and blue is
      // x XOR y: at x=1, y=0, seed 0 the pixel is 0xFF070001.
      pixeles[y * (superficie->pitch / 4) + x] =
          0xFF000000u | ((x * 7 + semilla) & 0xFF) << 16 | ((y * 5 + semilla) & 0xFF) << 8 | ((x ^ y) & 0xFF);
    }
  }
  fs::create_directories(fichero.parent_path());
  IMG_SavePNG(superficie, fichero.c_str());
  SDL_FreeSurface(superficie);
}

// Writes one installable stage: Info.ini with its name and preview, Config.ini with game, level
// and backgrounds, Graficos.ini with one section per tile, a map file, an event file and the
// pictures, the tiles being `imagenes` squares of `lado` pixels.
void escribirMapa(const fs::path& carpeta, int numero, int imagenes, int lado) {
  escribir(carpeta / "Info.ini", "[Datos]\r\nNombre=Stage " + std::to_string(numero) +
                                     "\r\nPreview=preview.png\r\n[Configuracion]\r\nCRC=\r\n");
  // The level cycles from 0 to 6 with the stage number, so neighbouring stages differ in their
  // settings.
  std::string fondos = "[Datos]\r\nJuego=Vantrix\r\nNivel=" + std::to_string(numero % 7) +
                       "\r\n[Configuracion]\r\nVersionEditor=17\r\n";
  std::string graficos;
  for (int i = 0; i < imagenes; ++i) {
    const std::string nombre = "tile" + std::to_string(i) + ".png";
    graficos += "[" + nombre + "]\r\nFramesH=4\r\n";
    escribirPng(carpeta / "Graficos" / nombre, lado, lado, i * 13 + numero);
  }
  // The three 512x256 skies are written only when the stage has tile pictures, so a stage without
  // tiles gets no background sections.
  for (int i = 1; i <= 3 && imagenes > 0; ++i) {
    fondos += "[Fondo" + std::to_string(i) + "]\r\nGrafico=sky" + std::to_string(i) + ".png\r\n";
    escribirPng(carpeta / "Fondos" / ("sky" + std::to_string(i) + ".png"), 512, 256, i);
  }
  escribir(carpeta / "Config.ini", fondos);
  // With no tiles the file still gets a line break, so it is never written empty.
  escribir(carpeta / "Graficos.ini", graficos.empty() ? "\r\n" : graficos);
  escribir(carpeta / "mapa.pmg", "17\r\nVantrix\r\n");
  escribir(carpeta / "eventos.pme", "0,7,0,0,0,0,0,0,0,0,0,99999,\r\n");
  escribirPng(carpeta / "preview.png", 120, 96, numero);
  // Info.ini is first written with an empty CRC and is reopened only once every other file exists,
  // so the digest stored in it is taken from the finished folder.
  vantrix::platform::IniFile info;
  info.load(carpeta / "Info.ini");
  info.writeString("Configuracion", "CRC", vantrix::stage::CRCMapa(carpeta));
  info.save(carpeta / "Info.ini", false);
}

// Packs a stage folder into a zip whose entries all sit under one top folder named like the stage,
// e.g. STAGE1/Graficos/tile0.png.
void comprimir(const fs::path& carpeta, const fs::path& archivo) {
  int error = 0;
  zip_t* zip = zip_open(archivo.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  // libzip reads buffer sources only at zip_close, so each file's bytes must stay at one address
  // until then; the reservation keeps the vector from moving them for up to 64 files.
  std::vector<std::string> contenidos;
  contenidos.reserve(64);
  for (const auto& entrada : fs::recursive_directory_iterator(carpeta)) {
    if (!entrada.is_regular_file()) continue;
    const std::string nombre =
        carpeta.filename().string() + "/" + fs::relative(entrada.path(), carpeta).generic_string();
    contenidos.push_back(leer(entrada.path()));
    zip_file_add(zip, nombre.c_str(),
                 zip_source_buffer(zip, contenidos.back().data(), contenidos.back().size(), 0), 0);
  }
  zip_close(zip);
}

// Builds the program folder with 32 enemy pictures, Enemy01A to Enemy32A, each 128x32 with
// 32-pixel patterns, packed with their index into Enemigos/enemigos.dxg, plus Enemigos.ini listing
// sections Enemy01 to Enemy32. The staging folder dxg stays on disk, and main later decodes its
// pictures to time decoding alone.
void escribirPrograma(const fs::path& programa) {
  const fs::path preparacion = programa / "dxg";
  std::string indice;
  for (int tipo = 1; tipo <= 32; ++tipo) {
    char nombre[16];
    std::snprintf(nombre, sizeof nombre, "Enemy%02dA", tipo);
    indice += std::string("[") + nombre + "]\nFile=" + nombre + ".png\nPatternWidth=32\n";
    escribirPng(preparacion / (std::string(nombre) + ".png"), 128, 32, tipo);
  }
  escribir(preparacion / "index.ini", indice);
  std::string error;
  fs::create_directories(programa / "Enemigos");
  vantrix::platform::packDxgFolder(preparacion, programa / "Enemigos" / "enemigos.dxg", error);
  std::string internos;
  for (int tipo = 1; tipo <= 32; ++tipo)
    internos += "[Enemy" + std::string(tipo < 10 ? "0" : "") + std::to_string(tipo) + "]\n";
  escribir(programa / "Enemigos" / "Enemigos.ini", internos);
}

// Runs the work `veces` times and returns the middle of the sorted times, e.g. the third of five;
// `veces` must be at least 1, or the index reads an empty vector.
double medianaMs(int veces, const std::function<void()>& trabajo) {
  std::vector<double> tiempos;
  for (int i = 0; i < veces; ++i) {
    const auto inicio = Reloj::now();
    trabajo();
    tiempos.push_back(std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count());
  }
  std::sort(tiempos.begin(), tiempos.end());
  return tiempos[tiempos.size() / 2];
}

// Decoding alone: the picture files below `carpeta` (only those named `soloNombre` when given), each
// decoded `veces` times, as the loader reads them.
double msDecodificando(const fs::path& carpeta, const std::string& soloNombre = "", int veces = 1) {
  // All bytes are read before timing starts, so only decoding is measured; with veces 2 each file
  // is queued twice.
  std::vector<std::string> ficheros;
  for (const auto& entrada : fs::recursive_directory_iterator(carpeta)) {
    const bool elegido = soloNombre.empty() || entrada.path().filename() == soloNombre;
    if (entrada.path().extension() == ".png" && elegido) {
      for (int i = 0; i < veces; ++i) ficheros.push_back(leer(entrada.path()));
    }
  }
  return medianaMs(5, [&] {
    for (const std::string& bytes : ficheros)
      vantrix::platform::loadPictureBytes(std::as_bytes(std::span(bytes)));
  });
}

}  // namespace

int main() {
  // A folder named after the process id keeps runs that happen at the same time apart, and it is
  // removed at the end.
  const fs::path raiz = fs::temp_directory_path() / ("vantrix_stage_bench_" + std::to_string(::getpid()));
  const fs::path mapas = raiz / "Mapas";
  // Odd-numbered stages are zipped and their folders deleted, which leaves 100 folders and 100
  // archives in Mapas.
  for (int i = 0; i < 200; ++i) {
    const fs::path carpeta = mapas / ("STAGE" + std::to_string(i));
    escribirMapa(carpeta, i, 2, 64);
    if (i % 2 == 1) {
      comprimir(carpeta, mapas / ("STAGE" + std::to_string(i) + ".zip"));
      fs::remove_all(carpeta);
    }
  }
  // The big stage lives outside Mapas, so the catalogue never lists it.
  const fs::path grande = raiz / "Big" / "BIG";
  escribirMapa(grande, 1, 40, 256);
  escribirPrograma(raiz / "Programa");

  vantrix::stage::ListaMapas lista;
  vantrix::platform::ImageList previews;
  const double catalogo =
      medianaMs(5, [&] { vantrix::stage::CargarListaMapas(lista, mapas, "Vantrix", nullptr, previews); });
  // The archives' previews are the same pictures as the folders' ones: decode those twice.
  const double previewsMs = msDecodificando(mapas, "preview.png", 2);

  vantrix::stage::ParametrosMapa parametros;
  parametros.PathMapa = grande;
  parametros.PathPrivado = raiz / "Programa";
  int error = 0;
  // Each run loads the stage anew, and the load error kept is the one from the last run.
  const double carga = medianaMs(5, [&] { error = vantrix::stage::TBRMMapa(parametros).ErrorDeCarga; });
  // Counts the big stage's pictures plus the 32 enemy pictures left in the dxg staging folder; the
  // packed .dxg is not a .png and is skipped.
  const double imagenes = msDecodificando(grande) + msDecodificando(raiz / "Programa");

  std::printf("catalogue of %zu stages (100 folders, 100 archives): %.1f ms (goal < 1000 ms)\n", lista.size(),
              catalogo);
  std::printf("  preview decoding alone: %.1f ms (%.0f%% of the catalogue)\n", previewsMs,
              100.0 * previewsMs / catalogo);
  std::printf(
      "stage with 40 map pictures 256x256, 3 backgrounds 512x256, 32 built-in enemies: %.1f ms "
      "(goal < 150 ms), load error %d\n",
      carga, error);
  std::printf("  picture decoding alone: %.1f ms (%.0f%% of the load)\n", imagenes, 100.0 * imagenes / carga);
  fs::remove_all(raiz);
  return 0;
}
