// One frame of a stage's scenery (map objects on their planes, background layers, star fields and
// clouds) drawn on the headless canvas, against the same pictures drawn by a plain SDL loop; and the
// ship's terrain probes against the stage's solid lists.
//   scenery_bench                      a generated stage 8000 px long
//   scenery_bench <stage folder>       a real stage (program folder from VANTRIX_PROGRAM_DIR)
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "plain_frame.h"
#include "platform/canvas.h"
#include "platform/dxg_package.h"
#include "platform/image_list.h"
#include "platform/picture.h"
#include "platform/sprite_engine.h"
#include "stage/background_layer.h"
#include "stage/map_layer.h"
#include "stage/map_object.h"
#include "stage/stage_scenery.h"
#include "stage/star_field.h"

namespace {

using namespace vantrix;
using Clock = std::chrono::steady_clock;

// Camera position shared by the generated stage and the measurement; conMapaReal uses it only as
// an upper bound.
constexpr double kCamaraX = 3000;
constexpr int kAnchoMapa = 8000;

// A picture with holes (a black key colour) every few pixels, as scenery usually has.
platform::SurfacePtr pixelesConHuecos(int ancho, int alto, Uint32 argb, int hueco) {
  // Only the first `ancho * alto` 32-bit texels are written, in row-major order: each texel whose
  // index is a multiple of `hueco` gets the key colour, and all others get `argb`.
  platform::SurfacePtr pixeles(SDL_CreateRGBSurfaceWithFormat(0, ancho, alto, 32, platform::kPixelFormat));
  auto* texels = static_cast<Uint32*>(pixeles->pixels);
  for (int i = 0; i < ancho * alto; ++i) texels[i] = (i % hueco == 0) ? 0xFF000000 : argb;
  return pixeles;
}

// The scenery of a generated stage, built straight into the lists as the map reader would.
class EscenaGenerada {
 public:
  // The constructor's order matters: the map's image lists must exist before the objects share
  // pictures from them, the lists are sorted once all objects are in, and the background layers
  // read the map's InfoFondo.
  explicit EscenaGenerada(platform::SpriteEngine& engine)
      : engine_(engine), mapa_(std::make_unique<stage::TBRMMapa>(stage::ParametrosMapa{})) {
    mapa_->ErrorDeCarga = stage::ecCargado;
    // Plane p gets the multiplier p / 4, so plane 0 gets 0 and plane 4 gets 1.0.
    for (int p = 0; p < 6; ++p) mapa_->MultPlanoX[p] = p / 4.0;
    mapa_->DXImageListMapa = std::make_unique<platform::ImageList>();
    mapa_->DXImageListFondo = std::make_unique<platform::ImageList>();
    platform::ImageList& lista = *mapa_->DXImageListMapa;
    lista.add("suelo", pixelesConHuecos(32, 32, 0xFF2A4A3A, 7));
    lista.add("roca", pixelesConHuecos(48, 40, 0xFF5A5A6A, 5));
    lista.add("ladrillo", pixelesConHuecos(16, 16, 0xFF8A4A2A, 11));
    lista.add("planta", pixelesConHuecos(64, 64, 0xFF30A040, 3));
    capa_ = std::make_unique<stage::CapaMapa>(engine);
    crearObjetos();
    capa_->OrdenarListas();
    crearFondos();
    principal_.add("Estrellas", pixelesConHuecos(128, 128, 0xFFFFFFFF, 2));
    principal_.add("Nuves", pixelesConHuecos(256, 256, 0xFF707890, 97));
    // `principal_` must already hold "Estrellas" and "Nuves" when the star field is built from it.
    estrellas_ =
        std::make_unique<stage::CampoEstrellas>(engine, principal_, true, [](int n) { return n / 3; });
    for (int n = 1; n <= 3; ++n) estrellas_->Estrellas(n)->visible = true;
    estrellas_->Nuves()->Aparecer(16 * 160, 160);
  }
  // The three scenery owners are released first and sweepDead runs last, while `engine_` is still
  // reachable.
  ~EscenaGenerada() {
    estrellas_.reset();
    capas_.reset();
    capa_.reset();
    engine_.sweepDead();
  }
  // The map layer whose collision and barrier lists medirSondas probes.
  stage::CapaMapa& Capa() { return *capa_; }

