#pragma once

#include <cstdint>

namespace vantrix::platform {

// A reference to a sprite that cannot dangle: the engine resolves it to null once the sprite has been
// removed (its slot's generation moved on). The default handle refers to nothing.
struct SpriteHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0 is never a live generation

  bool empty() const { return generation == 0; }
  friend bool operator==(const SpriteHandle&, const SpriteHandle&) = default;
};

}  // namespace vantrix::platform
