/*
 * Builds the muzzle glow, hidden and additively blended. It is relit with a named picture when a
 * beam head fires, and it draws only while the world's lights are on.
 */
#include "ship/laser_glow.h"

#include "ship/ship_sprite.h"
#include "ship/ship_world.h"

namespace vantrix::ship {

TDisparoLaserOrigen::TDisparoLaserOrigen(platform::SpriteEngine& engine, const ShipWorld& world)
    : Sprite(engine), world_(world) {
  SetImage(*this, world.images, "DisparoLaserOrigen");
  setZ(12);
  animSpeed = 1 / 128.0;
  drawMode = platform::DrawMode::Add;
  visible = false;
}

void TDisparoLaserOrigen::draw(platform::Canvas& canvas) {
  // Skipped while light effects are off, even when visible is true.
  if (world_.Lights()) Sprite::draw(canvas);
}

bool TDisparoLaserOrigen::Light(std::string_view imagen) {
  SetImage(*this, world_.images, imagen);
  animPos = 0;
  visible = true;
  // Visible is set even when the picture is missing; the caller logs the failure from the false
  // return.
  return picture() != nullptr;
}

}  // namespace vantrix::ship
