// Stage 1, "Crystal Caverns": from a cave mouth under the stars into winding caverns of blue rock and
// teal crystal, through two narrow passages closed by barriers, to the jumping walker's hall. A first
// stage: slow waves that seldom fire, and a capsule carrier every thousand pixels or so.
//
// Enemies roll their chance to fire once per move, so at 60 moves a second they roll six times as often
// as at ten: the firing values here are among the lowest that still fire (1..10), and only one of the
// two walkers shoots, which keeps the chance-born fire at 60 moves a second near what it was at ten.
// The jumpers' volleys come on every landing, whatever the frame rate.
#include "stage_recipe.h"

namespace vantrix::content {
namespace {

constexpr int kLength = 11200;
constexpr int kArena = 9600;

const std::vector<Section> kSections = {
    {40, 392, 40, 0, 0},    {110, 368, 80, 96, 56},  {125, 352, 16, 144, 16}, {150, 320, 16, 176, 16},
    {230, 384, 80, 80, 64}, {255, 336, 16, 160, 16}, {298, 384, 64, 80, 48},  {350, 432, 0, 48, 0},
};

void decorate(StageBuilder& b, const Landscape& land) {
  for (int x = 1400; x < kArena; x += 230 + (x / 7) % 170)
    b.decoration("stalactite", x, land.ceilingAt(x) - 6, 4);
  for (int x = 300; x < kLength - 100; x += 310 + (x / 11) % 190) {
    b.decoration("crystal_cluster", x, land.floorAt(x) - 20, 4, 0, 24);
  }
  // Plane 2 moves at half the scroll and plane 1 at three quarters: lay them out over that much ground.
  for (int x = 0; x < kLength / 2 + 700; x += 260 + (x / 13) % 120) {
    b.decoration("far_pillar", x, (x / 260) % 2 ? 224 : -40, -6, 2);
  }
  for (int x = 0; x < kLength * 3 / 4 + 700; x += 128) b.decoration("mid_rocks", x, 300, -4, 1);
}

void enemies(StageBuilder& b) {
  b.wave(300, 4, 160, 5, 400).parametro1 = 32;
  b.capsule(700, 240);
  {
    auto& formation = b.wave(1000, 3, 140, 6, 300);
    formation.group = 1;
    formation.capsule = 0;
  }
  b.onFloor('N', 5, 1500).firing = 10;
  b.onFloor('N', 6, 1750).firing = 4;
  b.onFloor('N', 6, 1900);
  b.capsule(1900, 240);  // while the scroll waits for the hatch
  b.onFloor('B', 1, 2300);
  b.wave(2500, 7, 200, 5, 350).group = 2;
  b.onFloor('B', 3, 2900).firing = 10;
  b.onCeiling('B', 3, 3050, 'C').firing = 10;
  for (int i = 0; i < 3; ++i) b.onFloor('N', 9, 3300 + i * 90).speed = 24;
  b.capsule(3500, 200, 0);
  b.wave(4100, 11, 240, 4, 700).firing = 5;
  b.onFloor('B', 12, 5200).firing = 10;
  b.onFloor('B', 5, 5500).firing = 10;
  b.wave(4850, 16, 200).speed = 24;  // a hatch that scatters debris
  b.capsule(5000, 220);
  b.wave(5600, 23, 200, 4, 500);
  b.onCeiling('B', 13, 5900, 'B');
  for (int i = 0; i < 3; ++i) b.onFloor('N', 12, 6300 + i * 70).parametro1 = 8 + i * 4;
  b.onFloor('N', 24, 6700);
  b.onCeiling('N', 24, 6800, 'C');
  b.capsule(6100, 200);
  b.capsule(7000, 180);
  b.capsule(7100, 300);
  b.wave(7150, 20, 200, 3, 600);
  b.capsule(8250, 220);
  b.onFloor('B', 17, 8400).speed = 16;
  b.wave(8600, 26, 240, 2, 800);
  b.wave(8800, 1, 120, 3, 600).firing = 5;
  b.onFloor('B', 6, 9100).parametro1 = 2;
  b.onFloor('B', 6, 9300).parametro1 = 3;
  b.capsule(9400, 240);
}

}  // namespace

StagePlan cavernasStage() {
  StageRecipe recipe;
  recipe.identifier = "CAVERNAS";
  recipe.name = "Crystal Caverns";
  recipe.description =
      "Fly from the cave mouth into the crystal caverns and bring down the walker in the deep hall.";
  recipe.level = 1;
  recipe.timeLimit = 420;
  recipe.length = kLength;
  recipe.previewAt = 2100;
  recipe.musics = {{"stage1.ogg", 80}, {"boss.ogg", 90}};
  recipe.layers = {{"cave_wall.png", -8, 0, 255, 0, -30, false}, {"spores.png", -20, -6, 200, 1, -20, true}};
  recipe.art = cavernArt;
  recipe.sections = kSections;
  recipe.landscapeSeed = 3;
  recipe.landscapeStep = 16;
  recipe.landscapeHold = 1;
  recipe.others = {
      {7, 0, 1700, 0},                                                // the stars show through the cave mouth
      {2, 1200, kLength, 1}, {2, 4000, 8200, 2}, {5, 5400, 6400, 2},  // a quick run through the wide cavern
      {4, 1850, 1950, 3},                                             // a pause while the hatch opens ahead
  };
  recipe.barriers = {{"crystal_block", 24, 4400, 2, 2},
                     {"crystal_block", 24, 4650, 1, 2},
                     {"energy_gate", 32, 7700, 1, 3},
                     {"energy_gate", 32, 7950, 1, 3}};
  recipe.enemies = enemies;
  recipe.boss = {5, kArena, 432};
  recipe.decorate = decorate;
  return buildStage(recipe);
}

}  // namespace vantrix::content
