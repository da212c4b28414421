#pragma once

#include <string_view>

#include "platform/draw_mode.h"
#include "platform/sprite.h"
#include "platform/sprite_engine.h"
#include "platform/sprite_handle.h"

namespace vantrix::platform {
class ImageList;
}

// Small helpers every sprite of the ship's family uses.
namespace vantrix::ship {

struct ShipWorld;

// The sprite a handle refers to, as the type it was made with; null once it has been removed. Handles
// come only from sprites of that type, and a handle never resolves to another sprite.
template <class T>
T* Resolve(const platform::SpriteEngine& engine, platform::SpriteHandle handle) {
  return static_cast<T*>(engine.get(handle));
}

// Shows picture `nombre` of the main list (nothing when it is missing) with all its patterns.
void SetImage(platform::Sprite& sprite, const platform::ImageList& imagenes, std::string_view nombre);
// Additive with the light effects on, plain otherwise.
platform::DrawMode LightMode(const ShipWorld& world);
// Keeps its screen place while the world scrolls.
void RideScroll(platform::Sprite& sprite);
// Puts the sprite's centre at (cx, cy).
void CentreOn(platform::Sprite& sprite, double cx, double cy);
double ScreenXOf(const platform::Sprite& sprite);  // unrounded screen position
double ScreenYOf(const platform::Sprite& sprite);

}  // namespace vantrix::ship
