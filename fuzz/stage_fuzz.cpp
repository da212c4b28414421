// Loads arbitrary bytes as a stage: the first byte picks what they become (a stage archive, or one of
// the stage's Config.ini, Info.ini, Graficos.ini, Enemigos.ini inside an otherwise valid stage whose
// digest is renewed), then the catalogue and the stage loader read it and enemy pictures are prepared.
// Nothing may crash, leak or write outside the scratch folder.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/dxg_package.h"
#include "platform/image_list.h"
#include "platform/ini_file.h"
#include "stage/stage.h"
#include "stage/stage_archive.h"
#include "stage/stage_catalogue.h"
#include "stage/stage_digest.h"

namespace {

namespace fs = std::filesystem;

// Creates the parent folders first. Truncates so that a longer file from an earlier input leaves
// no tail behind.
void escribir(const fs::path& fichero, std::string_view bytes) {
  fs::create_directories(fichero.parent_path());
  std::ofstream(fichero, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), std::streamsize(bytes.size()));
}

// Writes a solid-colour square of side lado, as PNG through SDL_image or as BMP through SDL. The
// surface is freed after saving in both cases.
void escribirImagen(const fs::path& fichero, int lado, bool png) {
  SDL_Surface* superficie = SDL_CreateRGBSurfaceWithFormat(0, lado, lado, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(superficie, nullptr, 0xFF336699u);
  fs::create_directories(fichero.parent_path());
  if (png) {
    IMG_SavePNG(superficie, fichero.c_str());
  } else {
    SDL_SaveBMP(superficie, fichero.c_str());
  }
  SDL_FreeSurface(superficie);
}

// A scratch tree under the temp folder. Its constructor wipes the tree and builds the program
// side: two pictures packed into enemigos.dxg, plus an Enemigos.ini listing four sections. mapaCon
// then builds a stage beside it, and cargar reads that stage.
struct Escenario {
  // The process id is in the name, so parallel fuzz processes each get their own tree.
  fs::path raiz = fs::temp_directory_path() / ("vantrix_stage_fuzz_" + std::to_string(::getpid()));
  fs::path mapas = raiz / "Mapas";
  fs::path programa = raiz / "Programa";

  Escenario() {
    fs::remove_all(raiz);
    escribirImagen(programa / "dxg" / "Enemy01A.png", 8, true);
    escribirImagen(programa / "dxg" / "Laser1.png", 8, true);
    escribir(programa / "dxg" / "index.ini", "[Enemy01A]\nFile=Enemy01A.png\n[Laser1]\nFile=Laser1.png\n");
    std::string error;
    vantrix::platform::packDxgFolder(programa / "dxg", programa / "Enemigos" / "enemigos.dxg", error);
    escribir(programa / "Enemigos" / "Enemigos.ini", "[Enemy01]\n[Enemy02]\n[Base_01]\n[Boss_01]\n");
  }
  ~Escenario() { fs::remove_all(raiz); }

  // A valid stage "F" with `fichero` replaced by `bytes`, sealed with its digest unless it is Info.ini.
  fs::path mapaCon(std::string_view fichero, std::string_view bytes) const {
    const fs::path carpeta = mapas / "F";
    // Clears the whole Mapas folder, so each input sees only stage F. Leftovers from mode 1, such
    // as F.zip or _UNZIP, go too.
    fs::remove_all(mapas);
    escribir(carpeta / "Info.ini", "[Datos]\r\nNombre=F\r\nPreview=p.bmp\r\n");
    escribir(carpeta / "Config.ini",
             "[Datos]\r\nJuego=Vantrix\r\n[Fondo1]\r\nGrafico=r.bmp\r\n"
             "[Laser1]\r\nGrafico=r.bmp\r\n[Configuracion]\r\nVersionEditor=17\r\n");
    escribir(carpeta / "Graficos.ini", "[r.bmp]\r\nFramesH=2\r\n");
    escribir(carpeta / "Enemigos.ini", "[Enemy01B]\r\nGrafico=r.bmp\r\nFramesH=2\r\n");
    escribir(carpeta / "mapa.pmg", "17\r\nVantrix\r\n");
    escribir(carpeta / "eventos.pme", "\r\n");
    for (const char* sitio : {"Graficos/r.bmp", "Fondos/r.bmp", "Enemigos/r.bmp", "Lasers/r.bmp", "p.bmp"}) {
      escribirImagen(carpeta / sitio, 16, false);
    }
    // The fuzz bytes overwrite the chosen file only after all the defaults are written.
    escribir(carpeta / std::string(fichero), bytes);
    // The digest is computed over the folder after the replacement, so the stage still carries a
    // matching CRC for the fuzzed content. Info.ini holds the CRC itself, so when Info.ini is the
    // fuzzed file it is left exactly as written.
    if (fichero != "Info.ini") {
      vantrix::platform::IniFile info;
      info.load(carpeta / "Info.ini");
      info.writeString("Configuracion", "CRC", vantrix::stage::CRCMapa(carpeta));
      info.save(carpeta / "Info.ini", false);
    }
    return carpeta;
  }

  // Runs the catalogue over the whole Mapas folder, then the stage loader. If the loader reports a
  // load error, it stops there. Otherwise it prepares enemy pictures for three classes times two
  // letters, which is six calls.
  void cargar(const fs::path& carpeta) const {
    vantrix::stage::ListaMapas lista;
    vantrix::platform::ImageList previews;
    vantrix::stage::CargarListaMapas(lista, mapas, "Vantrix", nullptr, previews);
    vantrix::stage::ParametrosMapa parametros;
    parametros.PathMapa = carpeta;
    parametros.PathPrivado = programa;
    vantrix::stage::TBRMMapa mapa(parametros);
    if (mapa.ErrorDeCarga != 0) return;
    for (char clase : {'N', 'B', 'M'}) {
      for (char letra : {'A', 'B'}) mapa.PrepararGraficosEnemigo(clase, 1, letra);
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, so the scratch tree is built once per process and removed by the destructor at exit.
  static const Escenario escenario;
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  constexpr std::array<std::string_view, 4> kFicheros = {"Config.ini", "Info.ini", "Graficos.ini",
                                                         "Enemigos.ini"};
  // Mode 0 opens the bytes as an in-memory archive, and mode 1 writes them as F.zip. Modes 2–5 map
  // through kFicheros[modo - 2]: 2 is Config.ini, 3 Info.ini, 4 Graficos.ini and 5 Enemigos.ini.
  const unsigned modo = data[0] % 6;
  if (modo == 0) {
    std::string error;
    if (auto archivo = vantrix::stage::ArchivoMapa::AbrirMemoria(std::string(bytes), "F", error)) {
      // Reads every listed entry, each capped at 1 << 20 bytes (1 MiB).
      for (const auto& fichero : archivo->Ficheros()) archivo->Leer(fichero.ruta, 1 << 20);
    }
  } else if (modo == 1) {
    fs::remove_all(escenario.mapas);
    escribir(escenario.mapas / "F.zip", bytes);
    escenario.cargar(escenario.mapas / "F");
    // A non-empty _UNZIP folder left behind after loading counts as a failure.
    if (fs::exists(escenario.mapas / "_UNZIP") && !fs::is_empty(escenario.mapas / "_UNZIP")) std::abort();
  } else {
    escenario.cargar(escenario.mapaCon(kFicheros[modo - 2], bytes));
  }
  return 0;
}
