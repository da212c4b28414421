// Stage 5, "Storm Front": low over a stormy sea along its cliffs, under open sky, through one sea cave,
// past the gunship that rises from the waves, to the hunter waiting in the eye of the storm. Fast
// fighters, bombers and missile batteries in the open: the sky gives room, and the enemies use it.
#include "stage_recipe.h"

namespace vantrix::content {
namespace {

constexpr int kLength = 12960;
constexpr int kSwell = 6200;  // the gunship rises from the swell
constexpr int kArena = 11200;

const std::vector<Section> kSections = {
    {60, 432, 32, 0, 0},  {120, 384, 64, 0, 0},  {160, 352, 32, 128, 32}, {185, 400, 32, 96, 32},
    {230, 448, 0, 0, 0},  {290, 400, 48, 0, 0},  {330, 368, 64, 0, 0},    {405, 448, 0, 0, 0},
};

void decorate(StageBuilder& b, const Landscape& land) {
  for (int x = 700; x < kLength - 100; x += 520 + (x / 11) % 240) b.decoration("mast", x, land.floorAt(x) - 92, 4);
  for (int x = 300; x < kLength - 100; x += 380 + (x / 7) % 200) {
    b.decoration("buoy", x, land.floorAt(x) - 22, 6, 0, 24);
  }
  for (int x = 0; x < kLength * 3 / 4 + 700; x += 260 + (x / 13) % 200) {
    b.decoration("far_cloud", x, (x / 260) % 3 * 60 - 20, -4, 1);
  }
}

void enemies(StageBuilder& b) {
  b.wave(300, 2, 120, 5, 400).firing = 18;
  {
    auto& formation = b.wave(700, 22, 60, 6, 220);
    formation.group = 1;
    formation.firing = 16;
  }
  b.capsule(1000, 200);
  b.onFloor('N', 5, 1400).firing = 22;
  b.onFloor('B', 7, 1700, 'B').firing = 20;
  b.wave(1900, 13, 100, 4, 350).parametro1 = 0;
  b.onFloor('N', 10, 2300).parametro1 = 20;
  b.wave(2500, 18, 200, 2, 900).firing = 18;
  b.onFloor('B', 2, 2900).firing = 20;
  b.capsule(3100, 240);
  b.wave(3300, 15, 220, 4, 450);
  b.onFloor('B', 10, 3900).firing = 20;  // a sweeping arm in the sea cave
  b.wave(4300, 30, 200, 3, 600);
  b.onFloor('N', 25, 4700).parametro1 = 12;
  b.onFloor('B', 11, 5000).firing = 20;
  b.wave(5200, 27, 240, 4, 600).parametro1 = 4;
  b.capsule(5500, 220, 0);
  b.guardian(2, kSwell, 448, 65, 901);
  b.wave(7000, 19, 200, 5, 400).firing = 20;
  b.onFloor('B', 15, 7300).firing = 20;
  b.wave(7600, 21, 120, 4, 350).parametro1 = 0;
  {
    auto& formation = b.wave(7900, 22, 380, 6, 220);
    formation.group = 2;
    formation.firing = 20;
  }
  b.capsule(8200, 240);
  b.onFloor('B', 7, 8600, 'B').firing = 22;
  b.wave(8800, 2, 160, 6, 300).firing = 22;
  b.onFloor('N', 10, 9300).parametro1 = 15;
  b.onFloor('B', 2, 9600).firing = 22;
  b.wave(9800, 30, 240, 4, 450);
  b.capsule(10300, 200);
  b.wave(10500, 18, 200).firing = 22;
}

}  // namespace

StagePlan tormentaStage() {
  StageRecipe recipe;
  recipe.identifier = "TORMENTA";
  recipe.name = "Storm Front";
  recipe.description =
      "Fly low over the stormy sea, past the gunship in the swell, and bring down the hunter in the eye of the "
      "storm.";
  recipe.level = 5;
  recipe.timeLimit = 660;
  recipe.length = kLength;
  recipe.previewAt = 3700;
  recipe.musics = {{"storm.ogg", 80}, {"boss.ogg", 90}};
  recipe.layers = {{"storm_sky.png", -10, 0, 255, 0, -30, false}, {"rain.png", -40, 120, 200, 1, -20, true}};
  recipe.art = stormArt;
  recipe.sections = kSections;
  recipe.landscapeSeed = 13;
  recipe.landscapeStep = 16;
  recipe.landscapeHold = 2;
  recipe.others = {
      {2, 0, kLength, 1},
      {2, 0, kLength, 2},
      {5, 7000, 8100, 2},  // a gust carries the ship along
      {7, kArena - 700, kLength, 0},  // the eye of the storm opens on the stars
  };
  recipe.barriers = {{"ice_shard", 24, 4200, 2, 2}, {"static_wall", 32, 5000, 1, 3}, {"static_wall", 32, 9100, 1, 3}};
  recipe.enemies = enemies;
  recipe.boss = {4, kArena, 360, 70};
  recipe.decorate = decorate;
  return buildStage(recipe);
}

}  // namespace vantrix::content
