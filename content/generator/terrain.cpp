/*
 * Turns a landscape's floor and ceiling edge heights into map objects. Each tile-wide column
 * becomes one edge tile, either flat or sloped by half a tile, plus a column of fill out to the
 * screen bottom or above the top. place merges neighbouring pieces with the same picture and rows
 * into one wider object, so a run of flat floor becomes a single object.
 */
#include "terrain.h"

#include <algorithm>

namespace vantrix::content {
namespace {

// One tile of an edge and the column of fill behind it.
struct Column {
  std::string edge;
  int edgeY = 0;
  int fillY = 0;  // floor: top of the fill; ceiling: top of the fill column (at or above 0)
  int fillRows = 0;
};

Column floorColumn(int left, int right, const TerrainTiles& tiles) {
  Column c;
  // Heights grow downwards. When the right end sits half a tile above the left, the rising tile
  // goes at the right end's height. Any other difference gets a flat tile at the higher end.
  if (right == left - kTile / 2) {
    c = {tiles.floorUp, right};
  } else if (right == left + kTile / 2) {
    c = {tiles.floorDown, left};
  } else {
    c = {tiles.floorFlat, std::min(left, right)};
  }
  c.fillY = c.edgeY + kTile;
  // The division rounds up, so the fill reaches the screen bottom even when it is not a whole
  // number of tiles away.
  c.fillRows = std::max(0, (kScreenBottom - c.fillY + kTile - 1) / kTile);
  return c;
}

Column ceilingColumn(int left, int right, const TerrainTiles& tiles) {
  Column c;
  if (right == left - kTile / 2) {
    c = {tiles.ceilingUp, left - kTile};
  } else if (right == left + kTile / 2) {
    c = {tiles.ceilingDown, right - kTile};
  } else {
    c = {tiles.ceilingFlat, std::max(left, right) - kTile};
  }
  c.fillRows = std::max(0, (c.edgeY + kTile - 1) / kTile);
  c.fillY = c.edgeY - c.fillRows * kTile;
  return c;
}

// Appends an object, or widens the previous one when it is the same picture on the same row.
void place(std::vector<MapObject>& objects, std::size_t firstOfRun, MapObject object) {
  // Searching back to the start of this side lets a fill merge even when an edge tile sits between
  // it and its match.
  for (std::size_t i = objects.size(); i > firstOfRun; --i) {
    MapObject& last = objects[i - 1];
    if (last.picture == object.picture && last.y == object.y && last.rows == object.rows &&
        last.x + last.columns * kTile == object.x) {
      ++last.columns;
      return;
    }
  }
  objects.push_back(std::move(object));
}

template <typename MakeColumn>
void addSide(std::vector<MapObject>& objects, const std::vector<int>& edges, int none,
             const std::string& fill, int z, MakeColumn makeColumn) {
  const std::size_t first = objects.size();
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    // A column whose ends both sit at the empty value gets no objects: the screen bottom for
    // floors, 0 for ceilings.
    if (edges[i] == none && edges[i + 1] == none) continue;
    const int x = static_cast<int>(i) * kTile;
    const Column c = makeColumn(edges[i], edges[i + 1]);
    place(objects, first, {x, c.edgeY, 1, 1, z, c.edge, 0});
    if (c.fillRows > 0) place(objects, first, {x, c.fillY, 1, c.fillRows, z, fill, 0});
  }
}

}  // namespace

int Landscape::floorAt(int x) const {
  const int i = std::clamp(x / kTile, 0, columns() - 1);
  // Takes the higher of the column's two floor ends. An x outside the landscape is clamped to the
  // first or last column.
  return std::min(floor[i], floor[i + 1]);
}

int Landscape::ceilingAt(int x) const {
  const int i = std::clamp(x / kTile, 0, columns() - 1);
  return std::max(ceiling[i], ceiling[i + 1]);
}

void addLandscape(std::vector<MapObject>& objects, const Landscape& landscape, const TerrainTiles& tiles,
                  int z) {
  addSide(objects, landscape.floor, kScreenBottom, tiles.floorFill, z,
          [&](int left, int right) { return floorColumn(left, right, tiles); });
  addSide(objects, landscape.ceiling, 0, tiles.ceilingFill, z,
          [&](int left, int right) { return ceilingColumn(left, right, tiles); });
}

}  // namespace vantrix::content
