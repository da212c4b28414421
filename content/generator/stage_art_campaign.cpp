// The pictures of the campaign's later stages: the sunken ruins, the hive, the storm front and the
// iron citadel. Each keeps to the one palette and sets itself apart by which of its colours lead.
#include <cmath>

#include "noise.h"
#include "stage_art.h"

namespace vantrix::content {
namespace {

namespace p = palette;
constexpr double kPi = 3.14159265358979323846;

// ---- The ruins: sandstone blocks in amber shadow, moss, torches. ----

Colour sandstone(int x, int y) {
  // Running bond: 16-px courses of 32-px blocks, odd courses shifted by 16. x = 20, y = 18 lies in
  // course 1 with bx = 4, on its row 2, so it gets the lit top edge.
  const int row = y / 16;
  const int bx = (x + (row % 2) * 16) % 32;
  if (y % 16 < 2 || bx < 2) return p::kNavyDeep;  // mortar
  if (y % 16 == 2 || bx == 2) return mix(p::kAmberDeep, p::kAmberLight, 0.25);
  const double n = smooth(x, y, kTile, 4, 101) * 0.7 + noise(x, y, 102) * 0.3;
  return n > 0.55 ? mix(p::kAmberDeep, p::kNavy, 0.35) : mix(p::kAmberDeep, p::kNavy, 0.55);
}

Colour ruinsCrust(int x, int depth) {
  if (depth == 0) return p::kVoid;
  // Two mossy rows and one bright sandstone row, then the fill from depth 4.
  if (depth <= 2) return noise(x, depth, 103) > 0.55 ? p::kTeal : p::kTealDeep;  // moss on the stones
  if (depth == 3) return p::kAmberLight;
  return p::kTransparent;
}

Colour ruinsCeilingCrust(int x, int depth) {
  if (depth == 0) return p::kVoid;
  if (depth == 1) return p::kAmberDeep;
  // The noise ignores depth, so a column has roots at every depth from 2 to 4 or at none, which
  // draws vertical strands.
  if (depth <= 4 && noise(x, 0, 104) > 0.7) return p::kTealDeep;  // roots hanging from the vault
  return p::kTransparent;
}

void ruinsDecorations(StageArt& art) {
  art.tiles.push_back(sprite("carved_block", 32, 32, 1, [](Sketch& s, int) {
    s.box(1, 1, 30, 30, ramps::kAmber);
    s.box(8, 8, 16, 16, ramps::kHull);
    s.light(16, 16, 2, p::kAmberLight);
  }));
  art.tiles.push_back(sprite("glyph_seal", 16, 32, 2, [](Sketch& s, int f) {
    s.box(2, 1, 12, 30, ramps::kDark);
    // Strokes every 6 px, 3 px lower in frame 1, so the two frames alternate.
    for (int y = 4 + f * 3; y < 28; y += 6) s.line({5, double(y)}, {11, double(y) + 3}, 1, p::kAmber);
  }));
  // In the shadow behind the scenery: dark stone, only its flutes catch the torchlight.
  art.tiles.push_back(sprite("broken_column", 32, 96, 1, [](Sketch& s, int) {
    s.box(6, 12, 20, 82, ramps::kDark);
    s.polygon({{4, 14}, {8, 4}, {16, 10}, {22, 2}, {28, 14}}, ramps::kDark);
    for (int x = 10; x < 24; x += 5) s.line({double(x), 16}, {double(x), 90}, 1, mix(p::kNavy, p::kAmberDeep, 0.4));
    s.box(2, 88, 28, 8, ramps::kHull);
  }));
  art.tiles.push_back(sprite("torch", 16, 32, 4, [](Sketch& s, int f) {
    s.box(6, 14, 4, 17, ramps::kHull);
    // Odd frames lower the flame tip by 1.5 px and grow the light from radius 2 to 3; frames 0 and
    // 2 match, as do frames 1 and 3.
    const double flicker = (f % 2) * 1.5;
    s.polygon({{3, 14}, {8, 2 + flicker}, {13, 14}}, ramps::kAmber);
    s.light(8, 10, 2 + f % 2, p::kAmberLight);
  }));
  art.tiles.push_back(sprite("vine", 16, 64, 1, [](Sketch& s, int) {
    for (int y = 0; y < 62; y += 4) {
      // Sixteen leaves, y from 0 to 60 in steps of 4, swaying up to 4 px either side of x = 8.
      const double x = 8 + 4 * std::sin(y * 0.2);
      s.ellipse(x, y + 2, 3, 2, ramps::kTeal);
    }
  }));
  // A gateway of the far temple: two piers and a round arch over the dark beyond.
  art.tiles.push_back(painted("far_arch", 160, 240, 1, true, [](int x, int y, int) {
    const double dx = (x - 80) / 48.0;
    // The opening is the disc of radius 48 about (80, 100) plus the straight shaft below its
    // centre, an arch 96 px wide; the piers are what remains between |x - 80| = 48 and 76.
    const bool opening = dx * dx + std::pow((y - 100) / 48.0, 2) < 1 || (y > 100 && std::abs(dx) < 1);
    if (opening || std::abs(x - 80) > 76 || y < 20) return p::kTransparent;
    // Mortar every 24 rows, and on row 21 just under the cleared top.
    if (y % 24 == 0 || y == 21) return p::kNavyDeep;
    return mix(p::kNavy, p::kAmberDeep, 0.25);
  }));
}

void ruinsBackgrounds(StageArt& art) {
  // Courses of large blocks, each a shade of its own, the upper edge of every block catching the light.
  art.backgrounds.push_back(painted("temple_wall", 256, 256, 1, false, [](int x, int y, int) {
    const int row = y / 32;
    // Blocks 64 px wide in 32-px courses, odd courses shifted by half a block; mortar and noise
    // are both taken in the shifted coordinates, so they stay aligned with each block.
    const int shifted = (x + (row % 2) * 32) % 256;
    if (y % 32 < 2 || shifted % 64 < 2) return p::kVoid;
    if (y % 32 == 2) return mix(p::kNavyDeep, p::kAmberDeep, 0.3);
    // One noise value per block and course, so each block has a single shade between 55% and 100%
    // of the way from void.
    const double shade = noise(shifted / 64, row, 121);
    return mix(p::kVoid, mix(p::kNavyDeep, p::kAmberDeep, 0.15), 0.55 + shade * 0.45);
  }));
  art.backgrounds.push_back(specks("dust", 131, p::kAmberLight, p::kAmberDeep));
}

// ---- The hive: wet teal comb, membranes, glowing eggs. ----

// A honeycomb of 16-pixel cells that tiles in 32 x 32.
Colour comb(int x, int y) {
  const int cy = (y + 8) / 16;
  const int ox = (cy % 2) * 8;
  // cy is the cell row, counted from 8 px above, and odd rows shift 8 px; dx and dy are the
  // offsets from the cell centre, from -8 to 7.
  const double dx = ((x + ox) % 16) - 8;
  const double dy = ((y + 8) % 16) - 8;
  // A hexagon distance: |dy| alone gives the flat top and bottom, the weighted sum the slanted
  // sides. At x = 8, y = 0 it is 0, the centre; at x = 0, y = 0 it is 7.2, the wall.
  const double r = std::max(std::abs(dx) * 0.9 + std::abs(dy) * 0.45, std::abs(dy));
  if (r > 7) return p::kVoid;
  if (r > 6) return p::kTeal;
  // The shade depends only on column and row parity, giving four cell shades that repeat every 32
  // px.
  return noise((x + ox) / 16 % 2, cy % 2, 141) > 0.5 ? p::kTealDeep : mix(p::kTealDeep, p::kNavy, 0.6);
}

Colour hiveCrust(int x, int depth) {
  if (depth == 0) return p::kVoid;
  if (depth == 1) return p::kCyan;
  if (depth <= 3) return p::kTeal;
  if (depth == 4 && noise(x, 0, 142) > 0.5) return p::kTealDeep;
  return p::kTransparent;
}

Colour hiveCeilingCrust(int x, int depth) {
  if (depth == 0) return p::kVoid;
  if (depth <= 2) return p::kTeal;
  // Noise on x / 3 makes every drip three pixels wide, spanning depths 3 to 5.
  if (depth <= 5 && noise(x / 3, 0, 143) > 0.75) return p::kCyan;  // drips
  return p::kTransparent;
}

void hiveDecorations(StageArt& art) {
  art.tiles.push_back(sprite("wax_plug", 24, 24, 1, [](Sketch& s, int) {
    s.ellipse(12, 12, 11, 11, ramps::kAmber);
    s.ellipse(10, 10, 4, 3, ramps::kIce);
  }));
  art.tiles.push_back(sprite("membrane", 16, 32, 2, [](Sketch& s, int f) {
    s.ellipse(8, 16, 6, 15, ramps::kTeal);
    for (int y = 4 + f * 2; y < 28; y += 5) s.line({5, double(y)}, {11, double(y)}, 1, p::kCyan);
  }));
  art.tiles.push_back(sprite("egg_sac", 32, 24, 4, [](Sketch& s, int f) {
    // Three eggs at x = 8, 16 and 24, the middle one raised 4 px.
    for (int i = 0; i < 3; ++i) s.ellipse(8 + i * 8, 16 - (i % 2) * 4, 6, 6, ramps::kTeal);
    // Radius 3 in frames 1 and 2, 1 in frames 0 and 3: the glow swells and fades.
    s.light(16, 12, 1 + (f == 1 || f == 2 ? 2 : 0), p::kAmber);
  }));
  art.tiles.push_back(sprite("tendril", 16, 64, 1, [](Sketch& s, int) {
    for (int y = 0; y < 60; y += 3) {
      const double x = 8 + 3 * std::sin(y * 0.15);
      // The segments taper: radius 3.5 at y = 0, 1.6 at y = 57.
      s.ellipse(x, y + 2, 3.5 - y / 30.0, 2, ramps::kTeal);
    }
  }));
  art.tiles.push_back(painted("far_membrane", 128, 256, 1, true, [](int x, int y, int) {
    const double edge = 40 + 20 * std::sin(y * 2 * kPi / 256) + smooth(0, y, 256, 8, 151) * 16;
    if (std::abs(x - 64) > edge) return p::kTransparent;
    return smooth(x, y, 128, 8, 152) > 0.6 ? mix(p::kTealDeep, p::kNavyDeep, 0.5) : p::kNavyDeep;
  }));
}

void hiveBackgrounds(StageArt& art) {
  art.backgrounds.push_back(painted("hive_depths", 256, 256, 1, false, [](int x, int y, int) {
    const double n = smooth(x, y, 256, 8, 161) * 0.6 + smooth(x, y, 256, 32, 162) * 0.4;
    // Only values within 0.02 of 0.5 turn into vein, which traces thin contour lines through the
    // field.
    if (std::abs(n - 0.5) < 0.02) return mix(p::kVoid, p::kTealDeep, 0.7);  // veins
    return n > 0.6 ? mix(p::kVoid, p::kTealDeep, 0.25) : p::kVoid;
  }));
  art.backgrounds.push_back(specks("spawn", 171, p::kAmber, p::kTeal));
}

// ---- The storm: sea cliffs under a low sky, rain and lightning. ----

Colour cliffRock(int x, int y) {
  const double n = smooth(x, y, kTile, 4, 181) * 0.7 + noise(x, y, 182) * 0.3;
  // x plus half of y makes diagonal bands that shift one pixel left every two rows; only the
  // crests above 0.93 show.
  const double streak = std::sin((x + y * 0.5) * 0.6);
  if (streak > 0.93) return mix(p::kSlate, p::kIce, 0.3);  // wet streaks
  return n > 0.5 ? p::kSlate : mix(p::kSlate, p::kNavy, 0.6);
}

Colour foamCrust(int x, int depth) {
  if (depth == 0) return p::kVoid;
  if (depth == 1) return p::kWhite;
  if (depth <= 3) return noise(x, depth, 183) > 0.4 ? p::kIce : p::kCyan;
  return p::kTransparent;
}

Colour overhangCrust(int x, int depth) {
  if (depth == 0) return p::kVoid;
  if (depth <= 2) return noise(x, depth, 184) > 0.5 ? p::kNavyLight : p::kNavy;
  return p::kTransparent;
}

void stormDecorations(StageArt& art) {
  art.tiles.push_back(sprite("ice_shard", 24, 24, 1, [](Sketch& s, int) {
    s.polygon({{2, 20}, {10, 2}, {22, 8}, {18, 22}}, ramps::kIce);
    s.line({9, 6}, {14, 18}, 1, p::kWhite);
  }));
  art.tiles.push_back(sprite("static_wall", 16, 32, 2, [](Sketch& s, int f) {
    s.box(5, 1, 6, 30, ramps::kSteel);
    for (int y = 2 + f * 4; y < 30; y += 8) {
      // Each 8-px step draws a stroke down to the right and one back to the left, a zigzag; frame
      // 1 moves it down by 4 px, half a step.
      s.line({2, double(y)}, {14, double(y) + 4}, 1, p::kCyan);
      s.line({14, double(y) + 4}, {2, double(y) + 7}, 1, p::kCyan);
    }
  }));
  art.tiles.push_back(sprite("mast", 32, 96, 1, [](Sketch& s, int) {
    s.box(14, 4, 4, 92, ramps::kHull);
    s.line({4, 20}, {28, 14}, 2, p::kSlate);
    s.line({16, 6}, {28, 60}, 1, p::kNavyLight);
    s.light(16, 4, 2, p::kAmber);
  }));
  art.tiles.push_back(sprite("buoy", 16, 24, 2, [](Sketch& s, int f) {
    s.polygon({{2, 22}, {8, 8}, {14, 22}}, ramps::kSteel);
    s.light(8, 6, f ? 3 : 1.5, f ? p::kAmber : p::kAmberDeep);
  }));
  // A cloud bank far off: a flat-bottomed heap with a ragged edge, lit on top.
  art.tiles.push_back(painted("far_cloud", 256, 128, 1, true, [](int x, int y, int) {
    const double dx = (x - 128) / 124.0;
    // The vertical radius is 76 above the centre row 84 and 30 below it, which flattens the
    // bottom; an edge threshold between 0.7 and 1 roughens the outline.
    const double dy = (y - 84) / (y < 84 ? 76.0 : 30.0);
    const double edge = 0.7 + 0.3 * smooth(x, y, 256, 8, 191);
    if (dx * dx + dy * dy > edge) return p::kTransparent;
    return y < 40 + 20 * smooth(x, 0, 256, 4, 192) ? mix(p::kNavyLight, p::kSlate, 0.3) : p::kNavyLight;
  }));
}

void stormBackgrounds(StageArt& art) {
  // Low cloud in long banks, lighter towards the top of the sky, darker over the sea.
  art.backgrounds.push_back(painted("storm_sky", 256, 480, 1, false, [](int x, int y, int) {
    const double bank = smooth(x, y * 4.0 / 15, 256, 4, 201);  // stretched: wide, flat banks
    // Brightness falls from 1 at the top to 0 at the bottom, nudged by (bank - 0.5) * 0.5; at y =
    // 240 with bank 0.5 it is 0.5, which gives kNavy.
    const double light = 1 - y / 480.0 + (bank - 0.5) * 0.5;
    if (light > 0.8) return mix(p::kNavyLight, p::kSlate, 0.3);
    if (light > 0.55) return p::kNavyLight;
    if (light > 0.3) return p::kNavy;
    return p::kNavyDeep;
  }));
  art.backgrounds.push_back(painted("rain", 128, 128, 1, true, [](int x, int y, int) {
    // lane moves one column every three rows, so the streaks slant. The first noise picks which
    // lanes carry rain, and the second breaks each lane into 12-row dashes.
    const int lane = (x + y / 3) % 128;
    if (noise(lane, 0, 211) > 0.9 && noise(lane, y / 12, 212) > 0.5) return mix(p::kSlate, p::kIce, 0.4);
    return p::kTransparent;
  }));
}

// ---- The citadel: black iron, rivets, furnace light through slits. ----

Colour ironPlate(int x, int y) {
  const int px = x % 32;
  const int py = y % 32;
  if (px == 0 || py == 0) return p::kVoid;
  // A 32-px plate fills a whole tile: dark edges on row and column 0, four rivets, and a slit
  // whose middle row 15 is bright.
  if ((px == 4 || px == 28) && (py == 4 || py == 28)) return p::kSlate;  // rivets
  if (py >= 14 && py <= 16 && px > 8 && px < 24) return py == 15 ? p::kAmber : p::kAmberDeep;  // slit
  // For coordinates inside one tile, x / 32 and y / 32 are both 0, so the whole plate gets one
  // shade.
  return noise(x / 32, y / 32, 221) > 0.5 ? p::kNavyDeep : mix(p::kNavyDeep, p::kNavy, 0.5);
}

// x is ignored, so every column gets the same bands.
Colour ironCrust(int, int depth) {
  if (depth == 0) return p::kVoid;
  if (depth == 1) return p::kAmber;
  if (depth <= 3) return p::kSlate;
  if (depth == 4) return p::kNavyLight;
  return p::kTransparent;
}

Colour ironCeilingCrust(int x, int depth) {
  if (depth == 0) return p::kVoid;
  if (depth <= 2) return p::kNavyLight;
  // Row 3 alternates 4-px dashes of amber and navy.
  if (depth == 3) return (x / 4) % 2 ? p::kAmberDeep : p::kNavyDeep;
  return p::kTransparent;
}

void citadelDecorations(StageArt& art) {
  art.tiles.push_back(sprite("iron_door", 32, 32, 1, [](Sketch& s, int) {
    s.box(1, 1, 30, 30, ramps::kHull);
    s.box(4, 4, 24, 24, ramps::kDark);
    for (int x = 8; x < 28; x += 8) s.line({double(x), 4}, {double(x), 28}, 1, p::kSlate);
  }));
  art.tiles.push_back(sprite("plasma_gate", 16, 32, 2, [](Sketch& s, int f) {
    s.box(4, 1, 8, 30, ramps::kAmber);
    for (int y = 3 + f * 3; y < 30; y += 6) s.line({4, double(y)}, {12, double(y)}, 1, p::kAmberLight);
  }));
  art.tiles.push_back(sprite("chimney", 32, 64, 1, [](Sketch& s, int) {
    s.box(8, 6, 16, 58, ramps::kHull);
    s.box(5, 2, 22, 6, ramps::kSteel);
    s.light(16, 30, 2, p::kAmber);
  }));
  art.tiles.push_back(sprite("warning_lamp", 16, 16, 4, [](Sketch& s, int f) {
    s.box(3, 9, 10, 6, ramps::kHull);
    // Two bright frames, then two dim ones.
    s.light(8, 7, f < 2 ? 4 : 1.5, f < 2 ? p::kAmber : p::kAmberDeep);
  }));
  art.tiles.push_back(painted("far_keep", 128, 320, 1, true, [](int x, int y, int) {
    const bool battlement = y < 24 && (x / 16) % 2 == 0;
    const int half = y < 24 ? 56 : (y < 140 ? 40 : 56);
    // The first 8 rows are cleared; rows 8 to 23 keep only even 16-px columns, the merlons; the
    // half-width narrows from 56 to 40 between rows 24 and 140, then widens again.
    if (std::abs(x - 64) > half || (y < 24 && !battlement) || y < 8) return p::kTransparent;
    if (y % 40 == 20 && (x / 8) % 3 == 1) return p::kAmberDeep;  // lit windows
    return p::kNavyDeep;
  }));
}

void citadelBackgrounds(StageArt& art) {
  // A night sky over the furnaces: black above, glowing in bands towards the horizon.
  art.backgrounds.push_back(painted("furnace_sky", 256, 480, 1, false, [](int x, int y, int) {
    // Glow climbs from 0 at row 180 to 1 at the bottom row, shifted by (noise - 0.5) * 0.2 across
    // x, so the bands have uneven edges.
    const double glow = (y - 180) / 300.0 + (smooth(x, 0, 256, 4, 231) - 0.5) * 0.2;
    if (glow > 0.75) return mix(p::kNavyDeep, p::kAmberDeep, 0.45);
    if (glow > 0.5) return mix(p::kNavyDeep, p::kAmberDeep, 0.25);
    if (glow > 0.2) return mix(p::kVoid, p::kAmberDeep, 0.12);
    return p::kVoid;
  }));
  art.backgrounds.push_back(specks("embers", 241, p::kAmber, p::kAmberDeep));
}

}  // namespace

StageArt ruinsArt() {
  return makeArt("stone", sandstone, ruinsCrust, ruinsCeilingCrust, ruinsDecorations, ruinsBackgrounds);
}

StageArt hiveArt() { return makeArt("comb", comb, hiveCrust, hiveCeilingCrust, hiveDecorations, hiveBackgrounds); }

StageArt stormArt() {
  return makeArt("cliff", cliffRock, foamCrust, overhangCrust, stormDecorations, stormBackgrounds);
}

StageArt citadelArt() {
  return makeArt("iron", ironPlate, ironCrust, ironCeilingCrust, citadelDecorations, citadelBackgrounds);
}

}  // namespace vantrix::content
