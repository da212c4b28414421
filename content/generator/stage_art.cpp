/*
 * Builds the stage picture sets for the cavern and the station, plus the helpers every stage
 * shares. makeArt first adds seven terrain tiles named after a prefix: one opaque fill, and six
 * edge tiles cut along a straight line, with crust near the line and the fill texture beyond it.
 * It then calls the stage's decoration and background functions, which push sprite-kit sprites and
 * pixel-painted pictures. painted lays the frames side by side and asks a per-pixel function for
 * each colour. useArt then moves the pictures into a StagePlan and leaves only the terrain names
 * behind.
 */
#include "stage_art.h"

#include <cmath>
#include <functional>

#include "noise.h"
#include "sprite_kit.h"

namespace vantrix::content {
namespace {

namespace p = palette;
constexpr double kPi = 3.14159265358979323846;

// An edge tile: the texture below (floor) or above (ceiling) the line from (0, left) to (31, right),
// with a crust `crust(depth)` along the line and the key colour on the open side.
StagePicture edgeTile(std::string name, double left, double right, bool floor, const Texture& fill,
                      const Crust& crust) {
  return painted(std::move(name), kTile, kTile, 1, true, [&](int x, int y, int) {
    // Height of the edge at column x, interpolated from `left` at x = 0 to `right` at the last
    // column; for _floor_up (left 16, right 0 in a 32-px tile) column 0 sits at 16 and column 31
    // at 0, so the surface climbs to the right.
    const double line = left + (right - left) * x / (kTile - 1.0);
    // Depth counts pixels into the solid side, below the line for a floor and above it for a
    // ceiling; the open side comes out negative and stays on the key colour.
    const double depth = floor ? y - line : line - y;
    if (depth < 0) return p::kTransparent;
    // Depth is truncated to whole pixels, so crust depth 0 is the row the line passes through;
    // once the crust answers transparent, the fill texture takes over.
    const Colour c = crust(x, static_cast<int>(depth));
    return c == p::kTransparent ? fill(x, y) : c;
  });
}

void addEdges(StageArt& art, const std::string& prefix, const Texture& fill, const Crust& floorCrust,
              const Crust& ceilingCrust) {
  const double half = kTile / 2.0;
  // The fill file name fills two of the eight slots, but only one fill picture is produced below;
  // the order of these names differs from the order the tiles are pushed.
  art.terrain = {prefix + "_floor.png",        prefix + "_floor_up.png", prefix + "_floor_down.png",
                 prefix + "_fill.png",         prefix + "_ceiling.png",  prefix + "_ceiling_up.png",
                 prefix + "_ceiling_down.png", prefix + "_fill.png"};
  art.tiles.push_back(
      painted(prefix + "_fill", kTile, kTile, 1, false, [&](int x, int y, int) { return fill(x, y); }));
  art.tiles.push_back(edgeTile(prefix + "_floor", 0, 0, true, fill, floorCrust));
  art.tiles.push_back(edgeTile(prefix + "_floor_up", half, 0, true, fill, floorCrust));
  art.tiles.push_back(edgeTile(prefix + "_floor_down", 0, half, true, fill, floorCrust));
  // Ceiling lines sit at kTile - 1 and half - 1, so a flat ceiling's depth-0 rim falls on the
  // tile's last row and every pixel above it counts as solid.
  art.tiles.push_back(edgeTile(prefix + "_ceiling", kTile - 1, kTile - 1, false, fill, ceilingCrust));
  art.tiles.push_back(edgeTile(prefix + "_ceiling_up", kTile - 1, half - 1, false, fill, ceilingCrust));
  art.tiles.push_back(edgeTile(prefix + "_ceiling_down", half - 1, kTile - 1, false, fill, ceilingCrust));
}

// ---- The cavern: cold blue rock, teal crystal crust, amber veins. ----

// Lit from above: lighter towards the top of every boulder, so the rock reads against the dark hall.
Colour caveRock(int x, int y) {
  const double n = smooth(x, y, kTile, 4, 11) * 0.75 + noise(x, y, 12) * 0.25;
  // The same field sampled two pixels above minus two below: positive on the upper face of a
  // boulder. With 0.6 above and 0.4 below, lit is 0.2, past 0.12, so the pixel takes the lit slate
  // shade.
  const double lit = smooth(x, y - 2, kTile, 4, 11) - smooth(x, y + 2, kTile, 4, 11);
  if (lit > 0.12) return mix(p::kNavyLight, p::kSlate, 0.7);
  if (lit < -0.14) return p::kNavy;
  return n < 0.45 ? mix(p::kNavy, p::kNavyLight, 0.5) : p::kNavyLight;
}

Colour caveCrust(int x, int depth) {
  // Five rows of crust: a dark rim on the line, a speckled cyan/teal row, two mottled rows and one
  // deep row; from depth 5 on, edgeTile shows caveRock.
  if (depth == 0) return p::kVoid;
  if (depth == 1) return noise(x, 0, 21) > 0.6 ? p::kCyan : p::kTeal;
  if (depth <= 3) return noise(x, depth, 22) > 0.3 ? p::kTeal : p::kTealDeep;
  if (depth == 4) return p::kTealDeep;
  return p::kTransparent;
}

Colour caveCeilingCrust(int x, int depth) {
  if (depth == 0) return p::kVoid;
  if (depth <= 2) return noise(x, depth, 23) > 0.5 ? p::kSlate : p::kNavyLight;
  return p::kTransparent;
}

void caveDecorations(StageArt& art) {
  art.tiles.push_back(sprite("crystal_block", 24, 24, 1, [](Sketch& s, int) {
    s.polygon({{2, 22}, {5, 4}, {12, 1}, {20, 4}, {22, 22}}, ramps::kAmber);
    s.line({8, 6}, {8, 20}, 1, p::kAmberLight);
    s.line({15, 4}, {16, 20}, 1, p::kAmberDeep);
  }));
  art.tiles.push_back(sprite("energy_gate", 16, 32, 2, [](Sketch& s, int f) {
    s.box(2, 1, 12, 30, ramps::kTeal);
    // Stripes every 4 px, shifted 2 px in frame 1 (half a period), so the two frames trade stripe
    // positions.
    for (int y = 3 + f * 2; y < 30; y += 4) s.line({4, double(y)}, {12, double(y)}, 1, p::kWhite);
  }));
  art.tiles.push_back(sprite("stalactite", 24, 48, 1, [](Sketch& s, int) {
    s.polygon({{1, 0}, {23, 0}, {14, 46}, {10, 46}}, ramps::kHull);
    s.polygon({{6, 0}, {12, 0}, {11, 30}}, ramps::kSteel);
  }));
  art.tiles.push_back(sprite("crystal_cluster", 32, 24, 2, [](Sketch& s, int f) {
    s.polygon({{4, 23}, {8, 6}, {12, 23}}, ramps::kTeal);
    s.polygon({{11, 23}, {16, 1}, {21, 23}}, ramps::kIce);
    s.polygon({{20, 23}, {25, 9}, {29, 23}}, ramps::kTeal);
    s.light(16, 8, 1 + f, p::kCyan);
  }));
  art.tiles.push_back(painted("far_pillar", 64, 256, 1, true, [](int x, int y, int) {
    // Half-width at row y; the sine makes exactly one turn over the 256 rows, so the top and
    // bottom rows line up.
    const double half = 18 + 10 * std::sin(y * 2 * kPi / 256) + smooth(0, y, 256, 8, 31) * 8;
    if (std::abs(x - 32) > half) return p::kTransparent;
    return smooth(x, y, 64, 8, 32) > 0.55 ? p::kNavy : p::kNavyDeep;
  }));
  art.tiles.push_back(painted("mid_rocks", 128, 160, 1, true, [](int x, int y, int) {
    const double top = 20 + 18 * smooth(x, 0, 128, 6, 41);
    if (y < top) return p::kTransparent;
    return y - top < 2 ? p::kNavyLight : (smooth(x, y, 128, 10, 42) > 0.5 ? p::kNavy : p::kNavyDeep);
  }));
}

void caveBackgrounds(StageArt& art) {
  art.backgrounds.push_back(painted("cave_wall", 256, 256, 1, false, [](int x, int y, int) {
    const double n = smooth(x, y, 256, 8, 51) * 0.6 + smooth(x, y, 256, 32, 52) * 0.4;
    if (n > 0.78) return mix(p::kVoid, p::kNavy, 0.55);
    return n > 0.55 ? mix(p::kVoid, p::kNavyDeep, 0.7) : p::kVoid;
  }));
  art.backgrounds.push_back(specks("spores", 61, p::kCyan, p::kTealDeep));
}

// ---- The station: steel plating, amber hazard edges, lights. ----

Colour hullPlate(int x, int y) {
  const int px = x % 16;
  const int py = y % 16;
  // Row or column 0 of each 16-px plate is the dark seam and the next is a light bevel. (3,3),
  // (3,13), (13,3) and (13,13) are rivets: x = 35, y = 19 gives px = 3, py = 3.
  if (px == 0 || py == 0) return p::kNavyDeep;
  if (px == 1 || py == 1) return p::kSlate;
  if ((px == 3 || px == 13) && (py == 3 || py == 13)) return p::kIce;
  return noise(x / 16, y / 16, 71) > 0.5 ? p::kNavyLight : mix(p::kNavyLight, p::kNavy, 0.5);
}

Colour hazardEdge(int x, int depth) {
  if (depth == 0) return p::kVoid;
  if (depth == 1) return p::kIce;
  // Rows 2 to 5 carry diagonal stripes 4 px wide that move one pixel per row: x = 0 at depth 2 is
  // navy, and x = 2 at depth 2 gives 4 / 4 = 1, amber.
  if (depth <= 5) return ((x + depth) / 4) % 2 ? p::kAmber : p::kNavyDeep;
  if (depth == 6) return p::kSlate;
  return p::kTransparent;
}

void stationDecorations(StageArt& art) {
  art.tiles.push_back(sprite("crate", 32, 32, 1, [](Sketch& s, int) {
    s.box(1, 1, 30, 30, ramps::kAmber);
    s.box(5, 5, 22, 22, ramps::kHull);
    s.line({5, 5}, {26, 26}, 2, p::kAmberDeep);
  }));
  art.tiles.push_back(sprite("forcefield", 16, 32, 2, [](Sketch& s, int f) {
    s.box(3, 1, 10, 30, ramps::kIce);
    for (int y = 2 + f * 3; y < 30; y += 6) s.line({3, double(y)}, {12, double(y) + 2}, 1, p::kWhite);
  }));
  art.tiles.push_back(sprite("girder", 32, 32, 1, [](Sketch& s, int) {
    s.box(2, 0, 4, 32, ramps::kHull);
    s.box(26, 0, 4, 32, ramps::kHull);
    s.line({4, 2}, {28, 30}, 2, p::kNavyLight);
    s.line({28, 2}, {4, 30}, 2, p::kNavyLight);
  }));
  art.tiles.push_back(sprite("beacon", 16, 16, 4, [](Sketch& s, int f) {
    s.box(4, 8, 8, 7, ramps::kHull);
    // Only frame 0 has the large amber light, so the beacon flashes once per four frames.
    s.light(8, 6, f == 0 ? 4 : 2, f == 0 ? p::kAmber : p::kAmberDeep);
  }));
  art.tiles.push_back(sprite("pipe", 32, 16, 1, [](Sketch& s, int) {
    s.box(0, 3, 32, 10, ramps::kSteel);
    s.box(12, 1, 6, 14, ramps::kHull);
  }));
  art.tiles.push_back(painted("far_tower", 96, 320, 1, true, [](int x, int y, int) {
    const int half = y < 40 ? 10 : (y < 120 ? 30 : 44);
    if (std::abs(x - 48) > half) return p::kTransparent;
    if (y % 24 == 8 && (x / 6) % 3 == 0) return noise(x / 6, y, 81) > 0.4 ? p::kAmberDeep : p::kNavyLight;
    return p::kNavyDeep;
  }));
}

void stationBackgrounds(StageArt& art) {
  art.backgrounds.push_back(painted("nebula", 256, 256, 1, false, [](int x, int y, int) {
    const double n = smooth(x, y, 256, 4, 91) * 0.7 + smooth(x, y, 256, 16, 92) * 0.3;
    if (n > 0.72) return mix(p::kNavy, p::kTealDeep, (n - 0.72) * 2);
    return n > 0.5 ? p::kNavyDeep : p::kVoid;
  }));
  art.backgrounds.push_back(painted("grid", 128, 128, 1, true, [](int x, int y, int) {
    // Lines on multiples of 64, drawn dotted: a pixel shows only where (x + y) % 4 == 0, so (0, 4)
    // is drawn and (0, 5) is not.
    if (x % 64 == 0 || y % 64 == 0) return (x + y) % 4 == 0 ? p::kTealDeep : p::kTransparent;
    return p::kTransparent;
  }));
}

}  // namespace

StagePicture painted(std::string name, int w, int h, int frames, bool transparent,
                     const std::function<Colour(int x, int y, int frame)>& paint) {
  StagePicture item{{std::move(name), makeSurface(w * frames, h), w, h, transparent}, transparent};
  Canvas canvas(*item.picture.pixels);
  for (int frame = 0; frame < frames; ++frame) {
    for (int y = 0; y < h; ++y) {
      // paint sees pattern-local coordinates; the frame offset shifts them into place, so frame 2
      // of a 16-px picture writes columns 32 to 47.
      for (int x = 0; x < w; ++x) canvas.set(frame * w + x, y, paint(x, y, frame));
    }
  }
  return item;
}

StagePicture specks(std::string name, int seed, Colour bright, Colour dim) {
  return painted(std::move(name), 128, 128, 1, true, [&](int x, int y, int) {
    const double n = noise(x, y, seed);
    if (n > 0.9985) return bright;
    if (n > 0.997) return dim;
    return p::kTransparent;
  });
}

StageArt makeArt(const std::string& prefix, const Texture& fill, const Crust& floorCrust,
                 const Crust& ceilingCrust, void (*decorations)(StageArt&), void (*backgrounds)(StageArt&)) {
  StageArt art;
  // Edges go first, so tiles always starts with the fill and six edge tiles; both function
  // pointers are called unchecked and must not be null.
  addEdges(art, prefix, fill, floorCrust, ceilingCrust);
  decorations(art);
  backgrounds(art);
  return art;
}

void useArt(StagePlan& plan, StageArt& art) {
  // Both vectors are moved out, so read art's tiles and backgrounds before this call; only terrain
  // stays usable in art.
  plan.tiles = std::move(art.tiles);
  plan.backgrounds = std::move(art.backgrounds);
}

StageArt cavernArt() {
  return makeArt("rock", caveRock, caveCrust, caveCeilingCrust, caveDecorations, caveBackgrounds);
}

StageArt stationArt() {
  return makeArt("hull", hullPlate, hazardEdge, hazardEdge, stationDecorations, stationBackgrounds);
}

}  // namespace vantrix::content
