// Stage 3, "Sunken Ruins": from a jungle clearing into a temple of sandstone halls, past the shell that
// guards its great hall and the columns that fall when their bases are shot away, to the swinging-armed
// idol in the sanctum. Walkers, skeletons that rise again, risers from hatches, reaching arms.
// Enemies roll their chance to fire on every move, so the campaign's firing values stay low: in the
// teens here, rising stage by stage to the citadel's upper twenties.
#include "stage_recipe.h"

namespace vantrix::content {
namespace {

constexpr int kLength = 12000;
constexpr int kHall = 5600;  // the shell guards the great hall
constexpr int kArena = 10400;

const std::vector<Section> kSections = {
    {40, 416, 16, 0, 0},    {110, 384, 48, 80, 48}, {140, 352, 16, 144, 16}, {165, 400, 32, 64, 32},
    {205, 432, 0, 32, 0},   {260, 384, 64, 80, 48}, {290, 352, 16, 128, 16}, {312, 400, 32, 64, 32},
    {375, 432, 0, 0, 0},
};

void decorate(StageBuilder& b, const Landscape& land) {
  for (int x = 1400; x < kArena; x += 270 + (x / 7) % 150) {
    if (land.ceilingAt(x) > 0) b.decoration("vine", x, land.ceilingAt(x) - 4, 4);
  }
  for (int x = 500; x < kLength - 100; x += 420 + (x / 11) % 160) {
    b.decoration("torch", x, land.floorAt(x) - 30, 4, 0, 48);
  }
  for (int x = 0; x < kLength / 2 + 700; x += 300 + (x / 13) % 140) b.decoration("far_arch", x, 200, -6, 2);
  for (int x = 200; x < kLength * 3 / 4 + 700; x += 240 + (x / 5) % 120) {
    b.decoration("broken_column", x, 330, -4, 1);
  }
}

// Columns of falling pieces standing on the floor with a block on top; shooting their feet away drops
// what stands on them.
void column(StageBuilder& b, int x, int pieces) {
  const int ground = b.onFloor('B', 18, x).y;
  for (int i = 1; i < pieces; ++i) b.onFloor('B', 18, x).y = ground - 32 * i;
  b.onFloor('B', 19, x).y = ground - 32 * pieces;
}

void enemies(StageBuilder& b) {
  b.wave(300, 4, 140, 6, 350).firing = 12;
  b.capsule(650, 240);
  b.onFloor('N', 6, 1200).firing = 16;
  b.onFloor('N', 24, 1300).firing = 16;
  {
    auto& formation = b.wave(1500, 3, 200, 6, 280);
    formation.group = 1;
    formation.firing = 12;
  }
  b.onFloor('B', 1, 2100).parametro2 = 4;  // a hatch of risers
  b.onFloor('N', 14, 2300).firing = 16;
  b.onFloor('N', 14, 2380).firing = 16;
  b.capsule(2400, 200);
  b.onFloor('B', 6, 2800).parametro1 = 2;
  b.onCeiling('B', 3, 3000, 'C').firing = 20;
  b.wave(3100, 17, 200, 5, 250);  // debris shaken from the gallery roof
  b.onFloor('N', 8, 3300).firing = 18;
  b.capsule(3500, 240, 0);
  b.onFloor('B', 9, 4100).firing = 16;
  b.wave(4300, 19, 220, 4, 450).firing = 16;
  b.onFloor('B', 12, 4700).firing = 18;
  column(b, 4900, 2);
  b.capsule(5000, 200);
  b.guardian(1, kHall, 380, 55, 901);
  b.wave(6500, 27, 260, 3, 700).parametro1 = 4;
  b.onFloor('N', 25, 6800).parametro1 = 15;
  b.onFloor('N', 9, 7000).speed = 28;
  b.onFloor('N', 9, 7090).speed = 28;
  b.onFloor('B', 11, 7300).firing = 16;
  column(b, 7600, 3);
  b.capsule(7700, 220);
  b.wave(7900, 12, 220, 3, 400).parametro1 = 10;
  b.onCeiling('B', 3, 8200, 'C').firing = 20;
  b.onFloor('B', 3, 8400).firing = 20;
  b.wave(8800, 4, 180, 6, 250).firing = 18;
  b.onFloor('B', 6, 9300).parametro1 = 2;
  b.onFloor('B', 6, 9500).parametro1 = 3;
  b.capsule(9700, 240);
  b.wave(9900, 19, 160, 3, 500).firing = 18;
}

}  // namespace

StagePlan ruinasStage() {
  StageRecipe recipe;
  recipe.identifier = "RUINAS";
  recipe.name = "Sunken Ruins";
  recipe.description =
      "Enter the sunken temple, get past the shell in its great hall and bring down the idol in the sanctum.";
  recipe.level = 3;
  recipe.timeLimit = 600;
  recipe.length = kLength;
  recipe.previewAt = 4600;
  recipe.musics = {{"ruins.ogg", 80}, {"boss.ogg", 90}};
  recipe.layers = {{"temple_wall.png", -6, 0, 255, 0, -30, false}, {"dust.png", -12, 6, 220, 1, -20, true}};
  recipe.art = ruinsArt;
  recipe.sections = kSections;
  recipe.landscapeSeed = 7;
  recipe.landscapeStep = 32;
  recipe.landscapeHold = 3;
  recipe.others = {
      {7, 0, 1400, 0},  // the sky over the clearing
      {2, 0, kLength, 2},
      {2, 1200, kLength, 1},
      {4, 2050, 2150, 2},  // a pause while the hatch opens
  };
  recipe.barriers = {{"carved_block", 32, 3700, 2, 2}, {"glyph_seal", 32, 8650, 1, 3}, {"glyph_seal", 32, 8900, 1, 3}};
  recipe.enemies = enemies;
  recipe.boss = {3, kArena, 400, 60};
  recipe.decorate = decorate;
  return buildStage(recipe);
}

}  // namespace vantrix::content
