// Stage 4, "The Hive": down the living tunnels of a nest, where portals and nests breed their swarms,
// cells split, walls grow and tentacled floaters drift, past the charger in the brood chamber, to the
// two-armed queen. Denser waves than the ruins, and mines and a thief of options among them.
#include "stage_recipe.h"

namespace vantrix::content {
namespace {

constexpr int kLength = 12480;
constexpr int kBrood = 6000;  // the charger's brood chamber
constexpr int kArena = 10800;

const std::vector<Section> kSections = {
    {35, 400, 32, 64, 32},  {100, 368, 64, 96, 64}, {130, 336, 16, 160, 16}, {170, 384, 48, 80, 48},
    {215, 448, 0, 16, 0},   {270, 368, 64, 96, 64}, {300, 336, 16, 144, 16}, {325, 400, 32, 64, 32},
    {390, 432, 0, 16, 0},
};

void decorate(StageBuilder& b, const Landscape& land) {
  for (int x = 900; x < kArena; x += 210 + (x / 7) % 160) {
    if (land.ceilingAt(x) > 0) b.decoration("tendril", x, land.ceilingAt(x) - 4, 4);
  }
  for (int x = 400; x < kLength - 100; x += 330 + (x / 11) % 170) {
    b.decoration("egg_sac", x, land.floorAt(x) - 20, 4, 0, 32);
  }
  for (int x = 0; x < kLength / 2 + 700; x += 280 + (x / 13) % 130) {
    b.decoration("far_membrane", x, (x / 280) % 2 ? 200 : -20, -6, 2);
  }
}

void enemies(StageBuilder& b) {
  b.wave(300, 7, 160, 6, 300).group = 1;
  b.wave(700, 11, 200, 5, 450).firing = 16;
  b.capsule(900, 220);
  b.onFloor('B', 14, 1500).firing = 20;  // a portal of orbiters
  b.wave(1700, 23, 220, 5, 400).firing = 16;
  b.onCeiling('B', 13, 2100, 'B').firing = 18;
  b.onFloor('B', 5, 2300).firing = 18;
  b.capsule(2400, 240);
  b.wave(2600, 26, 240, 3, 600).firing = 16;
  {
    auto& floater = b.onFloor('B', 8, 3200, 'C');  // both arms
    floater.y = 190;
    floater.speed = 16;
    floater.firing = 20;
  }
  // Mines that stick to the comb fly rightwards across the screen: each comes in at the left edge as its
  // zone opens.
  for (int i = 0; i < 5; ++i) {
    StageEvent& mine = b.wave(3500 + i * 50, 29, 140 + i * 50);
    mine.x = mine.from - 10;
  }
  b.onFloor('N', 12, 3800).parametro1 = 8;
  b.onFloor('N', 12, 3860).parametro1 = 12;
  b.onCeiling('B', 4, 4200, 'C').firing = 22;
  b.capsule(4300, 220, 0);
  b.wave(4500, 28, 260).parametro1 = 5;  // a wall that grows across the tunnel
  b.wave(4900, 20, 200, 4, 500).firing = 18;
  b.guardian(10, kBrood, 448, 60, 901);
  b.wave(6800, 1, 140, 4, 500).firing = 18;
  b.onFloor('B', 17, 7100).speed = 20;
  b.wave(7300, 32, 220);  // the option thief
  b.capsule(7500, 240);
  b.onFloor('B', 16, 7800).firing = 16;  // a serpent rising from its nest
  b.wave(8200, 13, 120, 4, 400).parametro1 = 0;
  b.wave(8400, 21, 140, 3, 450).parametro1 = 0;
  b.wave(8700, 16, 200).speed = 28;
  b.onFloor('B', 14, 9000).firing = 22;
  b.wave(9300, 26, 220, 3, 500).firing = 20;
  b.capsule(9600, 220);
  b.wave(9800, 23, 200, 6, 300).firing = 20;
  b.onFloor('B', 5, 10100).firing = 20;
}

}  // namespace

StagePlan colmenaStage() {
  StageRecipe recipe;
  recipe.identifier = "COLMENA";
  recipe.name = "The Hive";
  recipe.description =
      "Fly down the living tunnels of the hive, through its broods, and bring down its two-armed queen.";
  recipe.level = 4;
  recipe.timeLimit = 600;
  recipe.length = kLength;
  recipe.previewAt = 3000;
  recipe.musics = {{"hive.ogg", 80}, {"boss.ogg", 90}};
  recipe.layers = {{"hive_depths.png", -5, 0, 255, 0, -30, false}, {"spawn.png", -16, -8, 220, 1, -20, true}};
  recipe.art = hiveArt;
  recipe.sections = kSections;
  recipe.landscapeSeed = 11;
  recipe.landscapeStep = 16;
  recipe.landscapeHold = 1;
  recipe.others = {
      {7, 0, 900, 0},  // the night over the nest's mouth
      {2, 700, kLength, 1},
      {2, 2000, kLength, 2},
      {5, 8200, 9000, 2},  // carried along by the nest's draught
  };
  recipe.barriers = {{"wax_plug", 24, 3950, 2, 2}, {"membrane", 32, 9400, 1, 3}, {"membrane", 32, 9650, 1, 3}};
  recipe.enemies = enemies;
  recipe.boss = {7, kArena, 380, 65};
  recipe.decorate = decorate;
  return buildStage(recipe);
}

}  // namespace vantrix::content
