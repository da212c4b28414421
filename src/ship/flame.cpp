/*
 * Sets up the engine flame: a looping, stretched picture at Z 10, drawn in the world's light mode.
 */
#include "ship/flame.h"

#include <algorithm>

#include "ship/ship_sprite.h"
#include "ship/ship_world.h"

namespace vantrix::ship {

TLlama::TLlama(platform::SpriteEngine& engine, const ShipWorld& world) : Sprite(engine) {
  SetImage(*this, world.images, "Llama");
  setZ(10);
  animLooped = true;
  animSpeed = 1 / 128.0;
  stretch = true;
  drawMode = LightMode(world);
}

// A zero or negative width becomes 1.
void TLlama::SetFlameWidth(int ancho) { width = std::max(1, ancho); }

}  // namespace vantrix::ship
