/*
 * Implements the ship sprites' shared helpers; scroll following and screen positions read the
 * sprite's own engine, and draw mode follows the world's light setting.
 */
#include "ship/ship_sprite.h"

#include "platform/image_list.h"
#include "ship/ship_world.h"

namespace vantrix::ship {

void SetImage(platform::Sprite& sprite, const platform::ImageList& imagenes, std::string_view nombre) {
  sprite.setPicture(imagenes.share(nombre));
  // A missing picture leaves animCount at 0.
  sprite.animCount = sprite.picture() ? sprite.picture()->patternCount() : 0;
}

platform::DrawMode LightMode(const ShipWorld& world) {
  return world.Lights() ? platform::DrawMode::Add : platform::DrawMode::Plain;
}

void RideScroll(platform::Sprite& sprite) {
  sprite.x += sprite.engine().scrollDeltaX();
  sprite.y += sprite.engine().scrollDeltaY();
}

void CentreOn(platform::Sprite& sprite, double cx, double cy) {
  sprite.x = cx - sprite.width / 2.0;
  sprite.y = cy - sprite.height / 2.0;
}

// Adding the engine's offset turns a world x into a screen x.
double ScreenXOf(const platform::Sprite& sprite) { return sprite.engine().x() + sprite.x; }
double ScreenYOf(const platform::Sprite& sprite) { return sprite.engine().y() + sprite.y; }

}  // namespace vantrix::ship
