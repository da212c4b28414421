#include <string>

#include "program_folder.h"
#include "sprite_kit.h"

// The player ships of Naves/: ten frames side by side, facing right. The ship picks its frame from how
// long it has been climbing or diving: frame 0 is a full dive, 4 and 5 fly level (5 with the
// navigation lights lit, so the level ship blinks), 9 is a full climb.
namespace vantrix::content {
namespace {

constexpr int kFrameWidth = 44;  // the front shield sits at X + 42, the flame at the tail's left edge
constexpr int kFrameHeight = 26;
constexpr int kFrames = 10;
constexpr double kMiddle = 13.0;  // the flame comes out at Y + 11 and is a few pixels high

// What tells the ships apart.
struct ShipDesign {
  const char* name;
  Ramp hull;
  Ramp wings;
  Colour stripe;
  Colour glow;       // engine and navigation lights
  double wingSweep;  // how far the wing tips' leading edge sits behind the roots' (negative: forward)
  double wingSpan;   // wing height from the hull when flying level
  double noseLength;
};

constexpr ShipDesign kDesigns[] = {
    {"Default", ramps::kSteel, ramps::kTeal, palette::kAmber, palette::kCyan, 7, 7, 9},
    {"Falcon", ramps::kAmber, ramps::kSteel, palette::kCyan, palette::kAmberLight, 14, 8, 11},
    {"Raptor", ramps::kHull, ramps::kAmber, palette::kCyan, palette::kAmber, -3, 8, 7},
};

// -1 for a full dive, 0 level, 1 for a full climb.
double bankOf(int frame) {
  if (frame <= 4) return (frame - 4) / 4.0;
  if (frame == 5) return 0.0;
  return (frame - 5) / 4.0;
}

// A banking ship shows less of the wing on the side it turns towards and more of the other, and its
// nose leads the turn by a pixel or two.
void drawShip(Sketch& s, const ShipDesign& ship, int frame) {
  const double bank = bankOf(frame);
  const double lift = -1.5 * bank;  // the nose rises while climbing
  const double upperSpan = ship.wingSpan * (1.0 - 0.55 * bank);
  const double lowerSpan = ship.wingSpan * (1.0 + 0.55 * bank);
  const double rootFront = 24;
  const double rootBack = 9;
  const double tipFront = rootFront - ship.wingSweep;
  const double tipBack = tipFront - 5;
  const double top = kMiddle - 4;
  const double bottom = kMiddle + 4;

  s.polygon(
      {{rootBack, top + 1}, {rootFront, top + 1}, {tipFront, top - upperSpan}, {tipBack, top - upperSpan}},
      ship.wings);
  s.polygon({{rootBack, bottom - 1},
             {rootFront, bottom - 1},
             {tipFront, bottom + lowerSpan},
             {tipBack, bottom + lowerSpan}},
            ship.wings);
  s.box(2, kMiddle - 3, 8, 6, ramps::kDark);  // the engine block
  const double noseTip = 34 + ship.noseLength * 0.9;
  s.polygon({{5, top},
             {22, top - 1 + lift * 0.3},
             {34, top + 1.5 + lift},
             {noseTip, kMiddle + lift},
             {34, bottom - 0.5 + lift},
             {22, bottom + 1 + lift * 0.3},
             {5, bottom}},
            ship.hull);
  s.line({8, kMiddle + 1}, {30, kMiddle + 1 + lift * 0.8}, 1.2, ship.stripe);
  s.ellipse(27, top + 1 + lift * 0.8, 5.5, 2.4, ramps::kIce);  // the canopy
  s.light(3.5, kMiddle, 1.6, ship.glow);
  if (frame == 5) {
    s.light(tipFront - 1, top - upperSpan + 1, 1.1, ship.glow);
    s.light(tipFront - 1, bottom + lowerSpan - 1, 1.1, ship.glow);
  }
}

}  // namespace

std::vector<GeneratedPicture> drawPlayerShips(TypeFaces&) {
  std::vector<GeneratedPicture> ships;
  for (const ShipDesign& design : kDesigns) {
    ships.push_back(drawStrip(std::string("Naves/") + design.name + ".bmp", kFrameWidth, kFrameHeight,
                              kFrames, [&design](Sketch& s, int frame) { drawShip(s, design, frame); }));
  }
  return ships;
}

}  // namespace vantrix::content
