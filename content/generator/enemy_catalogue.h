#pragma once

#include <array>
#include <string>
#include <vector>

#include "picture.h"

namespace vantrix::content {

// The pictures of Enemigos/enemigos.dxg, drawn by family.
std::vector<GeneratedPicture> drawFlyingEnemies(TypeFaces& faces);
std::vector<GeneratedPicture> drawInstallations(TypeFaces& faces);
std::vector<GeneratedPicture> drawBosses(TypeFaces& faces);
std::vector<GeneratedPicture> drawLasers(TypeFaces& faces);

// Every picture of enemigos.dxg, in list order.
std::vector<GeneratedPicture> drawAllEnemyPictures(TypeFaces& faces);

// Where a boss's cores sit and where its laser mouths open, inside the boss picture. The boss drawing
// puts a socket under every core and a muzzle at every mouth; the settings file writes the same places.
struct CorePlace {
  int x = 0;
  int y = 0;
};

struct LaserMouth {
  int x = 0;
  int y = 0;
  int tipo = 1;  // laser kind 1, 2 or 3
};

struct BossLayout {
  int width = 0;
  int height = 0;
  std::vector<CorePlace> cores;    // core 1 first; empty for bosses beaten another way
  std::vector<LaserMouth> mouths;  // mouth 1 first, at most ten
};

// Sizes of the core pictures: the main core (8 frames: four of the shell opening, four of damage) and
// the sub-cores (4 frames of damage, the last one shot down).
inline constexpr int kMainCoreSize = 28;
inline constexpr int kMainCoreFrames = 8;
inline constexpr int kSubCoreSize = 18;
inline constexpr int kSubCoreFrames = 4;

// Picture sizes (one pattern) of flying enemy 1..32 and installation 1..19, to stand them on the ground.
struct PatternSize {
  int width = 0;
  int height = 0;
};
PatternSize flyingEnemySize(int type);
PatternSize installationSize(int type);

// The layout of boss 1..12.
const BossLayout& bossLayout(int type);

}  // namespace vantrix::content
