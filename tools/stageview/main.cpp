// stageview: draws a stage's scenery and backgrounds headless to a PNG, for stage authors.
//   stageview <stage folder or .zip> [--x N] [--y N] -o out.png
//   stageview <stage folder or .zip> --strip N -o strip.png
// The strip flies the camera from the stage's start to its end event as the game scrolls it (speed
// events, stops) and keeps N frames evenly spread over the flight, at half size, four to a row.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/dxg_package.h"
#include "platform/image_list.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/sdl_ptr.h"
#include "platform/sprite_engine.h"
#include "recorrido.h"
#include "stage/stage_scenery.h"

namespace {

namespace fs = std::filesystem;
using namespace vantrix;

// Every stage is drawn at this viewport size; the strip halves both sides, so each of its cells is
// 320 by 240.
constexpr int kAnchoVista = 640;
constexpr int kAltoVista = 480;
// Cells per strip row: a strip has min(4, N) columns and ceil(N / 4) rows.
constexpr int kPorFila = 4;
constexpr int kMaxTicks = 200000;  // 50 minutes of play: a stage whose speed events stall it ends here

// The parsed command line. situado records that --x or --y was given, which rules out --strip, and
// tira 0 means a single view.
struct Argumentos {
  fs::path mapa;
  fs::path salida;
  std::optional<fs::path> programa;
  double x = 0;
  double y = 0;
  bool situado = false;
  int tira = 0;
};

int uso() {
  std::fprintf(stderr,
               "usage: stageview <stage folder or zip> [--x N] [--y N] -o out.png\n"
               "       stageview <stage folder or zip> --strip N -o strip.png\n"
               "options: --program <folder>  program folder (built-in enemies, Graficos/graficos.dxg)\n");
  return 2;
}

std::optional<long long> entero(const char* texto) { return platform::parseInteger(texto); }

// Each option that takes a value consumes the next argument. The first bare argument not starting
// with '-' is the stage, and any second one, unknown option or option missing its value rejects
// the whole line.
std::optional<Argumentos> leerArgumentos(int argc, char** argv) {
  Argumentos a;
  for (int i = 1; i < argc; ++i) {
    const std::string_view opcion = argv[i];
    const char* valor = i + 1 < argc ? argv[i + 1] : nullptr;
    // An option given last with no value fails this test and falls to the final branch, where its
    // leading '-' rejects it.
    if ((opcion == "--x" || opcion == "--y" || opcion == "--strip") && valor) {
      const auto numero = entero(valor);
      if (!numero || *numero < 0 || *numero > 10000000) return std::nullopt;
      if (opcion == "--strip") {
        // Counts above 64 are clamped, so --strip 100 yields 64 frames.
        a.tira = static_cast<int>(std::min(*numero, 64LL));
      } else {
        (opcion == "--x" ? a.x : a.y) = static_cast<double>(*numero);
        a.situado = true;
      }
      ++i;
    } else if (opcion == "-o" && valor) {
      a.salida = valor;
      ++i;
    } else if (opcion == "--program" && valor) {
      a.programa = fs::path(valor);
      ++i;
    } else if (a.mapa.empty() && !opcion.starts_with("-")) {
      a.mapa = opcion;
    } else {
      return std::nullopt;
    }
  }
  // --strip 1 is refused because unaTira spreads frames over tira - 1 intervals, while --strip 0
  // leaves tira at 0 and so selects the single view.
  if (a.mapa.empty() || a.salida.empty() || (a.tira > 0 && a.situado) || a.tira == 1) return std::nullopt;
  return a;
}

// The program folder: given, else the game's next to our build folder, else our own.
fs::path carpetaPrograma(const Argumentos& a) {
  if (a.programa) return *a.programa;
  // The environment variable outranks the build-folder guess but not --program.
  if (const char* entorno = std::getenv("VANTRIX_PROGRAM_DIR")) return entorno;
  const fs::path propia = platform::executableFolder();
  // The sibling "bin" of the executable's folder, used only if it exists as a directory.
  const fs::path juego = propia.parent_path() / "bin";
  return fs::is_directory(juego) ? juego : propia;
}

// "Mapas/X.zip" is read as the stage "Mapas/X", which the stage finds as its archive.
fs::path carpetaMapa(fs::path mapa) {
  // Only ".zip" and ".ZIP" are stripped, so "Mapas/X.zip" becomes the absolute, normalized
  // "Mapas/X".
  if (mapa.extension() == ".zip" || mapa.extension() == ".ZIP") mapa.replace_extension();
  return fs::absolute(mapa).lexically_normal();
}

// Owns one load of a stage: the sprite engine, the scenery drawn through it, and a Recorrido that
// is built only when the scenery reports ecCargado. Callers check Error() before calling
// recorrido().
class Visor {
 public:
  Visor(const Argumentos& a, const fs::path& programa, const platform::ImageList& principal)
      : engine_(kAnchoVista, kAltoVista) {
    stage::ParametrosMapa parametros;
    parametros.PathMapa = carpetaMapa(a.mapa);
    parametros.PathPrivado = programa;
    escenario_ =
        std::make_unique<stage::StageScenery>(engine_, parametros, &principal, stage::OpcionesEscenario{});
    if (escenario_->Error() == stage::ecCargado)
      recorrido_ = std::make_unique<stageview::Recorrido>(*escenario_, engine_);
  }
  // The Recorrido holds references to the scenery and the engine, so it goes first, then the
  // scenery, both before the member engine_ is destroyed.
  ~Visor() {
    recorrido_.reset();
    escenario_.reset();
  }
  int Error() const { return escenario_->Error(); }
  stageview::Recorrido& recorrido() { return *recorrido_; }
  // Draws the scenery at the engine's current camera and reads the canvas back as a pixel image.
  platform::PixelImage Dibujar(platform::Canvas& canvas) {
    escenario_->Dibujar(canvas);
    return canvas.readPixels();
  }

