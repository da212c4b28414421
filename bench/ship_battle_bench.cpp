// Eight ships in a fight over CAVERNAS: the local ship and seven remote copies, four options each, every
// weapon of the bar firing, near the stage's barriers. Prints
//   (a) the logic of one tick (moves, scenery tests, shot hits on barriers) in microseconds, and
//   (b) the drawing of that frame against a plain SDL loop drawing the same pictures, as a ratio.
// The program folder (pictures and stages) comes from VANTRIX_PROGRAM_DIR, else build/bin.
//   ship_battle_bench               the figures
//   ship_battle_bench FILE.png      and the measured frame as a picture
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "plain_frame.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/dxg_package.h"
#include "platform/image_list.h"
#include "platform/picture.h"
#include "platform/sprite_engine.h"
#include "shell/shell_state.h"
#include "ship/enemy.h"
#include "ship/player_list.h"
#include "ship/player_ship.h"
#include "ship/ship_messages.h"
#include "ship/ship_world.h"
#include "sound/null_sound.h"
#include "stage/map_object.h"
#include "stage/stage_scenery.h"
#include "stage/tiled_layer.h"

namespace {

using namespace vantrix;
using Clock = std::chrono::steady_clock;

constexpr int kNaves = 8;
constexpr int kOptions = 4;
constexpr int kMoveCount = 16;
constexpr double kCamaraX = 4000;  // the first barriers stand at 4400 and 4650
constexpr std::uint64_t kFuego = 16;

// The cells of the bar, as the take button raises them.
enum Celda { Speed = 1, Missile, Normal, UpLaser, Diagonal, Ripple, Laser, Option, Shield };

void Tomar(ship::TJugador& nave, int celda, int veces) {
  for (int i = 0; i < veces; ++i) {
    nave.PosArma = static_cast<std::int16_t>(celda);
    nave.TomarArma();
  }
}

// Every weapon in the air: each ship has missiles, an up or diagonal laser, and its own main weapon.
void Armar(ship::TJugador& nave, int n) {
  Tomar(nave, Option, kOptions);
  Tomar(nave, Missile, 1 + n % 4);
  Tomar(nave, n % 2 == 0 ? UpLaser : Diagonal, 2);
  switch (n % 5) {
    case 0:
      Tomar(nave, Normal, 3);  // the 8-way beam
      break;
    case 1:
      Tomar(nave, Ripple, 2);
      break;
    default:
      Tomar(nave, Laser, n % 5 - 1);  // laser, meteo, screw
      break;
  }
}

struct Batalla {
  explicit Batalla(const std::filesystem::path& programa) {
    const auto graficos = programa / "Graficos" / "graficos.dxg";
    if (std::filesystem::is_regular_file(graficos)) platform::loadDxgPackage(imagenes, graficos);
    stage::ParametrosMapa parametros;
    parametros.PathMapa = programa / "Mapas" / "CAVERNAS";
    parametros.PathPrivado = programa;
    escenario = std::make_unique<stage::StageScenery>(engine, parametros, &imagenes, stage::OpcionesEscenario{});
    shell.EstadoJuego = shell::EstadoJuego::ejFase;
    shell.TiempoRestante = 300;
    world.settings.Invulnerable = true;  // the local ship keeps fighting whatever it touches
    world.settings.MaxOptions = kOptions;
    world.input = [] { return kFuego; };
    if (escenario->Error() != 0) return;
    world.stage = {&escenario->Mapa(), &escenario->Capa()};
    engine.setPosition(-kCamaraX, 0);
    for (int n = 0; n < kNaves; ++n) {
      ship::TJugador& nave = ship::TJugador::Create(world, n, n == 0, "piloto" + std::to_string(n));
      nave.ActualizarValoresJugador(true);
      nave.Estado = shell::EstadoJuego::ejFase;
      nave.MostrarJugador(true);
      nave.LagMuriendo = 0;
      nave.x = kCamaraX + 60 + 50 * (n % 3);
      nave.y = 150 + 24 * n;
      Armar(nave, n);
    }
  }
  ~Batalla() { engine.clear(); }

  // One tick of play: the remote copies fire when their messages say so, and hold their place.
  void Tick() {
    for (ship::TJugador* nave : jugadores.Ships()) {
      if (nave->Local) continue;
      nave->TengoQueDisparar = true;
      nave->MeHeMovido = true;
      nave->LagTrama = 0;
      nave->IncY = 0;
    }
    shell.LagSonidoDisparo += kMoveCount;
    engine.move(kMoveCount);
    engine.sweepDead();
  }

