#pragma once

#include <cstdint>
#include <deque>

#include "platform/sprite.h"
#include "platform/sprite_handle.h"

// `TOption`, a companion that trails behind its ship and fires with it. Entry 0 of a ship's options
// sits invisible at the nose and fires the ship's own shots. Each option counts its live shots, so
// that the ship fires a new volley only when the last one is gone.
namespace vantrix::ship {

struct ShipWorld;
class TDisparoLaserOrigen;

// A screen position, truncated: the option trail is kept in screen coordinates, so that it holds
// still while the world scrolls.
struct TrailPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const TrailPoint&, const TrailPoint&) = default;
};

class TOption final : public platform::Sprite {
 public:
  static constexpr std::size_t kTrailLength = 6;  // an option follows the one before six samples late
  static constexpr int kNoseGlowInset = 16;          // the glow's inset into the nose option
  static constexpr int kGlowInset = 20;         // into the other options

  // Placed at `punto`, with a trail of six copies of it and its glow hidden.
  TOption(platform::SpriteEngine& engine, const ShipWorld& world, platform::SpriteHandle Padre, TrailPoint punto);
  ~TOption() override;  // the glow goes with it

  void move(double moveCount) override { animate(moveCount); }

  double XCentro() const { return x + width / 2.0; }
  double YCentro() const { return y + height / 2.0; }
  // Its screen position, truncated.
  TrailPoint ScreenPoint() const;
  void PlaceAt(TrailPoint punto);
  // The glow sits `hundido` pixels into the option's right edge, vertically centred.
  void PlaceGlow(int hundido);
  TDisparoLaserOrigen* EstelaLaser() const;

  // A shot of this option is gone: its counter goes down, never below 0.
  void ReleaseMain();
  void ReleaseUpLaser();
  void ReleaseMissile();
  void ResetCounters();

  const platform::SpriteHandle Padre;  // the ship
  std::deque<TrailPoint> ListaCordenadas;
  std::int16_t NumDisparosPrincipal = 0;
  std::int16_t NumDisparosUpLaser = 0;
  std::int16_t NumDisparosMissile = 0;
  std::int16_t LargoLaser = 0;

 private:
  platform::SpriteHandle estela_;
};

}  // namespace vantrix::ship
