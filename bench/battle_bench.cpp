// Two crowded battles, moved through the sprite engine:
//   a swarm: eight ships, 300 flying enemies of mixed types and 500 enemy shots over a stage with
//   scenery;
//   a boss fight in CAVERNAS' hall from the program folder (VANTRIX_PROGRAM_DIR, else build/bin) with
//   its own pictures and settings: the six-armed boss (the boss with the most parts) with all ten
//   laser mouths and its six shooting arms, twenty installations that fire and release enemies, and
//   eight ships with every weapon.
// For each it prints
//   the logic of one tick (enemy events, motion, shots against ships and scenery, enemies against
//   ships) in milliseconds, and
//   the drawing of the frame against a plain SDL loop drawing the same pictures, as a ratio.
//   battle_bench                          the figures
//   battle_bench SWARM.png [BOSS.png]     and the measured frames as pictures
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "armed_ships.h"
#include "enemies/bullet_shots.h"
#include "enemies/enemy.h"
#include "enemies/enemy_factory.h"
#include "enemies/enemy_shot.h"
#include "platform/dxg_package.h"
#include "ship/player_ship.h"
#include "stage/map_file.h"
#include "stage/map_object.h"
#include "stage/stage_scenery.h"
#include "plain_frame.h"
#include "program_stage.h"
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
  void Scenery() { SolidRows("roca", 4000, {0, 448}); }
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

// The boss fight. The ships stand left of the hall and fire all the time; nothing they hit goes down
// (the boss's joints and the installations stand every hit), so the crowd stays the same all through.
struct BossFight : vantrix::testing::EnemyPlayfield {
  static constexpr int kOptions = 4;
  static constexpr int kInstalaciones = 20;
  static constexpr double kHall = 9600;  // CAVERNAS' hall, where its own boss stands
  static constexpr std::uint64_t kFuego = 16;

  // The program's own pictures replace the playfield's, and the stage's settings and pictures its own.
  explicit BossFight(const std::filesystem::path& programa) : EnemyPlayfield(0) {
    escenario = bench::CargarFase(engine, images, programa, "CAVERNAS");
    if (escenario->Error() != 0) return;
    world.settings.MaxOptions = kOptions;
    world.input = [] { return kFuego; };
    world.stage = {&escenario->Mapa(), &escenario->Capa()};
    engine.setPosition(-kHall, 0);
    Naves();
    Jefe();
    Instalaciones();
  }
  ~BossFight() { engine.clear(); }

  void Naves() {
    for (int n = 0; n < 8; ++n) bench::NaveArmada(world, n, kHall + 40 + 50 * (n % 3), 120 + 30 * n, kOptions);
  }
  stage::EnemigosMapa& Ajustes() { return *escenario->Mapa().Enemigos; }
  // Every mouth open, the arms' joints standing every hit.
  void Jefe() {
    Ajustes().PrepararGraficosEnemigo('M', 8, 'A');
    stage::TBRMInfoBoss& info = Ajustes().InfoMonstruos.Tipos[8][0];
    info.NHits = -1;
    for (int m = 1; m <= 10; ++m) {
      info.PosLasers[static_cast<std::size_t>(m)] = {true, 4 + 12 * (m % 4), 20 + 13 * m, 1 + m % 3};
    }
    stage::TBRMEvento evento;
    evento.ClaseEnemigo = "M";
    evento.TipoEnemigo = 8;
    evento.XEnemigo = static_cast<std::int32_t>(kHall) + 380;
    evento.YEnemigo = 160;
    evento.ZEnemigo = 6;
    evento.VelocidadEnemigo = 16;
    evento.ProbabilidadDisparo = 100;
    evento.IDEnemigo = 1;
    enemies::CrearEnemigo(motor.World(), evento);
  }
  // Hatches, conveyors, mouths, laser mouths, pop-up cannons, nests, portals and static guns.
  void Instalaciones() {
    const int tipos[] = {1, 2, 3, 4, 7, 12, 13, 14};
    for (int n = 0; n < kInstalaciones; ++n) {
      const int tipo = tipos[n % 8];
      Ajustes().PrepararGraficosEnemigo('B', tipo, 'A');
      Ajustes().InfoBases.Tipos[static_cast<std::size_t>(tipo)][0].NHits = -1;
      const stage::TBRMParametrosTipo por = Ajustes().ParametrosPorDefecto('B', tipo);
      stage::TBRMEvento evento;
      evento.ClaseEnemigo = "B";
      evento.TipoEnemigo = static_cast<std::int16_t>(tipo);
      evento.XEnemigo = static_cast<std::int32_t>(kHall) + 200 + (n * 97) % 400;
      evento.YEnemigo = n % 2 == 0 ? 40 + (n * 13) % 60 : 380 - (n * 11) % 60;
      evento.ZEnemigo = 6;
      evento.VelocidadEnemigo = 8;
      evento.ProbabilidadDisparo = 100;
      evento.IDEnemigo = 10 + n;
      evento.Parametro1 = por.Parametro1;
      evento.Parametro2 = por.Parametro2;
      enemies::CrearEnemigo(motor.World(), evento);
    }
  }

