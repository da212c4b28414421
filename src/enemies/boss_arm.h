#pragma once

#include <vector>

#include "platform/sprite_engine.h"

// The arms of bosses 7 and 8: chains of pieces anchored on the body that reach for a point, each
// piece kept within its height of the one before, with a tip that turns towards the point.
namespace vantrix::enemies {

// The sprites of an arm's pieces, each moved by (dx, dy) as the boss went; empty when one is gone.
std::vector<platform::Sprite*> PiezasDelBrazo(platform::SpriteEngine& engine,
                                              const std::vector<platform::SpriteHandle>& brazo, double dx,
                                              double dy);

// What an arm reaches with: the anchor of its first piece, the point, the step of each piece towards
// the point and the pull towards the piece before it.
struct Alcance {
  double ax = 0;
  double ay = 0;
  double tx = 0;
  double ty = 0;
  double paso = 0;
  double tiron = 0;
};

// Puts the first piece on the anchor and makes the others reach for the point; the tip turns
// `angulo` (degrees) towards the point at 0.05 degree per ms and shows it.
void Alcanzar(const std::vector<platform::Sprite*>& piezas, const Alcance& alcance, double& angulo, int e);

}  // namespace vantrix::enemies
