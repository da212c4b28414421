/*
 * Tests the power bar. Capsules move the PosArma cursor round nine cells, and CellCaption and
 * CellPattern name each cell's next level. TomarArma raises the selected weapon, clears the
 * weapons it excludes and updates MaxDisparos, TipoDisparo and the shield. A capsule is made only
 * in play, drifts into the playfield band and goes to the first live, shown ship in ranking order.
 * The Levels struct with LevelsOf and SetLevels lets a case set or compare all nine weapon levels
 * in one step.
 */
#include "ship/power_bar.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/input.h"
#include "ship/capsule.h"
#include "ship/option.h"
#include "ship/pickup_flash.h"
#include "ship/shield.h"
#include "ship_fixture.h"

namespace vantrix::ship {
namespace {

using platform::kStateButton2;
using testing::ShipTest;

class PowerBarTest : public ShipTest {};

TEST_F(PowerBarTest, CapsulesMoveTheCursorRoundTheNineCells) {
  TJugador& ship = LocalShip();
  for (int i = 1; i <= 9; ++i) {
    ship.CogerCapsula();
    EXPECT_EQ(ship.PosArma, i);
  }
  // The tenth capsule wraps the cursor from cell 9 back to 1, never to 0, and it still plays the
  // capsule sound.
  ship.CogerCapsula();
  EXPECT_EQ(ship.PosArma, 1);
  EXPECT_EQ(sound.Count("CogerCapsula"), 10);
}

TEST_F(PowerBarTest, EachCellNamesItsNextLevelAndNothingAtTheTop) {
  struct Case {
    int cell;
    int level;
    int maxOptions;
    std::string caption;
  };
  // Each row sets one cell's level and expects the caption of the next step, or an empty caption
  // once that level is at its top. The two cell 8 rows at level 2 show that the option top rises
  // with maxOptions: maxOptions 2 gives "", maxOptions 4 gives "OPTION #3".
  const Case cases[] = {
      {1, 0, 2, "SPEED UP#1"},   {1, 5, 2, "SPEED UP#6"},       {1, 6, 2, ""},
      {2, 0, 2, "MISSILE"},      {2, 3, 2, "HOMING MISSILE"},   {2, 4, 2, ""},
      {3, 0, 2, "NORMAL"},       {3, 1, 2, "TAIL BEAM"},        {3, 3, 2, "8-WAY BEAM"},  {3, 4, 2, ""},
      {4, 1, 2, "UP LASER EXPAND"}, {4, 2, 2, ""},             {5, 2, 2, "DIAGONAL QUAD"}, {5, 3, 2, ""},
      {6, 1, 2, "SUPER RIPPLE"}, {6, 2, 2, ""},                 {7, 0, 2, "LASER"},       {7, 2, 2, "SCREW"},
      {7, 3, 2, ""},             {8, 1, 2, "OPTION #2"},        {8, 2, 2, ""},            {8, 2, 4, "OPTION #3"},
      {9, 0, 2, "SHIELD"},       {9, 1, 2, "FORCE FIELD"},      {9, 2, 2, ""},
  };
  TJugador& ship = LocalShip();
  // Indexed by cell number: slot 0 is unused, and cells 1 to 9 map to the level fields in bar
  // order.
  std::int16_t* levels[] = {nullptr,          &ship.NumSpeed,  &ship.NumMissile, &ship.NumNormal, &ship.NumUpLaser,
                            &ship.NumDiagonal, &ship.NumRipple, &ship.NumLaser,   &ship.NumOption, &ship.NumShield};
  for (const Case& c : cases) {
    *levels[c.cell] = static_cast<std::int16_t>(c.level);
    EXPECT_EQ(CellCaption(ship, c.cell, c.maxOptions), c.caption) << "cell " << c.cell << " level " << c.level;
    // Ties the pattern to the caption: the pattern is 2 or more exactly when nothing is left to
    // take in that cell.
    EXPECT_EQ(CellPattern(ship, c.cell, c.maxOptions) >= 2, c.caption.empty());
  }
}

struct Levels {
  // The baseline each case starts from and expects back unless it names a field. Normal is 1 here,
  // and the designated initializers in the cases override only what differs.
  int speed = 0, missile = 0, normal = 1, upLaser = 0, diagonal = 0, ripple = 0, laser = 0, option = 0, shield = 0;
  friend bool operator==(const Levels&, const Levels&) = default;
};

// The brace order must follow the member order of Levels, because aggregate initialization fills
// the fields by position.
Levels LevelsOf(const TJugador& s) {
  return {s.NumSpeed,  s.NumMissile, s.NumNormal, s.NumUpLaser, s.NumDiagonal,
          s.NumRipple, s.NumLaser,   s.NumOption, s.NumShield};
}

void SetLevels(TJugador& s, const Levels& l) {
  s.NumSpeed = l.speed, s.NumMissile = l.missile, s.NumNormal = l.normal, s.NumUpLaser = l.upLaser;
  s.NumDiagonal = l.diagonal, s.NumRipple = l.ripple, s.NumLaser = l.laser, s.NumOption = l.option;
  s.NumShield = l.shield;
}

TEST_F(PowerBarTest, TakingACellRaisesItsWeaponAndDropsTheOnesItExcludes) {
  struct Case {
    const char* what;
    Levels before;
    int cell;
    Levels after;
    int maxDisparos;
    TTiposDisparos tipo;
    int estadoShield;
    int cursor;  // after the take
  };
  // The cases cover the exclusions: laser clears normal and normal clears laser, ripple clears
  // laser, and diagonal and up laser clear each other. MaxDisparos follows the shot: 4 for normal,
  // 8 for 8-way, 1 for laser or screw, 2 for ripple. When a cell is already at its top the take is
  // refused and the cursor stays on that cell.
  const Case cases[] = {
      {"speed", {}, 1, {.speed = 1}, 4, tdNormal, 0, 0},
      {"missile", {}, 2, {.missile = 1}, 4, tdNormal, 0, 0},
      {"8-way after 4-way", {.normal = 3}, 3, {.normal = 4}, 8, tdNormal, 0, 0},
      {"laser after 8-way", {.normal = 4}, 7, {.normal = 0, .laser = 1}, 1, tdLaser, 0, 0},
      {"normal after laser", {.normal = 0, .laser = 1}, 3, {.normal = 1}, 4, tdNormal, 0, 0},
      {"screw", {.normal = 0, .laser = 2}, 7, {.normal = 0, .laser = 3}, 1, tdScreew, 0, 0},
      {"ripple after laser", {.normal = 0, .laser = 2}, 6, {.normal = 0, .ripple = 1}, 2, tdRipple, 0, 0},
      {"diagonal drops the up laser", {.upLaser = 2}, 5, {.diagonal = 1}, 4, tdNormal, 0, 0},
      {"up laser drops the diagonal", {.diagonal = 3}, 4, {.upLaser = 1}, 4, tdNormal, 0, 0},
      {"option", {}, 8, {.option = 1}, 4, tdNormal, 0, 0},
      {"shield", {}, 9, {.shield = 1}, 4, tdNormal, 10, 0},
      {"force field", {.shield = 1}, 9, {.shield = 2}, 4, tdNormal, 5, 0},
      {"speed at the top stays", {.speed = 6}, 1, {.speed = 6}, 4, tdNormal, 0, 1},
      {"options at the top stay", {.option = 2}, 8, {.option = 2}, 4, tdNormal, 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TJugador& ship = LocalShip();
    SetLevels(ship, c.before);
    // Builds the option sprites to match the option level the case starts with, so that NumOption
    // and the sprite list agree before the take.
    for (int i = 0; i < c.before.option; ++i) ship.AddOption();
    ship.PosArma = static_cast<std::int16_t>(c.cell);
    ship.TomarArma();
    EXPECT_EQ(LevelsOf(ship), c.after);
    EXPECT_EQ(ship.MaxDisparos, c.maxDisparos);
    EXPECT_EQ(ship.TipoDisparo, c.tipo);
    EXPECT_EQ(ship.EstadoShield, c.estadoShield);
    EXPECT_EQ(ship.PosArma, c.cursor);
    // A refused take leaves the cursor on its cell, so a cursor of 0 marks a real take. Only a
    // real take spawns the pickup flash, and cell 1 also spawns the speed flash.
    const bool taken = c.cursor == 0;
    EXPECT_EQ(CountOf<TCogerArma>(), taken ? 1 : 0);
    EXPECT_EQ(CountOf<TCogerSpeed>(), taken && c.cell == 1 ? 1 : 0);
    engine.clear();
  }
}

TEST_F(PowerBarTest, TheTakeButtonTakesOnItsPressAndSendsTheWeaponsEvenWithNoCellSelected) {
  TJugador& ship = LocalShip();
  ship.PosArma = 2;
  messages.weapons.clear();
  // The press takes cell 2 (missile) and moves the cursor to 0.
  Tick(16, kStateButton2);
  EXPECT_EQ(ship.NumMissile, 1);
  Tick(16, kStateButton2);  // held: nothing more
  // One weapons message per press, marked not discardable (false).
  EXPECT_EQ(messages.weapons, std::vector<bool>{false});
  // Releasing for one tick makes the next press new. With the cursor at 0 that press takes
  // nothing, yet it still sends a weapons message.
  Tick(16);
  Tick(16, kStateButton2);
  EXPECT_EQ(ship.NumMissile, 1);
  EXPECT_EQ(messages.weapons, (std::vector<bool>{false, false}));  // reliable, cursor or not
  EXPECT_TRUE(ship.NomArma.empty());
}

TEST_F(PowerBarTest, TakingAnOptionAddsOneAtTheOldestPointOfTheLastOnesTrail) {
  TJugador& ship = LocalShip();
  ship.PosArma = 8;
  // Taking cell 8 adds the first trailing option behind the nose option.
  ship.TomarArma();
  ASSERT_EQ(ship.NumOptions(), 2u);
  const TOption& first = *ship.Option(1);
  EXPECT_TRUE(first.visible);
  EXPECT_EQ(first.ListaCordenadas.size(), TOption::kTrailLength);
  // The new option starts with a full trail and sits at the front of option 0's trail, its oldest
  // point.
  EXPECT_EQ(first.ScreenPoint(), ship.Option(0)->ListaCordenadas.front());
}

TEST_F(PowerBarTest, LosingTheWeaponsRestartsASelectedCursorAtTheFirstCell) {
  TJugador& ship = LocalShip();
  ship.PosArma = 5;
  ship.NumLaser = 2;
  // With a cell selected, losing the weapons puts the cursor back on cell 1 with that cell's
  // caption and clears the laser level.
  ship.ReiniciarJugador(true, false);
  EXPECT_EQ(ship.PosArma, 1);
  EXPECT_EQ(ship.NomArma, "SPEED UP#1");
  EXPECT_EQ(ship.NumLaser, 0);
  ship.PosArma = 0;
  // With the cursor at 0 the same reset leaves it at 0 with no caption.
  ship.ReiniciarJugador(true, false);
  EXPECT_EQ(ship.PosArma, 0);
  EXPECT_TRUE(ship.NomArma.empty());
}

TEST_F(PowerBarTest, ACapsuleGivesItsKindsRewardToTheLocalShipThatTouchesIt) {
  struct Case {
    std::int16_t tipo;
    int cursor;
    int vidas;
    std::int64_t puntos;
  };
  // Kind 0 moves the cursor and gives 200 points, kind 1 gives a life, and kind 5 gives 500
  // points. The unknown kind -3 still dies on contact but gives nothing.
  for (const Case c : {Case{0, 1, 3, 200}, {1, 0, 4, 0}, {5, 0, 3, 500}, {-3, 0, 3, 0}}) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.tipo);
    TJugador& ship = LocalShip(100, 200);
    TCapsula* capsule = TCapsula::Create(world);
    ASSERT_NE(capsule, nullptr);
    capsule->Tipo = c.tipo;
    // At (110, 205) the capsule overlaps the ship placed at (100, 200).
    capsule->x = 110;
    capsule->y = 205;
    Tick(16);
    EXPECT_TRUE(capsule->dead());
    EXPECT_EQ(ship.PosArma, c.cursor);
    EXPECT_EQ(ship.Vidas, c.vidas);
    EXPECT_EQ(ship.Puntos, c.puntos);
    EXPECT_EQ(ship.PuntosFase, c.puntos);
    engine.clear();
  }
}

TEST_F(PowerBarTest, OnlyAShownLiveShipInPlayTakesACapsuleAndTheFirstInRankingOrderWins) {
  TJugador& local = LocalShip(100, 200);
  TJugador& remote = RemoteShip(2, "zoe", 100, 200);
  // The local ship is dying and hidden, and the remote one is out of play. So no ship qualifies
  // and the capsule survives the tick.
  local.LagMuriendo = 5;  // dead where it died
  local.visible = false;
  remote.Estado = shell::EstadoJuego::ejChat;  // back in the lobby
  TCapsula* capsule = TCapsula::Create(world);
  capsule->x = 110;
  capsule->y = 205;
  Tick(16);
  EXPECT_FALSE(capsule->dead());

  remote.Estado = shell::EstadoJuego::ejFase;
  remote.Puntos = 100;
  players.Sort(false);
  // Place revives the local ship (LagMuriendo 0, shown) right on the capsule, so both ships now
  // touch it.
  Place(local, 100, 200);
  Tick(16);
  EXPECT_TRUE(capsule->dead());
  EXPECT_EQ(local.PosArma, 0);  // the remote ship, ranked first, took it

  // With more points the local ship ranks first after the sort, so it takes the next capsule and
  // its cursor moves to 1.
  local.Puntos = 200;
  players.Sort(false);
  capsule = TCapsula::Create(world);
  capsule->x = 110;
  capsule->y = 205;
  Tick(16);
  EXPECT_TRUE(capsule->dead());
  EXPECT_EQ(local.PosArma, 1);
}

TEST_F(PowerBarTest, ACapsuleExistsOnlyInPlayAndDriftsIntoThePlayfield) {
  shell.EstadoJuego = shell::EstadoJuego::ejChat;
  EXPECT_EQ(TCapsula::Create(world), nullptr);
  shell.EstadoJuego = shell::EstadoJuego::ejFase;
  // A 400-high map, so the band the capsule drifts into is bounded by 25 at the top and 359 at the
  // bottom.
  LoadStage(400);
  struct Case {
    double y;
    double after;  // 100 ms later
  };
  // The capsule moves 10 px per 100 ms toward the band and stops moving once inside it. A y of 0
  // goes to 10, and 24 goes to 34. Values from 25 to 359 stay put. A y of 360 goes up to 350.
  for (const Case c : {Case{0, 10}, {24, 34}, {25, 25}, {359, 359}, {360, 350}}) {
    TCapsula* capsule = TCapsula::Create(world);  // 16 high: the band ends at 400 - 16 - 25 = 359
    capsule->x = 500;
    capsule->y = c.y;
    Tick(100);
    EXPECT_DOUBLE_EQ(capsule->y, c.after) << "from " << c.y;
  }
}

}  // namespace
}  // namespace vantrix::ship