 private:
  // One line of map data turned into sprites; the optional arguments default to the front plane,
  // full alpha and draw type 0.
  void objeto(int x, int y, int columnas, int lineas, const char* grafico, int tipo, int plano = 0,
              int alpha = 255, int tipoDraw = 0) {
    stage::LineaObjetoMapa linea;
    linea.X = x;
    linea.Y = y;
    linea.Columnas = columnas;
    linea.Lineas = lineas;
    // Front-plane objects get Z 5 and plane k gets Z -k, so plane 3 sorts at -3.
    linea.Z = plano == 0 ? 5 : -plano;
    linea.Grafico = grafico;
    linea.Tipo = tipo;
    linea.Plano = plano;
    linea.Alpha = alpha;
    linea.TipoDraw = tipoDraw;
    auto imagen = mapa_->DXImageListMapa->share(grafico);
    // Barriers become one sprite per tile, stepped by the pattern size: a 2 x 3 "ladrillo" barrier
    // yields 6 sprites 16 px apart. Any other type yields a single sprite that keeps its Columnas
    // x Lineas.
    const int copiasX = linea.EsBarrera() ? columnas : 1;
    const int copiasY = linea.EsBarrera() ? lineas : 1;
    for (int c = 0; c < copiasX; ++c) {
      for (int r = 0; r < copiasY; ++r) {
        linea.X = x + c * imagen->patternWidth() * (linea.EsBarrera() ? 1 : 0);
        linea.Y = y + r * imagen->patternHeight() * (linea.EsBarrera() ? 1 : 0);
        auto& hecho = engine_.create<stage::TBRMObjetoMapa>(*mapa_, linea, imagen, stage::OpcionesDibujo{});
        // Each sprite goes into the list chosen by its type, which is the list OrdenarListas later
        // sorts and the probes search.
        capa_->Lista(tipo).Anyadir(hecho);
      }
    }
  }

  void crearObjetos() {
    std::mt19937 azar(5);
    // Floor and ceiling span the whole map: 8000 / 32 = 250 tiles of "suelo" in one row each.
    objeto(0, 448, kAnchoMapa / 32, 1, "suelo", stage::toColision);
    objeto(0, 0, kAnchoMapa / 32, 1, "suelo", stage::toColision);
    for (int n = 0; n < 150; ++n) {
      // The fixed seed keeps the 150 rocks at the same places on every run: x in [0, 8000), y in
      // [32, 408).
      objeto(static_cast<int>(azar() % kAnchoMapa), 32 + static_cast<int>(azar() % 376), 1, 1, "roca",
             stage::toColision);
    }
    // Twenty brick blocks 400 px apart; the type alternates between toBarrera and toBarrera + 1.
    for (int n = 0; n < 20; ++n) objeto(400 * n + 200, 300, 2, 3, "ladrillo", stage::toBarrera + n % 2);
    for (int n = 0; n < 80; ++n) {
      const int plano = n % 4;
      // The plants cycle over planes 0 to 3; every fifth one has alpha 160 and every seventh draw
      // type 1.
      objeto(static_cast<int>(azar() % kAnchoMapa), 200 + static_cast<int>(azar() % 200), 1 + n % 3, 1,
             "planta", stage::toFondo, plano, n % 5 == 0 ? 160 : 255, n % 7 == 0 ? 1 : 0);
    }
  }

  void crearFondos() {
    mapa_->DXImageListFondo->add("cielo",
                                 platform::SurfacePtr(pixelesConHuecos(128, 128, 0xFF0A1030, 1 << 30)));
    mapa_->DXImageListFondo->add("bruma", platform::SurfacePtr(pixelesConHuecos(128, 128, 0xFF203040, 13)));
    // Three entries with index 0 left at its defaults; only layers 1 and 2 are set up.
    mapa_->InfoFondo.assign(3, {});
    mapa_->InfoFondo[1].Grafico = "cielo";
    mapa_->InfoFondo[1].Z = -40;
    mapa_->InfoFondo[2].Grafico = "bruma";
    mapa_->InfoFondo[2].TipoDraw = 1;
    mapa_->InfoFondo[2].Alpha = 128;
    mapa_->InfoFondo[2].Traspa = true;
    mapa_->InfoFondo[2].Z = -30;
    capas_ = std::make_unique<stage::CapasFondo>(engine_, *mapa_);
    for (int n = 1; n <= 2; ++n) capas_->Capa(n)->Aparecer(16 * 255, capas_->Capa(n)->MaxAlpha);
  }

