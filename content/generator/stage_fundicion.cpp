// Stage 2, "Orbital Foundry": along the hull of a space station, into its plated corridors with
// crates and force fields, a fast run past its turrets, and the fortress wall at its core. Harder than
// the caverns: bombs, mines and gunners among the waves, more fire, fewer capsules.
#include "sprite_kit.h"
#include "stage_recipe.h"

namespace vantrix::content {
namespace {

constexpr int kLength = 12000;
constexpr int kArena = 10300;

const std::vector<Section> kSections = {
    {30, 416, 0, 0, 0},    {120, 384, 64, 64, 32}, {150, 320, 0, 160, 0}, {240, 400, 48, 48, 32},
    {270, 352, 0, 128, 0}, {320, 384, 64, 80, 32}, {375, 448, 0, 32, 0},
};

void decorate(StageBuilder& b, const Landscape& land) {
  for (int x = 0; x < kLength * 3 / 4 + 700; x += 288) {
    for (int y = 0; y < 480; y += 32) b.decoration("girder", x, y, -4, 1);
  }
  for (int x = 100; x < kLength / 2 + 700; x += 420 + (x / 9) % 200) b.decoration("far_tower", x, 160, -6, 2);
  for (int x = 1000; x < kArena; x += 192) {
    if (land.ceilingAt(x) > 0) b.decoration("pipe", x, land.ceilingAt(x), 6);
  }
  for (int x = 600; x < kLength; x += 256) b.decoration("beacon", x, land.floorAt(x) - 14, 6, 0, 40);
}

void enemies(StageBuilder& b) {
  b.wave(250, 2, 120, 4, 500).firing = 20;
  b.wave(600, 22, 60, 6, 250).group = 1;
  b.capsule(900, 200);
  b.wave(1150, 21, 120, 3, 400).parametro1 = 0;  // bouncing bombs
  b.onFloor('N', 10, 1400).parametro1 = 25;
  b.onFloor('B', 7, 1700, 'B').firing = 40;  // subtype B rises out of the floor
  b.wave(1900, 19, 240, 4, 500).firing = 30;
  b.onFloor('N', 25, 2200);  // a pop-up gunner
  b.onFloor('B', 2, 2400).firing = 40;
  b.wave(2600, 18, 200);
  b.onFloor('B', 11, 3000).firing = 30;
  b.onCeiling('B', 4, 3300, 'C').firing = 40;
  b.capsule(3400, 260, 0);
  b.onFloor('B', 14, 4300);
  // Sticky mines fly rightwards across the screen: each comes in at the left edge as its zone opens.
  for (int i = 0; i < 4; ++i) {
    StageEvent& mine = b.wave(3700 + i * 60, 29, 120 + i * 80);
    mine.x = mine.from - 10;
  }
  b.wave(4200, 15, 200, 3, 600).firing = 0;
  b.onFloor('N', 8, 4700).firing = 30;
  {
    auto& formation = b.wave(5000, 22, 380, 6, 250);
    formation.group = 2;
    formation.subtype = 'B';  // the stage's tougher looping fighters
    formation.firing = 30;
  }
  b.wave(5300, 27, 300, 3, 800).parametro1 = 5;
  b.onFloor('B', 15, 5800).firing = 30;
  b.capsule(6000, 220);
  b.wave(6400, 32, 200);
  b.wave(6650, 16, 200).speed = 24;
  b.onFloor('N', 10, 6900).parametro1 = 20;
  b.onFloor('B', 19, 7300);
  b.wave(7500, 30, 160, 3, 700);
  b.onFloor('B', 16, 8200).firing = 20;
  b.wave(8600, 28, 240).parametro1 = 6;
  b.capsule(9200, 240);
  b.wave(8900, 4, 150, 6, 250).firing = 40;
  b.wave(9400, 13, 100, 3, 500).parametro1 = 0;
  b.capsule(9900, 200);
}

// The foundry's own looping fighters (subtype B): armoured, amber, and twice as tough.
void ownEnemies(StagePlan& plan) {
  plan.enemies.push_back(
      {drawStrip("fighter_b", 30, 20, 2,
                 [](Sketch& s, int f) {
                   s.polygon({{2, 10}, {14, 1}, {28, 3}, {18, 10}, {28, 17}, {14, 19}}, ramps::kAmber);
                   s.ellipse(12, 10, 5, 4, ramps::kSteel);
                   s.light(11, 10, 1.5, f ? palette::kCyan : palette::kIce);
                 }),
       true});
  plan.enemySettings =
      "[Enemy22B]\r\nGrafico=fighter_b.png\r\nFramesH=2\r\nFramesV=1\r\nTransColor=0\r\nNHits=2\r\n"
      "AnimSpeed=96\r\n"
      "[Base_07B]\r\nNHits=6\r\nNormalShoot=1\r\n";
}

}  // namespace

StagePlan fundicionStage() {
  StageRecipe recipe;
  recipe.identifier = "FUNDICION";
  recipe.name = "Orbital Foundry";
  recipe.description =
      "Cross the plated corridors of the orbital foundry and break the fortress wall at its core.";
  recipe.level = 2;
  recipe.timeLimit = 450;
  recipe.length = kLength;
  recipe.previewAt = 2300;
  recipe.musics = {{"stage2.ogg", 80}, {"boss.ogg", 90}};
  recipe.layers = {{"nebula.png", -4, 0, 255, 0, -30, false}, {"grid.png", -24, 0, 255, 0, -20, true}};
  recipe.art = stationArt;
  recipe.ownEnemies = ownEnemies;
  recipe.sections = kSections;
  recipe.landscapeSeed = 5;
  recipe.landscapeStep = 32;
  recipe.landscapeHold = 6;
  recipe.others = {
      {7, 0, kLength, 0},
      {2, 0, kLength, 1},
      {2, 1000, 9800, 2},
      {5, 5000, 6200, 2},  // the fast run past the turrets
  };
  recipe.barriers = {{"crate", 32, 4000, 1, 2},
                     {"crate", 32, 4500, 2, 2},
                     {"forcefield", 32, 7900, 1, 3},
                     {"forcefield", 32, 8300, 1, 3}};
  recipe.enemies = enemies;
  recipe.boss = {6, kArena, 448};
  recipe.decorate = decorate;
  return buildStage(recipe);
}

}  // namespace vantrix::content