  platform::SpriteEngine engine{640, 480};
  platform::ImageList imagenes;
  std::unique_ptr<stage::StageScenery> escenario;
  sound::NullSound sonido;
  shell::ShellState shell;
  platform::Rng rng{3};
  ship::PlayerList jugadores{engine};
  ship::EnemyList enemigos{engine};
  ship::EnemyList bases{engine};
  ship::NullShipMessages mensajes;
  ship::ShipWorld world{engine, imagenes, sonido, shell, rng, jugadores, enemigos, bases, mensajes, {}, {}, {}};
};

using bench::Copia;

SDL_BlendMode MezclaDe(platform::DrawMode modo, const platform::Picture& imagen, int alpha) {
  switch (modo) {
    case platform::DrawMode::Add:
      return SDL_BLENDMODE_ADD;
    case platform::DrawMode::Blend:
      return SDL_BLENDMODE_BLEND;
    default:
      return imagen.needsBlending() || alpha < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  }
}

// The frame as plain copies: each visible sprite's pattern at its place (stretched where it says),
// each map object's tiles, each tiled layer's tiles over the view.
std::vector<Copia> CopiasDelCuadro(platform::SpriteEngine& engine, platform::Canvas& canvas) {
  std::vector<Copia> copias;
  engine.forEach([&](platform::Sprite& s) {
    if (!s.visible || s.dead() || s.picture() == nullptr) return;
    const platform::Picture& imagen = *s.picture();
    const int w = imagen.patternWidth();
    const int h = imagen.patternHeight();
    auto anyadir = [&](const SDL_Rect& destino, platform::DrawMode modo, int alpha) {
      if (destino.x + destino.w <= 0 || destino.x >= 640 || destino.y + destino.h <= 0 || destino.y >= 480) return;
      Copia c{imagen.texture(canvas.renderer()), {}, destino, MezclaDe(modo, imagen, alpha),
              static_cast<Uint8>(alpha), s.angle * 360.0 / 256.0};
      imagen.patternRect(s.frame(), c.fuente);
      copias.push_back(c);
    };
    if (const auto* objeto = dynamic_cast<const stage::TBRMObjetoMapa*>(&s)) {
      for (int col = 0; col < objeto->Columnas; ++col) {
        for (int fila = 0; fila < objeto->Lineas; ++fila)
          anyadir({s.screenX() + col * w, s.screenY() + fila * h, w, h}, s.drawMode, s.alpha);
      }
      return;
    }
    if (dynamic_cast<const stage::CapaTeselada*>(&s) != nullptr) {
      const int x0 = ((s.screenX() % w) + w) % w;
      const int y0 = ((s.screenY() % h) + h) % h;
      for (int y = y0 > 0 ? y0 - h : 0; y < 480; y += h) {
        for (int x = x0 > 0 ? x0 - w : 0; x < 640; x += w) anyadir({x, y, w, h}, s.drawMode, s.alpha);
      }
      return;
    }
    anyadir({s.screenX(), s.screenY(), s.stretch ? s.width : w, s.stretch ? s.height : h}, s.drawMode, s.alpha);
  });
  return copias;
}

void MedirLogica(Batalla& b) {
  for (int i = 0; i < 120; ++i) b.Tick();  // every weapon in the air
  const int ticks = 600;
  const auto inicio = Clock::now();
  for (int i = 0; i < ticks; ++i) b.Tick();
  const double us = std::chrono::duration<double, std::micro>(Clock::now() - inicio).count() / ticks;
  std::printf("(a) logic of one tick: %8.1f us   (%zu sprites, goal under 1000 us)\n", us, b.engine.count());
}

// Ours and the plain loop take turns; the best round of each counts.
void MedirDibujo(Batalla& b, platform::Canvas& canvas) {
  canvas.beginScene();
  b.engine.draw(canvas);  // makes every texture once
  const std::vector<Copia> copias = CopiasDelCuadro(b.engine, canvas);
  const bench::TiemposCuadro t = bench::CompararConBuclePlano(b.engine, canvas, copias);
  std::printf("(b) drawing of the frame (%zu copies): %8.1f us   plain SDL %8.1f us   ratio %.3f (goal within 1.3)\n",
              copias.size(), t.nuestroUs, t.sueloUs, t.nuestroUs / t.sueloUs);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  std::unique_ptr<platform::Canvas> canvas = platform::Canvas::createHeadless(640, error);
  if (!canvas) {
    std::fprintf(stderr, "ship_battle_bench: %s\n", error.c_str());
    return 1;
  }
  const char* entorno = std::getenv("VANTRIX_PROGRAM_DIR");
  Batalla batalla(entorno != nullptr ? entorno : "build/bin");
  if (batalla.escenario->Error() != 0) {
    std::fprintf(stderr, "ship_battle_bench: CAVERNAS did not load (error %d)\n", batalla.escenario->Error());
    return 1;
  }
  std::puts("software renderer, 640x480 canvas; CAVERNAS at x 4000, 8 ships with 4 options, every weapon");
  MedirLogica(batalla);
  MedirDibujo(batalla, *canvas);
  if (argc < 2) return 0;
  canvas->fill(0);
  batalla.engine.draw(*canvas);  // our frame, not the floor's
  if (!canvas->savePng(argv[1], error)) {
    std::fprintf(stderr, "ship_battle_bench: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
