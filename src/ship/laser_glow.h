#pragma once

#include <string_view>

#include "platform/sprite.h"

// `TDisparoLaserOrigen`, the muzzle glow of an option while it fires a laser beam. Drawn only as light:
// with the light effects off it never shows.
namespace vantrix::ship {

struct ShipWorld;

class TDisparoLaserOrigen final : public platform::Sprite {
 public:
  TDisparoLaserOrigen(platform::SpriteEngine& engine, const ShipWorld& world);
  void move(double moveCount) override { animate(moveCount); }
  void draw(platform::Canvas& canvas) override;
  // Switches to another glow picture and plays it from the start; false when the picture is missing.
  bool Light(std::string_view imagen);

 private:
  const ShipWorld& world_;
};

}  // namespace vantrix::ship
