#include <string>

#include "player_ship_art.h"
#include "ship_art.h"

// Every ship flies the default shape; its colour slot tells the players apart. The colours keep to the
// palette: hull, wings, canopy and stripe take different ramps of it, so no two slots look alike.
namespace vantrix::content {
namespace {

constexpr ShipColours kSlots[] = {
    kDefaultColours,
    {ramps::kAmber, ramps::kSteel, ramps::kIce, palette::kCyan, palette::kAmberLight},
    {ramps::kTeal, ramps::kAmber, ramps::kSteel, palette::kWhite, palette::kAmber},
    {ramps::kHull, ramps::kAmber, ramps::kIce, palette::kCyan, palette::kAmber},
    {ramps::kSteel, ramps::kAmber, ramps::kTeal, palette::kCyan, palette::kAmberLight},
    {ramps::kAmber, ramps::kTeal, ramps::kSteel, palette::kNavy, palette::kCyan},
    {ramps::kIce, ramps::kHull, ramps::kAmber, palette::kNavy, palette::kCyan},
    {ramps::kHull, ramps::kTeal, ramps::kAmber, palette::kAmber, palette::kCyan},
};

}  // namespace

std::vector<GeneratedPicture> drawPlayerColours(TypeFaces&) {
  std::vector<GeneratedPicture> ships;
  int slot = 1;
  for (const ShipColours& colours : kSlots) {
    ships.push_back(drawShipFrames("Jugador" + std::to_string(slot++), kDefaultShape, colours));
  }
  return ships;
}

}  // namespace vantrix::content
