#pragma once

#include <string>
#include <vector>

#include "stage_plan.h"

namespace vantrix::content {

inline constexpr int kTile = 32;
inline constexpr int kScreenBottom = 480;

// The eight pictures a landscape is built of: for the floor and the ceiling, a flat edge, an edge that
// rises to the right, one that falls to the right, and the solid fill behind them.
struct TerrainTiles {
  std::string floorFlat, floorUp, floorDown, floorFill;
  std::string ceilingFlat, ceilingUp, ceilingDown, ceilingFill;
};

// A landscape as heights at every 32-pixel column edge: `floor` is the ground's top (480 = none),
// `ceiling` the ceiling's underside (0 = none). Neighbouring edges 16 pixels apart make a slope, more
// make a step.
struct Landscape {
  std::vector<int> floor;
  std::vector<int> ceiling;

  int columns() const { return static_cast<int>(floor.size()) - 1; }
  // The ground's top and the ceiling's underside at a stage X (the higher edge of its column).
  int floorAt(int x) const;
  int ceilingAt(int x) const;
};

// Solid map objects (Tipo 0) for the landscape, with runs of equal tiles joined into one object.
void addLandscape(std::vector<MapObject>& objects, const Landscape& landscape, const TerrainTiles& tiles,
                  int z);

}  // namespace vantrix::content
