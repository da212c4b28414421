/*
 * Checks a player ship's flight through the ship fixture: held directions with and without
 * progressive acceleration, the screen limits, the scroll-speed key, tilt frames and the level
 * blink, the flame and shields following the ship, and a remote ship slowing once its frames stop
 * arriving. Tick and Run advance time in milliseconds with the given input states held.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input.h"
#include "ship/flame.h"
#include "ship/shield.h"
#include "ship/ship_sprite.h"
#include "ship_fixture.h"

namespace vantrix::ship {
namespace {

using platform::kStateButton3;
using platform::kStateDown;
using platform::kStateLeft;
using platform::kStateRight;
using platform::kStateUp;
using testing::ShipTest;

class FlightTest : public ShipTest {};

TEST_F(FlightTest, HeldDirectionsMoveAtTheSpeedTheAccelerationSettingGives) {
  struct Case {
    bool progressive;
    int ticks;
    double advance;
  };
  // 16 ms ticks at top speed 1.5: 2.4 px a tick; progressively, 0.25 more speed each tick.
  for (const Case c : {Case{false, 1, 2.4}, {false, 10, 24}, {true, 1, 0.4}, {true, 6, 8.4}, {true, 10, 18}}) {
    SCOPED_TRACE(::testing::Message() << "progressive " << c.progressive << ", ticks " << c.ticks);
    TJugador& ship = LocalShip(100, 200);
    ship.AceleracionProgresiva = c.progressive;
    const double start = ship.x;
    Run(c.ticks, 16, kStateRight);
    EXPECT_NEAR(ship.x - start, c.advance, 1e-9);
    // Killing and sweeping the ship lets each case start from a fresh one.
    ship.kill();
    engine.sweepDead();
  }
}

TEST_F(FlightTest, ProgressiveAccelerationTakesSixtyFourMillisecondsPerSpeedUnitAndStopsGradually) {
  TJugador& ship = LocalShip();
  Run(5, 16, kStateUp);
  EXPECT_LT(ship.Aceleracion, ship.Velocidad);
  Tick(16, kStateUp);  // 96 ms = 1.5 x 64
  EXPECT_DOUBLE_EQ(ship.Aceleracion, 1.5);
  // Released, the speed falls 0.25 a tick; without the progressive setting it jumps to 1.5 and
  // drops to 0 at once.
  Tick(16);
  EXPECT_DOUBLE_EQ(ship.Aceleracion, 1.25);

  ship.AceleracionProgresiva = false;
  Tick(16, kStateUp);
  EXPECT_DOUBLE_EQ(ship.Aceleracion, 1.5);
  Tick(16);
  EXPECT_DOUBLE_EQ(ship.Aceleracion, 0);
}

TEST_F(FlightTest, TheShipStaysInsideTheScreenLimits) {
  struct Case {
    int screenWidth;
    double sx;
    double sy;
    std::uint64_t key;
    bool moves;
  };
  // The right limit scales with the width, 590 of 640 and so 663.75 of 720; left is 0, top 25 and
  // bottom 430, and a ship exactly on a limit cannot pass it.
  const Case cases[] = {
      {640, 590, 200, kStateRight, false}, {640, 589.5, 200, kStateRight, true},
      {720, 663.5, 200, kStateRight, true}, {720, 663.75, 200, kStateRight, false},
      {640, 0, 200, kStateLeft, false},    {640, 0.5, 200, kStateLeft, true},
      {640, 100, 25, kStateUp, false},     {640, 100, 26, kStateUp, true},
      {640, 100, 430, kStateDown, false},  {640, 100, 429, kStateDown, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.screenWidth << " wide at (" << c.sx << ", " << c.sy << ")");
    world.settings.AnchoPantalla = c.screenWidth;
    TJugador& ship = LocalShip(c.sx, c.sy);
    ship.AceleracionProgresiva = false;
    Tick(10, c.key);
    EXPECT_EQ(ship.x != c.sx || ship.y != c.sy, c.moves);
    ship.kill();
    engine.sweepDead();
  }
}

TEST_F(FlightTest, TheSpeedKeyStepsTheScrollSpeedAfterASecondThenEvery300MillisecondsWithinOneTo16) {
  TJugador& ship = LocalShip();
  const double start = ship.x;
  std::vector<int> changedAt;
  int speed = ship.VelocidadScroll;
  for (int t = 100; t <= 1700; t += 100) {
    Tick(100, kStateRight | kStateButton3);
    if (ship.VelocidadScroll != speed) changedAt.push_back(t);
    speed = ship.VelocidadScroll;
  }
  // The first step comes after 1000 ms of holding, then one every 300 ms, leaving the speed at 9
  // after three.
  EXPECT_EQ(changedAt, (std::vector<int>{1000, 1300, 1600}));
  EXPECT_EQ(ship.VelocidadScroll, 9);
  EXPECT_EQ(ship.x, start);  // the speed key holds the ship

  Tick(16, kStateRight);
  EXPECT_GT(ship.x, start);  // released: it moves at once

  // Thirty more seconds of holding cannot push the speed past 16, nor below 1 with left.
  ship.VelocidadScroll = 16;
  Run(30, 100, kStateRight | kStateButton3);
  EXPECT_EQ(ship.VelocidadScroll, 16);
  ship.VelocidadScroll = 1;
  Run(30, 100, kStateLeft | kStateButton3);
  EXPECT_EQ(ship.VelocidadScroll, 1);
}

TEST_F(FlightTest, TheFrameFollowsTheTiltAndBlinksWhenLevel) {
  struct Case {
    int tilt;
    int blink;
    int frame;
  };
  // From 64 up the frames rise from 5 to 9 at 512; from -64 down they fall from 4 to 0 at -512;
  // between, the blink timer picks 4 or 5.
  const Case cases[] = {{0, 100, 4},  {0, 600, 5},   {63, 0, 4},    {-63, 600, 5}, {64, 0, 5},    {127, 0, 5},
                        {128, 0, 6},  {512, 0, 9},   {-64, 0, 4},   {-127, 0, 4},  {-128, 0, 3},  {-512, 0, 0}};
  TJugador& ship = LocalShip();
  for (const Case& c : cases) {
    ship.ContadorPosicionY = c.tilt;
    ship.LagPosicion = c.blink;
    // Tick(0) recomputes the frame without moving time on.
    Tick(0);
    EXPECT_EQ(ship.Posicion, c.frame) << "tilt " << c.tilt << ", blink " << c.blink;
    EXPECT_EQ(ship.frame(), c.frame);
  }

  ship.ContadorPosicionY = 0;
  ship.LagPosicion = 0;
  std::vector<int> frames;
  for (int t = 0; t < 64; ++t) {
    Tick(16);
    frames.push_back(ship.Posicion);
  }
  // From a zero blink timer, 31 ticks (to 496 ms) show 4, the next 32 show 5 and the 64th shows 4
  // again.
  EXPECT_EQ(std::count(frames.begin(), frames.begin() + 31, 4), 31);
  EXPECT_EQ(std::count(frames.begin() + 31, frames.begin() + 63, 5), 32);
  EXPECT_EQ(frames.back(), 4);
}

TEST_F(FlightTest, HoldingUpTiltsTheShipToItsTopFrameAndReleasingLevelsIt) {
  TJugador& ship = LocalShip();
  // 640 ms of holding up reaches the tilt cap of 512, and as long released levels it.
  Run(40, 16, kStateUp);
  EXPECT_EQ(ship.ContadorPosicionY, 512);
  EXPECT_EQ(ship.Posicion, 9);
  Run(40, 16);
  EXPECT_EQ(ship.ContadorPosicionY, 0);
  Run(40, 16, kStateLeft);
  EXPECT_EQ(ship.ContadorPosicionX, -512);
  EXPECT_EQ(ship.PosicionLlama, -32);
}

TEST_F(FlightTest, TheShipAndItsFlameAndShieldsRideTheScroll) {
  TJugador& ship = LocalShip(100, 200);
  ship.NumShield = 1;
  ship.EstadoShield = 7;
  engine.scroll(5, 0);
  Tick(16);
  // The screen x is unchanged after a scroll of 5, so the ship's world position moved along with
  // the view.
  EXPECT_DOUBLE_EQ(ScreenXOf(ship), 100);
  const TLlama& flame = *ship.Llama();
  EXPECT_EQ(flame.width, 6 * 4);  // speed 6, no tilt
  EXPECT_DOUBLE_EQ(flame.x, ship.x - flame.width);
  EXPECT_DOUBLE_EQ(flame.y, ship.y + 11);
  const TShield& front = *ship.Shield1();
  EXPECT_DOUBLE_EQ(front.x, ship.x + 42);
  EXPECT_DOUBLE_EQ(front.y, ship.y - 9);
  EXPECT_EQ(front.animStart, (10 - 7) * 6);
}

TEST_F(FlightTest, ARemoteShipUnheardOfForMoreThan120MillisecondsSlowsByAFifthEachTick) {
  TJugador& ship = RemoteShip(2, "bea");
  ship.IncX = 1;
  ship.IncY = -0.5;
  ship.LagTrama = 0;
  const double x0 = ship.x;
  Tick(16);
  // IncX is in pixels per millisecond: 16 ms at 1 gives 16 px, and the increment is kept while
  // frames are recent.
  EXPECT_DOUBLE_EQ(ship.x - x0, 16);
  EXPECT_DOUBLE_EQ(ship.IncX, 1);

  // Past 120 ms without a frame, a tick moves at the old increments and then scales them by 0.8,
  // so the next tick covers 0.8 × 16 = 12.8 px.
  ship.LagTrama = 121;
  Tick(16);
  EXPECT_DOUBLE_EQ(ship.x - x0, 32);
  EXPECT_DOUBLE_EQ(ship.IncX, 0.8);
  EXPECT_DOUBLE_EQ(ship.IncY, -0.4);
  Tick(16);
  EXPECT_DOUBLE_EQ(ship.x - x0, 32 + 12.8);
  EXPECT_DOUBLE_EQ(ship.IncX, 0.64);
}

}  // namespace
}  // namespace vantrix::ship
