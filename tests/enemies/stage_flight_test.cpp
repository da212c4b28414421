/*
 * Flies the first stage from its start to its end and checks that its enemy waves spawn with
 * pictures, shoot back and are destroyed for points. The fixture loads the stage scenery from the
 * program folder, links its map and layer into the world, and makes the ship invulnerable. Each
 * tick scrolls the engine, sets the shell's move count, lets the enemy engine act on the stage's
 * events, and then advances the ship fixture with the fire button held. During the loop the test
 * records each enemy type seen, any enemy without a picture and the most enemy shots alive at
 * once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "../platform/program_folder.h"
#include "enemies/enemy.h"
#include "enemies/enemy_engine.h"
#include "enemies/enemy_shot.h"
#include "enemy_fixture.h"
#include "platform/input.h"
#include "stage/stage_scenery.h"

namespace vantrix::enemies {
namespace {

// Our first stage as the game loads it (settings, scenery, events, the built-in enemy pictures),
// flown from its start to its end by a ship that fires all the time, with the enemy engine running
// the stage's enemy events.
class StageFlightTest : public ship::testing::ShipTest {
 protected:
  StageFlightTest() {
    images.add("DisparoEnemigo", ship::testing::SolidStrip(6, 6, 2), {6, 6});
    stage::ParametrosMapa parametros;
    parametros.PathMapa = vantrix::testing::programFolder() / "Mapas" / "CAVERNAS";
    parametros.PathPrivado = vantrix::testing::programFolder();
    escenario =
        std::make_unique<stage::StageScenery>(engine, parametros, nullptr, stage::OpcionesEscenario{});
    world.stage = {&escenario->Mapa(), &escenario->Capa()};
    world.settings.Invulnerable = true;  // the flight must reach the end
    shell.TiempoRestante = 100;
  }
  // The destructor body runs before any member is destroyed, so the engine is cleared while motor
  // and escenario still exist.
  ~StageFlightTest() override { engine.clear(); }

  std::unique_ptr<stage::StageScenery> escenario;
  testing::RecordingEnemyMessages online;
  // Members are built in declaration order, so escenario and online already exist when motor is
  // built; random draws go through the fixture's rng.
  EnemyEngine motor{world, online, [this](int n) { return rng.below(n); }};
};

TEST_F(StageFlightTest, TheFirstStagesWavesAppearFightAndDieUnderTheShipsFire) {
  ASSERT_EQ(escenario->Error(), 0);
  stage::EventosMapa& eventos = escenario->Eventos();
  std::size_t voladores = 0;
  // Counts events whose enemy class is "N"; needing more than 10 of them confirms that the
  // expected stage was loaded.
  for (const stage::TBRMEvento& evento : eventos.ListaEventosEnemigos)
    voladores += evento.ClaseEnemigo == "N";
  ASSERT_GT(voladores, 10u);
  ship::TJugador& nave = LocalShip(100, 220);
  input = platform::kStateButton1;
  motor.CrearEnemigosIniciales(eventos);

  std::set<int> tipos;
  int sinImagen = 0;
  int disparosEnemigos = 0;
  // The flight ends once the scroll has covered the map width less 640.
  const double fin = escenario->Mapa().AnchoMapa - 640.0;
  constexpr int kMs = 16;
  // Each tick scrolls 0.12 × 16 = 1.92, so the 20000-tick cap stops the loop after 38400 of scroll
  // even if the end is never reached.
  for (int tick = 0; - engine.x() < fin && tick < 20000; ++tick) {
    engine.scroll(0.12 * kMs, 0);
    shell.MoveCount = kMs;
    motor.EventosEnemigos(eventos);
    Tick(kMs, platform::kStateButton1);
    enemies.ForEach([&](ship::Enemy& e) {
      const auto& enemigo = dynamic_cast<const TEnemigo&>(e);
      tipos.insert(enemigo.TipoEnemigo);
      // Counts every tick on which an enemy has no picture or zero width, so a single missing
      // picture fails the test.
      if (enemigo.picture() == nullptr || enemigo.width == 0) ++sinImagen;
    });
    // Takes the largest count seen on any tick, not a sum: it records the most enemy shots alive
    // at once.
    disparosEnemigos = std::max(disparosEnemigos, CountOf<TDisparoEnemigo>());
  }
  EXPECT_GE(-engine.x(), fin);
  EXPECT_GE(tipos.size(), 10u);
  EXPECT_EQ(sinImagen, 0);
  EXPECT_GT(disparosEnemigos, 0);
  EXPECT_GT(nave.Puntos, 1000);
}

}  // namespace
}  // namespace vantrix::enemies
