// Stage 6, "Iron Citadel": the last fortress. Over its walls and into its iron halls, where three
// guardians hold the way (the fortress on its supports, the six-armed warden, the serpent that splits),
// to the giant at its heart. Every kind of installation the enemy has, and its heaviest fire.
#include "stage_recipe.h"

namespace vantrix::content {
namespace {

constexpr int kLength = 14080;
constexpr int kGate = 3600;     // the fortress holds the gate
constexpr int kArmoury = 7200;  // the six-armed warden
constexpr int kForge = 9800;    // the serpent in the forge
constexpr int kArena = 12400;

const std::vector<Section> kSections = {
    {40, 416, 0, 0, 0},     {100, 384, 64, 64, 32}, {135, 448, 0, 32, 0},   {175, 352, 32, 128, 32},
    {210, 384, 32, 96, 32}, {240, 448, 0, 32, 0},   {290, 384, 64, 64, 32}, {320, 448, 0, 32, 0},
    {370, 352, 32, 128, 0}, {440, 448, 0, 0, 0},
};

void decorate(StageBuilder& b, const Landscape& land) {
  for (int x = 0; x < kLength / 2 + 700; x += 360 + (x / 9) % 180) b.decoration("far_keep", x, 170, -6, 2);
  for (int x = 500; x < kLength - 100; x += 450 + (x / 7) % 200) {
    b.decoration("chimney", x, land.floorAt(x) - 62, 4);
  }
  for (int x = 300; x < kLength; x += 288) {
    if (land.ceilingAt(x) > 0) b.decoration("warning_lamp", x, land.ceilingAt(x), 6, 0, 40);
  }
}

// An installation of each of the mouth kinds, on the floor and hanging from the ceiling.
void mouths(StageBuilder& b, int x, int type, int firing) {
  b.onFloor('B', type, x).firing = firing;
  b.onCeiling('B', type, x + 120, 'C').firing = firing;
}

void enemies(StageBuilder& b) {
  b.wave(300, 1, 120, 4, 400).firing = 22;
  b.onFloor('N', 5, 700).firing = 24;
  b.onFloor('N', 5, 800).firing = 24;
  b.capsule(900, 220);
  b.wave(1100, 3, 200, 6, 250).group = 1;
  b.onFloor('B', 12, 1500).firing = 22;
  b.onFloor('N', 8, 1700).firing = 22;
  b.wave(1900, 11, 200, 6, 300).firing = 20;
  mouths(b, 2300, 3, 24);
  b.capsule(2700, 240);
  b.onFloor('B', 1, 2900).parametro2 = 3;
  b.guardian(9, kGate, 400, 65, 901);
  b.onFloor('B', 6, 4300).parametro1 = 2;
  b.wave(4500, 24, 200, 1).firing = 22;
  b.onFloor('N', 24, 4550).firing = 22;
  b.onFloor('B', 9, 4900).firing = 24;
  b.wave(5100, 15, 220, 4, 400);
  mouths(b, 5400, 4, 26);
  b.capsule(5700, 220, 0);
  b.onFloor('B', 15, 6000).firing = 24;
  b.wave(6200, 22, 60, 6, 220).group = 2;
  b.onFloor('B', 18, 6500);
  b.onFloor('B', 19, 6500).y -= 32;
  b.guardian(8, kArmoury, 330, 65, 902);
  b.onFloor('B', 10, 8000).firing = 24;
  b.wave(8200, 27, 240, 4, 500).parametro1 = 4;
  b.onFloor('B', 7, 8500, 'B').firing = 24;
  b.wave(8700, 30, 200, 3, 500);
  b.capsule(9000, 240);
  b.onFloor('B', 16, 9300).firing = 22;
  b.guardian(12, kForge, 300, 65, 903);
  b.wave(10600, 19, 200, 5, 350).firing = 24;
  b.onFloor('B', 14, 10900).firing = 24;
  b.wave(11100, 21, 120, 4, 350).parametro1 = 0;
  b.capsule(11400, 220);
  b.wave(11700, 2, 150, 5, 300).firing = 24;
}

}  // namespace

StagePlan ciudadelaStage() {
  StageRecipe recipe;
  recipe.identifier = "CIUDADELA";
  recipe.name = "Iron Citadel";
  recipe.description =
      "Storm the iron citadel: break its three guardians and bring down the giant at its heart.";
  recipe.level = 6;
  recipe.timeLimit = 780;
  recipe.length = kLength;
  recipe.previewAt = 5300;
  recipe.musics = {{"citadel.ogg", 80}, {"boss.ogg", 90}};
  recipe.layers = {{"furnace_sky.png", -3, 0, 255, 0, -30, false}, {"embers.png", -10, -20, 230, 1, -20, true}};
  recipe.art = citadelArt;
  recipe.sections = kSections;
  recipe.landscapeSeed = 17;
  recipe.landscapeStep = 32;
  recipe.landscapeHold = 5;
  recipe.others = {
      {7, 0, 1300, 0},  // the night over the walls
      {2, 0, kLength, 1},
      {2, 0, kLength, 2},
      {4, 2850, 2950, 2},
  };
  recipe.barriers = {{"iron_door", 32, 5000, 2, 2}, {"plasma_gate", 32, 11300, 1, 3}, {"plasma_gate", 32, 11550, 1, 3}};
  recipe.enemies = enemies;
  recipe.boss = {11, kArena, 448, 75};
  recipe.decorate = decorate;
  return buildStage(recipe);
}

}  // namespace vantrix::content
