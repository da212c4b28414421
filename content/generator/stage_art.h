#pragma once

#include <vector>

#include "stage_plan.h"
#include "terrain.h"

namespace vantrix::content {

// The pictures of our two stages. Names are the file names without ".png"; terrain tiles are 32 x 32
// and every texture repeats seamlessly from tile to tile.
struct StageArt {
  TerrainTiles terrain;
  std::vector<StagePicture> tiles;
  std::vector<StagePicture> backgrounds;
};

StageArt cavernArt();
StageArt stationArt();

// Hands the art's pictures to the plan (the terrain tile names stay in `art`).
void useArt(StagePlan& plan, StageArt& art);

}  // namespace vantrix::content
