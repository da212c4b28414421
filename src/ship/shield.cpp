#include "ship/shield.h"

#include <algorithm>

#include "ship/ship_sprite.h"
#include "ship/ship_world.h"

namespace vantrix::ship {

TShield::TShield(platform::SpriteEngine& engine, const ShipWorld& world, bool completa)
    : Sprite(engine), Completa(completa) {
  SetImage(*this, world.images, completa ? "Shield2" : "Shield1");
  animCount = completa ? 10 : 6;
  setZ(completa ? 8 : 11);
  animLooped = true;
  animSpeed = 1 / 256.0;
  visible = false;
  // The front shield is always drawn plainly; the force field lights up with the effects on.
  drawMode = completa ? LightMode(world) : platform::DrawMode::Plain;
}

void TShield::ShowStrength(int estado) {
  const int maximo = Completa ? kFieldStrength : kFrontStrength;
  animStart = (maximo - std::clamp(estado, 1, maximo)) * animCount;
}

}  // namespace vantrix::ship
