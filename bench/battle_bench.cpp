// A crowded battle: eight ships, 300 flying enemies of mixed types and 500 enemy shots over a stage
// with scenery, moved through the sprite engine. Prints
//   the logic of one tick (enemy events, motion, shots against ships and scenery, enemies against
//   ships) in milliseconds, and
//   the drawing of the frame against a plain SDL loop drawing the same pictures, as a ratio.
//   battle_bench               the figures
//   battle_bench FILE.png      and the measured frame as a picture
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "enemies/bullet_shots.h"
#include "enemies/enemy_factory.h"
#include "ship/player_ship.h"
#include "stage/map_file.h"
#include "stage/map_object.h"
#include "plain_frame.h"
#include "platform/canvas.h"
#include "support/enemy_playfield.h"

namespace {

using namespace vantrix;
using Clock = std::chrono::steady_clock;

constexpr int kShips = 8;
constexpr int kEnemies = 300;
constexpr int kShots = 500;
constexpr int kTicks = 300;
constexpr int kMs = 16;

struct Battle : vantrix::testing::EnemyPlayfield {
  Battle() : EnemyPlayfield(20000) {
    mapa->DXImageListMapa->add("roca", vantrix::testing::SolidPatterns(64, 32, 1));
    Scenery();
    Ships();
    Enemies();
    Shots();
  }

  // A floor and a ceiling of rock along the whole flight.
  void Scenery() {
    for (int x = 0; x < 4000; x += 64) {
      for (const int y : {0, 448}) {
        stage::LineaObjetoMapa linea;
        linea.X = x;
        linea.Y = y;
        linea.Tipo = stage::toColision;
        linea.Grafico = "roca";
        auto& roca = engine.create<stage::TBRMObjetoMapa>(*mapa, linea, mapa->DXImageListMapa->share("roca"),
                                                          stage::OpcionesDibujo{});
        capa->Lista(stage::toColision).Anyadir(roca);
      }
    }
    capa->OrdenarListas();
  }
  void Ships() {
    for (int i = 0; i < kShips; ++i) {
      ship::TJugador& nave = ship::TJugador::Create(world, i, i == 0, "Nave" + std::to_string(i));
      nave.Estado = shell::EstadoJuego::ejFase;
      nave.MostrarJugador(true);
      nave.LagMuriendo = 0;
      nave.x = 80 + 20 * i;
      nave.y = 60 + 45 * i;
    }
  }
  // Every flying type but the capsule carrier, spread over the screen, slow, firing now and then.
  void Enemies() {
    for (int n = 0; n < kEnemies; ++n) {
      stage::TBRMEvento evento;
      evento.TipoEnemigo = static_cast<std::int16_t>(1 + n % 30);
      evento.XEnemigo = 200 + (n * 37) % 440;
      evento.YEnemigo = 40 + (n * 53) % 380;
      evento.VelocidadEnemigo = 8;
      evento.ProbabilidadDisparo = 90;
      evento.IDEnemigo = n;
      evento.Parametro1 = 5;
      enemies::CrearEnemigo(motor.World(), evento);
    }
  }
  void Shots() {
    for (int n = 0; n < kShots; ++n) {
      engine.create<enemies::TDisparoEnemigoNormal2>(motor.World(), 100.0 + (n * 29) % 520,
                                                     30.0 + (n * 31) % 420, (n % 3) - 1.0,
                                                     (n % 5) / 4.0 - 0.5, -9, 0, "DisparoEnemigo");
    }
  }
};

void MedirLogica(Battle& battle) {
  stage::EventosMapa eventos;
  const std::size_t alInicio = battle.engine.count();
  double total = 0;
  double peor = 0;
  for (int tick = 0; tick < kTicks; ++tick) {
    const auto inicio = Clock::now();
    battle.engine.scroll(0.1 * kMs, 0);
    battle.shell.MoveCount = kMs;
    battle.motor.EventosEnemigos(eventos);
    battle.engine.move(kMs);
    battle.engine.sweepDead();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - inicio).count();
    total += ms;
    peor = std::max(peor, ms);
  }
  std::printf("battle: %zu sprites at the start (%d ships, %d enemies, %d enemy shots), %zu after %d ticks\n",
              alInicio, kShips, kEnemies, kShots, battle.engine.count(), kTicks);
  std::printf("logic of one tick: %.3f ms on average, %.3f ms at worst (goal: under 2 ms)\n", total / kTicks,
              peor);
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<platform::Canvas> canvas = bench::LienzoDeMedida("battle_bench");
  if (!canvas) return 1;
  Battle battle;
  MedirLogica(battle);
  bench::MedirDibujo(battle.engine, *canvas, "");
  if (argc < 2) return 0;
  return bench::GuardarCuadro(battle.engine, *canvas, argv[1], "battle_bench");
}
