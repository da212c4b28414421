#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/input.h"
#include "ship/explosion.h"
#include "ship_fixture.h"
#include "sound/open_sound.h"
#include "sound/sdl_mixer.h"

// The ship's shots and blasts heard through the sound engine itself: the lists the game ships, SDL's
// dummy audio driver, and the engine's count of what the mixer really started. A headless run of a
// stage hears the ship's shots and deaths; the other blasts come from enemies, which the main window
// does not make yet.
namespace vantrix::ship {
namespace {

class ShipSoundsTest : public testing::ShipTest {
 protected:
  ShipSoundsTest() { oido.input = [this] { return input; }; }
  // The ships refer to this test's world: they go before it does.
  ~ShipSoundsTest() override { engine.clear(); }

  std::unique_ptr<sound::Sound> motor = sound::OpenSound(
      {true, true, 25, 100}, std::getenv("VANTRIX_PROGRAM_DIR"), std::make_unique<sound::SdlMixer>());
  ShipWorld oido{engine, images, *motor, shell, rng, players, enemies, bases, messages, {}, {}, {}, {}};
};

TEST_F(ShipSoundsTest, ShotsAndBlastsReachTheMixerByTheirListedNames) {
  TJugador& ship = TJugador::Create(oido, 0, true, "Ana");
  ship.ActualizarValoresJugador(true);
  Place(ship, 100, 200);
  Tick(0);
  ship.LagDisparos = 80;
  Tick(16, platform::kStateButton1);
  for (int tipo = 0; tipo <= 4; ++tipo) TExplosion::Create(oido, tipo, 100, 100);
  const sound::SoundTally& oidos = motor->Started();
  for (const char* nombre : {"DisparoNormal", "Muerte", "Explosion1", "Explosion2", "Explosion3", "Explosion4"}) {
    EXPECT_EQ(oidos.Sounds(nombre), 1) << nombre << " in " << oidos.Summary();
  }
}

}  // namespace
}  // namespace vantrix::ship
