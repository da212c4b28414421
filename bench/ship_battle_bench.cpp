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

#include "armed_ships.h"
#include "plain_frame.h"
#include "program_stage.h"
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

struct Batalla {
  explicit Batalla(const std::filesystem::path& programa) {
    escenario = bench::CargarFase(engine, imagenes, programa, "CAVERNAS");
    shell.EstadoJuego = shell::EstadoJuego::ejFase;
    shell.TiempoRestante = 300;
    world.settings.Invulnerable = true;  // the local ship keeps fighting whatever it touches
    world.settings.MaxOptions = kOptions;
    world.input = [] { return kFuego; };
    if (escenario->Error() != 0) return;
    world.stage = {&escenario->Mapa(), &escenario->Capa()};
    engine.setPosition(-kCamaraX, 0);
    for (int n = 0; n < kNaves; ++n) bench::NaveArmada(world, n, kCamaraX + 60 + 50 * (n % 3), 150 + 24 * n, kOptions);
  }
  ~Batalla() { engine.clear(); }

  // One tick of play: the remote copies fire when their messages say so, and hold their place.
  void Tick() {
    bench::DispararRemotas(jugadores);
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
  ship::ShipWorld world{engine, imagenes, sonido, shell, rng, jugadores, enemigos, bases, mensajes, {}, {}, {}, {}};
};

void MedirLogica(Batalla& b) {
  for (int i = 0; i < 120; ++i) b.Tick();  // every weapon in the air
  const int ticks = 600;
  const auto inicio = Clock::now();
  for (int i = 0; i < ticks; ++i) b.Tick();
  const double us = std::chrono::duration<double, std::micro>(Clock::now() - inicio).count() / ticks;
  std::printf("(a) logic of one tick: %8.1f us   (%zu sprites, goal under 1000 us)\n", us, b.engine.count());
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<platform::Canvas> canvas = bench::LienzoDeMedida("ship_battle_bench");
  if (!canvas) return 1;
  const char* entorno = std::getenv("VANTRIX_PROGRAM_DIR");
  Batalla batalla(entorno != nullptr ? entorno : "build/bin");
  if (batalla.escenario->Error() != 0) {
    std::fprintf(stderr, "ship_battle_bench: CAVERNAS did not load (error %d)\n", batalla.escenario->Error());
    return 1;
  }
  std::puts("software renderer, 640x480 canvas; CAVERNAS at x 4000, 8 ships with 4 options, every weapon");
  MedirLogica(batalla);
  bench::MedirDibujo(batalla.engine, *canvas, "(b) ");
  if (argc < 2) return 0;
  return bench::GuardarCuadro(batalla.engine, *canvas, argv[1], "ship_battle_bench");
}
