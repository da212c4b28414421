/*
 * Tests how a ship's trailing options move and how they are gained, using the ShipTest fixture.
 * Each option follows the one before it, and the options keep their screen places while the world
 * scrolls. A loose option goes to the first ship in ranking order, up to a limit. The laser's
 * muzzle glow shows only as light. Each test builds ships with LocalShip or RemoteShip and
 * advances play one Tick at a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/input.h"
#include "ship/laser_glow.h"
#include "ship/loose_option.h"
#include "ship/option.h"
#include "ship/ship_sprite.h"
#include "ship_fixture.h"

namespace vantrix::ship {
namespace {

using platform::kStateDown;
using testing::ShipTest;

class OptionsTest : public ShipTest {};

TEST_F(OptionsTest, EachOptionFollowsTheOneBeforeSixSamplesLateWhileTheShipMoves) {
  TJugador& ship = LocalShip(100, 100);
  ship.AddOption();
  ship.AddOption();
  std::vector<TrailPoint> samples;
  for (int t = 0; t < 20; ++t) {
    Tick(30, kStateDown);
    samples.push_back(ship.Option(0)->ScreenPoint());
    // From tick 12 on, both look-backs exist in samples: option 1 must sit where option 0 was 6
    // ticks earlier, and option 2 where it was 12 ticks earlier.
    if (t >= 12) {
      EXPECT_EQ(ship.Option(1)->ScreenPoint(), samples[t - 6]) << "tick " << t;
      EXPECT_EQ(ship.Option(2)->ScreenPoint(), samples[t - 12]) << "tick " << t;
    }
  }
  // Proves that option 0 really moved, so the lag checks above do not pass just because every
  // sample is the same.
  EXPECT_NE(samples.front(), samples.back());
}

TEST_F(OptionsTest, AStillShipsOptionsKeepTheirScreenPlacesWhileTheWorldScrolls) {
  TJugador& ship = LocalShip(100, 100);
  ship.AddOption();
  // Ten 30 ms ticks moving down give option 1 its own place before the still phase starts.
  Run(10, 30, kStateDown);
  const TrailPoint before = ship.Option(1)->ScreenPoint();
  for (int t = 0; t < 20; ++t) {
    engine.scroll(3, 0);
    Tick(16);
  }
  EXPECT_EQ(ship.Option(1)->ScreenPoint(), before);
}

TEST_F(OptionsTest, ALooseOptionGoesToTheFirstLiveShipInRankingOrderAndPastTheLimitItJustVanishes) {
  struct Case {
    int optionsBefore;
    bool localFirst;
    int optionsAfter;
  };
  // Each case is options before, whether the local ship ranks first, and the expected options
  // after. The first-ranked ship goes 0 to 1 and 3 to 4. At 4 it stays at 4. It stays at 0 when
  // the other ship outranks it.
  for (const Case c : {Case{0, true, 1}, {3, true, 4}, {4, true, 4}, {0, false, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.optionsBefore << " options, local " << (c.localFirst ? "first" : "second"));
    TJugador& local = LocalShip(100, 200);
    TJugador& remote = RemoteShip(2, "zoe", 100, 200);
    (c.localFirst ? local : remote).Puntos = 10;
    players.Sort(false);
    for (int i = 0; i < c.optionsBefore; ++i) local.AddOption();
    local.NumOption = static_cast<std::int16_t>(c.optionsBefore);
    TOptionSuelto* loose = TOptionSuelto::Create(world, 110, 205);
    ASSERT_NE(loose, nullptr);
    Tick(16);
    EXPECT_TRUE(loose->dead());
    EXPECT_EQ(local.NumOption, c.optionsAfter);
    // NumOptions counts the nose option as well, so it is always one more than NumOption.
    EXPECT_EQ(local.NumOptions(), static_cast<std::size_t>(c.optionsAfter + 1));
    // The pickup sound plays only when an option was really added, not when the loose option just
    // vanishes.
    EXPECT_EQ(sound.Count("CogerArma"), c.optionsAfter > c.optionsBefore ? 1 : 0);
    engine.clear();
    sound.played.clear();
  }
  shell.EstadoJuego = shell::EstadoJuego::ejFinFase;
  // Outside play (ejFinFase), Create refuses to make a loose option.
  EXPECT_EQ(TOptionSuelto::Create(world, 0, 0), nullptr);
}

TEST_F(OptionsTest, TheMuzzleGlowIsDrawnOnlyAsLightWithTheLightEffectsOn) {
  for (const int canalAlpha : {1, 0}) {
    world.settings.CanalAlpha = canalAlpha;
    auto& glow = engine.create<TDisparoLaserOrigen>(world);
    ASSERT_TRUE(glow.Light("DisparoLaserOrigen"));
    glow.x = 50;
    glow.y = 60;
    std::string error;
    auto canvas = platform::Canvas::createHeadless(640, error);
    ASSERT_TRUE(canvas) << error;
    canvas->beginScene();
    canvas->fill(0);
    engine.draw(*canvas);
    // The glow is 8 x 8 at (50, 60), so (53, 63) lies inside it. That pixel must be white with
    // CanalAlpha 1 and stay black with 0.
    EXPECT_EQ(canvas->readPixels().at(53, 63) & 0xFFFFFF, canalAlpha == 1 ? 0xFFFFFFu : 0u) << "CanalAlpha " << canalAlpha;
    engine.clear();
  }
}

}  // namespace
}  // namespace vantrix::ship
