#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sprite_kit.h"
#include "stage_plan.h"
#include "terrain.h"

namespace vantrix::content {

// The pictures of our stages. Names are the file names without ".png"; terrain tiles are 32 x 32
// and every texture repeats seamlessly from tile to tile.
struct StageArt {
  TerrainTiles terrain;
  std::vector<StagePicture> tiles;
  std::vector<StagePicture> backgrounds;
};

StageArt cavernArt();
StageArt stationArt();
StageArt ruinsArt();
StageArt hiveArt();
StageArt stormArt();
StageArt citadelArt();

// What every stage's art is drawn with: a fill texture and the crusts along its floor and ceiling
// edges (a colour for a pixel `depth` pixels inside the edge, the key colour past the crust).
using Texture = std::function<Colour(int x, int y)>;
using Crust = std::function<Colour(int x, int depth)>;

// A transparent (keyed) or opaque picture drawn pixel by pixel; nothing drawn is pure black.
StagePicture painted(std::string name, int w, int h, int frames, bool transparent,
                     const std::function<Colour(int x, int y, int frame)>& paint);
// A transparent 128 x 128 layer of sparse motes, a few `bright` and twice as many `dim`.
StagePicture specks(std::string name, int seed, Colour bright, Colour dim);

// A sprite-kit picture as a stage picture (keyed on black, with the dark rim).
template <typename Draw>
StagePicture sprite(std::string name, int w, int h, int frames, Draw draw) {
  return {drawStrip(std::move(name), w, h, frames, draw), true};
}

// The terrain tiles named after `prefix`, then the stage's own decorations and backgrounds.
StageArt makeArt(const std::string& prefix, const Texture& fill, const Crust& floorCrust,
                 const Crust& ceilingCrust, void (*decorations)(StageArt&), void (*backgrounds)(StageArt&));

// Hands the art's pictures to the plan (the terrain tile names stay in `art`).
void useArt(StagePlan& plan, StageArt& art);

}  // namespace vantrix::content