  std::unique_ptr<stage::StageScenery> escenario;
};

// Runs `ticks` ticks of the enemy events and the move pass after `calentar` untimed ones; prints the
// mean and worst logic of a tick.
void MedirLogica(const char* nombre, platform::SpriteEngine& engine, shell::ShellState& shell,
                 enemies::EnemyEngine& motor, double scroll, int calentar,
                 const std::function<void()>& antes = {}) {
  stage::EventosMapa eventos;
  const auto tick = [&] {
    if (antes) antes();
    engine.scroll(scroll * kMs, 0);
    shell.MoveCount = kMs;
    shell.LagSonidoDisparo += kMs;
    motor.EventosEnemigos(eventos);
    engine.move(kMs);
    engine.sweepDead();
  };
  for (int i = 0; i < calentar; ++i) tick();
  const std::size_t alInicio = engine.count();
  double total = 0;
  double peor = 0;
  // The processor time too: on a machine others share, the clock on the wall also counts their turns.
  const std::clock_t cpuInicio = std::clock();
  for (int i = 0; i < kTicks; ++i) {
    const auto inicio = Clock::now();
    tick();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - inicio).count();
    total += ms;
    peor = std::max(peor, ms);
  }
  const double cpu = 1000.0 * static_cast<double>(std::clock() - cpuInicio) / CLOCKS_PER_SEC / kTicks;
  std::printf("%s: %zu sprites at the start, %zu after %d ticks\n", nombre, alInicio, engine.count(), kTicks);
  std::printf("%s: logic of one tick: %.3f ms on average, %.3f ms at worst, %.3f ms of processor time "
              "(goal: under 2 ms)\n",
              nombre, total / kTicks, peor, cpu);
}

// What the boss fight has in play, by kind.
void ContarJefe(BossFight& pelea) {
  int piezas = 0;
  int lasers = 0;
  int bases = 0;
  int otros = 0;
  pelea.engine.forEach([&](platform::Sprite& s) {
    if (s.dead()) return;
    if (const auto* e = dynamic_cast<const enemies::TEnemigo*>(&s)) {
      (e->ClaseEnemigo == "B" ? bases : e->ClaseEnemigo == "N" && e->TipoEnemigo == 0 ? piezas : otros) += 1;
    } else if (dynamic_cast<const enemies::TDisparoEnemigo*>(&s) != nullptr) {
      ++lasers;
    }
  });
  std::printf("boss fight: %d boss parts, %d installations, %d enemy shots and lasers, %d other enemies\n",
              piezas, bases, lasers, otros);
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<platform::Canvas> canvas = bench::LienzoDeMedida("battle_bench");
  if (!canvas) return 1;
  {
    Battle battle;
    std::printf("swarm: %d ships, %d enemies, %d enemy shots\n", kShips, kEnemies, kShots);
    MedirLogica("swarm", battle.engine, battle.shell, battle.motor, 0.1, 0);
    bench::MedirDibujo(battle.engine, *canvas, "swarm: ");
    if (argc >= 2 && bench::GuardarCuadro(battle.engine, *canvas, argv[1], "battle_bench") != 0) return 1;
  }
  const char* entorno = std::getenv("VANTRIX_PROGRAM_DIR");
  BossFight pelea(entorno != nullptr ? entorno : "build/bin");
  if (pelea.escenario->Error() != 0) {
    std::fprintf(stderr, "battle_bench: CAVERNAS did not load (error %d)\n", pelea.escenario->Error());
    return 1;
  }
  MedirLogica("boss fight", pelea.engine, pelea.shell, pelea.motor, 0, 120,
              [&] { bench::DispararRemotas(pelea.players); });
  ContarJefe(pelea);
  bench::MedirDibujo(pelea.engine, *canvas, "boss fight: ");
  if (argc < 3) return 0;
  return bench::GuardarCuadro(pelea.engine, *canvas, argv[2], "battle_bench");
}
