// The enemies' bullet "DisparoEnemigo": the one enemy picture of the main list. Amber, where everything
// the player fires is cyan, so a shot coming at the ship reads at a glance.
#include <cmath>

#include "light_kit.h"
#include "ship_art.h"

namespace vantrix::content {
namespace {

constexpr int kSide = 10;
constexpr int kFrames = 4;

// A hot core in a halo that breathes with the frame.
Colour enemyShotShade(int frame, double x, double y) {
  const double r = std::hypot(x - kSide / 2.0, y - kSide / 2.0);
  const double halo = 4.6 + 0.4 * std::sin(frame * kPi / 2);
  if (r < 1.8) return lightShade(lights::kAmber, 0.95 + 0.05 * (1.8 - r) / 1.8);
  if (r < halo) return lightShade(lights::kAmber, 0.3 + 0.55 * (halo - r) / (halo - 1.8));
  return palette::kTransparent;
}

}  // namespace

std::vector<GeneratedPicture> drawEnemyShots(TypeFaces&) {
  std::vector<GeneratedPicture> pictures;
  pictures.push_back(drawLightStrip("DisparoEnemigo", kSide, kSide, kFrames, enemyShotShade));
  return pictures;
}

}  // namespace vantrix::content