  // The engine is borrowed and must outlive this object, since the destructor calls it.
  platform::SpriteEngine& engine_;
  // Declared before the layers and the star field, so it is destroyed after the sprites built from
  // it.
  std::unique_ptr<stage::TBRMMapa> mapa_;
  std::unique_ptr<stage::CapaMapa> capa_;
  std::unique_ptr<stage::CapasFondo> capas_;
  // Declared before `estrellas_`, so the pictures the star field was built from outlive it.
  platform::ImageList principal_;
  std::unique_ptr<stage::CampoEstrellas> estrellas_;
};

using bench::Copia;

// Blending is chosen with alpha 255, so in Plain mode it depends only on whether the picture needs
// blending. `alpha` is still stored for the alpha modulation.
void anyadirCopia(std::vector<Copia>& copias, platform::Canvas& canvas, const platform::Sprite& s,
                  const SDL_Rect& destino, platform::DrawMode modo, int alpha) {
  const platform::Picture& imagen = *s.picture();
  Copia copia{
      imagen.texture(canvas.renderer()), {}, destino, bench::MezclaDe(modo, imagen, 255), static_cast<Uint8>(alpha)};
  imagen.patternRect(s.frame(), copia.fuente);
  copias.push_back(copia);
}

// What the frame shows, as a list of plain copies: the copies of each map object that reach the view
// and every tile of each visible tiled layer.
std::vector<Copia> copiasDelCuadro(platform::SpriteEngine& engine, platform::Canvas& canvas) {
  std::vector<Copia> copias;
  engine.forEach([&](platform::Sprite& s) {
    if (!s.visible || s.dead() || !s.picture()) return;
    const int w = s.picture()->patternWidth();
    const int h = s.picture()->patternHeight();
    if (const auto* objeto = dynamic_cast<const stage::TBRMObjetoMapa*>(&s)) {
      // Draw type 1 adds; otherwise partial alpha blends and full alpha draws plain.
      const platform::DrawMode modo = objeto->TipoDraw == 1 ? platform::DrawMode::Add
                                      : s.alpha < 255       ? platform::DrawMode::Blend
                                                            : platform::DrawMode::Plain;
      for (int c = 0; c < objeto->Columnas; ++c) {
        for (int r = 0; r < objeto->Lineas; ++r) {
          const SDL_Rect destino{s.screenX() + c * w, s.screenY() + r * h, w, h};
          // Tiles wholly outside the 640 x 480 view are skipped.
          if (destino.x + w <= 0 || destino.x >= 640 || destino.y + h <= 0 || destino.y >= 480) continue;
          anyadirCopia(copias, canvas, s, destino, modo, s.alpha);
        }
      }
      return;
    }
    const auto* capa = dynamic_cast<const stage::CapaTeselada*>(&s);
    if (capa == nullptr) return;
    const auto* fondo = dynamic_cast<const stage::TBRMFondo*>(&s);
    // A tiled layer that is not a TBRMFondo draws plain; a TBRMFondo adds for draw type 1 and
    // blends otherwise.
    const platform::DrawMode modo = !fondo                 ? platform::DrawMode::Plain
                                    : fondo->TipoDraw == 1 ? platform::DrawMode::Add
                                                           : platform::DrawMode::Blend;
    // The layer's Transparencia is rounded to the nearest integer alpha.
    const int alpha = static_cast<int>(std::lrint(capa->Transparencia));
    // The positive remainder of the screen offset: with screenX -130 and w 128, -130 % 128 is -2,
    // and (-2 + 128) % 128 is 126.
    const int x0 = ((s.screenX() % w) + w) % w;
    const int y0 = ((s.screenY() % h) + h) % h;
    // When the offset is not 0, tiling starts one tile earlier (126 - 128 = -2) so the left and
    // top edges are covered; an offset of 0 starts at 0.
    for (int y = y0 > 0 ? y0 - h : 0; y < 480; y += h) {
      for (int x = x0 > 0 ? x0 - w : 0; x < 640; x += w)
        anyadirCopia(copias, canvas, s, {x, y, w, h}, modo, alpha);
    }
  });
  return copias;
}

// Ours and the plain loop take turns; the best round of each counts.
void medirCuadro(platform::SpriteEngine& engine, platform::Canvas& canvas) {
  canvas.beginScene();
  engine.draw(canvas);  // makes every texture once
  const std::vector<Copia> copias = copiasDelCuadro(engine, canvas);
  const bench::TiemposCuadro t = bench::CompararConBuclePlano(engine, canvas, copias);
  std::printf("frame (%zu copies, %zu sprites): scenery %8.1f us   plain SDL %8.1f us   ratio %.3f\n",
              copias.size(), engine.count(), t.nuestroUs, t.sueloUs, t.nuestroUs / t.sueloUs);
}

// A ship's four probe points per tick against ListaColision then ListaBarreras, around the camera.
void medirSondas(stage::CapaMapa& capa, double camaraX) {
  std::mt19937 azar(11);
  // The 4096 points fall inside the view at the camera; `i & 4095` cycles through them.
  std::vector<SDL_FPoint> puntos(4096);
  for (SDL_FPoint& p : puntos) {
    p = {static_cast<float>(camaraX + azar() % 640), static_cast<float>(azar() % 480)};
  }
  // Only ObjetoSolidoEn is timed; the points are made before the clock starts.
  const int repeticiones = 400000;
  long long golpes = 0;
  const auto inicio = Clock::now();
  for (int i = 0; i < repeticiones; ++i) {
    const SDL_FPoint& p = puntos[i & 4095];
    // Summing the hits gives the hit rate and keeps the result in use.
    golpes += capa.ObjetoSolidoEn(p.x, p.y) != nullptr;
  }
  const double ns = std::chrono::duration<double, std::nano>(Clock::now() - inicio).count() / repeticiones;
  // A ship tick costs four probes, hence 4 * ns / 1000 microseconds.
  std::printf(
      "terrain probe (%zu solid, %zu barriers): %7.1f ns per probe   %6.2f us per ship tick (4 probes)"
      "   %.0f%% hits\n",
      capa.ListaColision().Size(), capa.ListaBarreras().Size(), ns, 4 * ns / 1000,
      100.0 * golpes / repeticiones);
}

// The stage folder is made absolute; the pictures and PathPrivado come from the program folder.
int conMapaReal(const std::filesystem::path& carpeta, platform::Canvas& canvas) {
  const char* entorno = std::getenv("VANTRIX_PROGRAM_DIR");
  // Without VANTRIX_PROGRAM_DIR the folder is build/bin, relative to the working directory.
  const std::filesystem::path programa = entorno ? entorno : "build/bin";
  platform::ImageList principal;
  const auto graficos = programa / "Graficos" / "graficos.dxg";
  if (std::filesystem::is_regular_file(graficos)) platform::loadDxgPackage(principal, graficos);
  // Declared before `escenario`, so the engine outlives the scenery that creates sprites in it.
  platform::SpriteEngine engine(640, 480);
  stage::ParametrosMapa parametros;
  parametros.PathMapa = std::filesystem::absolute(carpeta);
  parametros.PathPrivado = programa;
  stage::StageScenery escenario(engine, parametros, &principal, {});
  if (escenario.Error() != 0) {
    std::fprintf(stderr, "scenery_bench: the stage did not load (error %d)\n", escenario.Error());
    return 1;
  }
  // The camera is at most 3000 and at most half the scrollable width: a 5000 px map gives (5000 -
  // 640) / 2 = 2180, and a map narrower than 640 gives 0.
  const double camara = std::min<double>(kCamaraX, std::max(0, escenario.Mapa().AnchoMapa - 640) / 2.0);
  engine.setPosition(-camara, 0);
  // Capas() is checked on every pass; layers are numbered from 1 to Cantidad, and only those with
  // a picture are made to appear.
  for (int n = 1; escenario.Capas() && n <= escenario.Capas()->Cantidad(); ++n) {
    if (auto* capa = escenario.Capas()->Capa(n); capa && capa->TieneImagen())
      capa->Aparecer(4096, capa->MaxAlpha);
  }
  if (escenario.Estrellas()) escenario.Estrellas()->AparecerEstrellas(4096);
  // A move of zero milliseconds before the frame is measured.
  engine.move(0);
  std::printf("stage %s, camera %.0f\n", carpeta.filename().c_str(), camara);
  medirCuadro(engine, canvas);
  medirSondas(escenario.Capa(), camara);
  return 0;
}

}  // namespace

// Exit code 1 when the headless canvas cannot be made; otherwise the result of the chosen run.
int main(int argc, char** argv) {
  std::string error;
  std::unique_ptr<platform::Canvas> canvas = platform::Canvas::createHeadless(640, error);
  if (!canvas) {
    std::fprintf(stderr, "scenery_bench: %s\n", error.c_str());
    return 1;
  }
  std::puts("software renderer, 640x480 canvas");
  // Any first argument is taken as a stage folder, and the generated stage is not built.
  if (argc > 1) return conMapaReal(argv[1], *canvas);
  platform::SpriteEngine engine(640, 480);
  // Declared after `engine`, so the scene is destroyed first and its destructor can still call the
  // engine.
  EscenaGenerada escena(engine);
  // The engine's position is the negative of the camera's x.
  engine.setPosition(-kCamaraX, 0);
  engine.move(0);
  std::printf("generated stage %d px long, camera %.0f\n", kAnchoMapa, kCamaraX);
  medirCuadro(engine, *canvas);
  medirSondas(escena.Capa(), kCamaraX);
  return 0;
}
