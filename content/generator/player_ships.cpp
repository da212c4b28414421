#include <string>

#include "player_ship_art.h"
#include "program_folder.h"

namespace vantrix::content {
namespace {

constexpr double kMiddle = 13.0;  // the flame comes out at Y + 11 and is a few pixels high

// The ship files a player can choose from.
struct ShipFile {
  const char* name;
  ShipShape shape;
  ShipColours colours;
};

constexpr ShipFile kFiles[] = {
    {"Default", kDefaultShape, kDefaultColours},
    {"Falcon",
     {14, 8, 11},
     {ramps::kAmber, ramps::kSteel, ramps::kIce, palette::kCyan, palette::kAmberLight}},
    {"Raptor", {-3, 8, 7}, {ramps::kHull, ramps::kAmber, ramps::kIce, palette::kCyan, palette::kAmber}},
};

// -1 for a full dive, 0 level, 1 for a full climb.
double bankOf(int frame) {
  if (frame <= 4) return (frame - 4) / 4.0;
  if (frame == 5) return 0.0;
  return (frame - 5) / 4.0;
}

// A banking ship shows less of the wing on the side it turns towards and more of the other, and its
// nose leads the turn by a pixel or two.
void drawShip(Sketch& s, const ShipShape& shape, const ShipColours& colours, int frame) {
  const double bank = bankOf(frame);
  const double lift = -1.5 * bank;  // the nose rises while climbing
  const double upperSpan = shape.wingSpan * (1.0 - 0.55 * bank);
  const double lowerSpan = shape.wingSpan * (1.0 + 0.55 * bank);
  const double rootFront = 24;
  const double rootBack = 9;
  const double tipFront = rootFront - shape.wingSweep;
  const double tipBack = tipFront - 5;
  const double top = kMiddle - 4;
  const double bottom = kMiddle + 4;

  s.polygon(
      {{rootBack, top + 1}, {rootFront, top + 1}, {tipFront, top - upperSpan}, {tipBack, top - upperSpan}},
      colours.wings);
  s.polygon({{rootBack, bottom - 1},
             {rootFront, bottom - 1},
             {tipFront, bottom + lowerSpan},
             {tipBack, bottom + lowerSpan}},
            colours.wings);
  s.box(2, kMiddle - 3, 8, 6, ramps::kDark);  // the engine block
  const double noseTip = 34 + shape.noseLength * 0.9;
  s.polygon({{5, top},
             {22, top - 1 + lift * 0.3},
             {34, top + 1.5 + lift},
             {noseTip, kMiddle + lift},
             {34, bottom - 0.5 + lift},
             {22, bottom + 1 + lift * 0.3},
             {5, bottom}},
            colours.hull);
  s.line({8, kMiddle + 1}, {30, kMiddle + 1 + lift * 0.8}, 1.2, colours.stripe);
  s.ellipse(27, top + 1 + lift * 0.8, 5.5, 2.4, colours.canopy);
  s.light(3.5, kMiddle, 1.6, colours.glow);
  if (frame == 5) {
    s.light(tipFront - 1, top - upperSpan + 1, 1.1, colours.glow);
    s.light(tipFront - 1, bottom + lowerSpan - 1, 1.1, colours.glow);
  }
}

}  // namespace

GeneratedPicture drawShipFrames(std::string name, const ShipShape& shape, const ShipColours& colours) {
  return drawStrip(std::move(name), kShipFrameWidth, kShipFrameHeight, kShipFrames,
                   [&](Sketch& s, int frame) { drawShip(s, shape, colours, frame); });
}

std::vector<GeneratedPicture> drawPlayerShips(TypeFaces&) {
  std::vector<GeneratedPicture> ships;
  for (const ShipFile& file : kFiles) {
    ships.push_back(drawShipFrames(std::string("Naves/") + file.name + ".bmp", file.shape, file.colours));
  }
  return ships;
}

}  // namespace vantrix::content