 private:
  platform::SpriteEngine engine_;
  std::unique_ptr<stage::StageScenery> escenario_;
  std::unique_ptr<stageview::Recorrido> recorrido_;
};

// The surface points into imagen's pixel buffer rather than owning a copy, so imagen must outlive
// it. The pitch is width * 4 for 32-bit pixels.
platform::SurfacePtr superficieDe(platform::PixelImage& imagen) {
  return platform::SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(
      imagen.pixels.data(), imagen.width, imagen.height, 32, imagen.width * 4, platform::kPixelFormat));
}

bool guardar(SDL_Surface& superficie, const fs::path& salida) {
  // The image is converted to RGB24 before saving, so the PNG carries no alpha.
  platform::SurfacePtr rgb(SDL_ConvertSurfaceFormat(&superficie, SDL_PIXELFORMAT_RGB24, 0));
  if (!rgb || IMG_SavePNG(rgb.get(), salida.string().c_str()) != 0) {
    std::fprintf(stderr, "stageview: cannot write %s: %s\n", salida.c_str(), SDL_GetError());
    return false;
  }
  return true;
}

int fallo(const char* que, int codigo) {
  std::fprintf(stderr, "stageview: %s (load error %d)\n", que, codigo);
  return 1;
}

int unaVista(const Argumentos& a, const fs::path& programa, const platform::ImageList& principal,
             platform::Canvas& canvas) {
  Visor visor(a, programa, principal);
  if (visor.Error() != 0) return fallo("the stage did not load", visor.Error());
  // Without --x or --y the camera is placed at (0, 0), with the events there applied fully faded
  // in.
  visor.recorrido().Situar(a.x, a.y);
  platform::PixelImage imagen = visor.Dibujar(canvas);
  const auto superficie = superficieDe(imagen);
  return superficie && guardar(*superficie, a.salida) ? 0 : 1;
}

// Uses two loads of the stage. A rehearsal flies the whole route to count its ticks, then a fresh
// load replays from the start and stops at evenly spaced ticks to capture frames.
int unaTira(const Argumentos& a, const fs::path& programa, const platform::ImageList& principal,
            platform::Canvas& canvas) {
  int ticks = 0;
  {
    // The rehearsal is scoped so that its stage is released before the second load.
    Visor ensayo(a, programa, principal);
    if (ensayo.Error() != 0) return fallo("the stage did not load", ensayo.Error());
    while (ticks < kMaxTicks && ensayo.recorrido().Tick()) ++ticks;
    std::printf("%s after %d ticks of %.0f ms, camera %.0f, %.0f\n",
                ensayo.recorrido().Terminada() ? "end event" : "map's end reached", ticks,
                stageview::Recorrido::kTickMs, ensayo.recorrido().CamaraX(), ensayo.recorrido().CamaraY());
  }
  const int columnas = std::min(kPorFila, a.tira);
  // For example, N = 6 gives 4 columns and 2 rows, which is a 1280 by 480 surface.
  const int filas = (a.tira + kPorFila - 1) / kPorFila;
  platform::SurfacePtr tira(SDL_CreateRGBSurfaceWithFormat(
      0, columnas * kAnchoVista / 2, filas * kAltoVista / 2, 32, platform::kPixelFormat));
  Visor visor(a, programa, principal);
  int tick = 0;
  for (int n = 0; n < a.tira; ++n) {
    // The first frame is at tick 0 and the last at the final counted tick; ticks = 1000 and N = 5
    // give targets 0, 250, 500, 750 and 1000. The product is taken in long long.
    const int objetivo = static_cast<int>(static_cast<long long>(ticks) * n / (a.tira - 1));
    while (tick < objetivo && visor.recorrido().Tick()) ++tick;
    platform::PixelImage imagen = visor.Dibujar(canvas);
    const auto cuadro = superficieDe(imagen);
    // Frame n goes to column n % 4 and row n / 4, and the blit scales the 640 by 480 frame down to
    // the half-size cell.
    SDL_Rect destino{(n % kPorFila) * kAnchoVista / 2, (n / kPorFila) * kAltoVista / 2, kAnchoVista / 2,
                     kAltoVista / 2};
    SDL_BlitScaled(cuadro.get(), nullptr, tira.get(), &destino);
    std::printf("frame %d: tick %d, camera %.0f, %.0f\n", n + 1, tick, visor.recorrido().CamaraX(),
                visor.recorrido().CamaraY());
  }
  return guardar(*tira, a.salida) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const auto argumentos = leerArgumentos(argc, argv);
  if (!argumentos) return uso();
  const fs::path programa = carpetaPrograma(*argumentos);
  platform::ImageList principal;
  const fs::path graficos = programa / "Graficos" / "graficos.dxg";
  // The built-in graphics package is optional and is loaded only when the file exists.
  if (fs::is_regular_file(graficos)) platform::loadDxgPackage(principal, graficos);
  std::string error;
  // A single headless canvas, kAnchoVista wide, is shared by every draw in either mode.
  const auto canvas = platform::Canvas::createHeadless(kAnchoVista, error);
  if (!canvas) {
    std::fprintf(stderr, "stageview: no canvas: %s\n", error.c_str());
    return 1;
  }
  return argumentos->tira > 0 ? unaTira(*argumentos, programa, principal, *canvas)
                              : unaVista(*argumentos, programa, principal, *canvas);
}
