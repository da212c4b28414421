#pragma once

#include <cstdint>

#include "platform/sprite_handle.h"
#include "ship/shot.h"

// `TDisparoDiagonal`, one segment of a diagonal laser: a chain of three that flies at 45 degrees. The
// reflex and quad kinds bounce off floors and ceilings; the segments behind turn where the head turned.
namespace vantrix::ship {

class TDisparoDiagonal final : public TDisparo {
 public:
  // 1 up-forward, 2 down-forward, 3 down-back, 4 up-back.
  enum Heading : std::int16_t { UpForward = 1, DownForward, DownBack, UpBack };

  // A head counts on the option's up-laser counter.
  TDisparoDiagonal(platform::SpriteEngine& engine, ShipWorld& world, TOption& Padre, const TJugador& SuperPadre,
                   std::int16_t Direccion, bool Rebota, std::int16_t NumSubLaser, bool Cabecera);
  ~TDisparoDiagonal() override;
  void move(double moveCount) override;

  TDisparoDiagonal* Antecesor() const;   // the segment ahead
  TDisparoDiagonal* Predecesor() const;  // the segment behind

  bool Cabecera;
  std::int16_t NumSubLaser;
  bool SubLaser = false;
  bool CambioDirec = false;
  std::int16_t NuevaDireccion = 0;
  std::int16_t Direccion;
  std::int32_t XIni = 0;
  std::int32_t YIni = 0;
  bool Rebota;
  std::int32_t Lag = 0;

 private:
  static bool Forward(std::int16_t direccion) { return direccion == UpForward || direccion == DownForward; }
  static bool Upward(std::int16_t direccion) { return direccion == UpForward || direccion == UpBack; }
  void ShowDirection();
  // Where a segment sits one width behind (x, y) on the way of `direccion`.
  void PlaceBehind(double aheadX, double aheadY, std::int16_t direccion);
  void LayFollower();
  void TakeTurn();
  bool Gone();
  // Scenery ahead of a head: a barrier or the ground. False when the segment died.
  bool MeetScenery();
  bool Bounce();
  void HitEnemies();
  void DieInPlay();

  platform::SpriteHandle antecesor_;
  platform::SpriteHandle predecesor_;
};

}  // namespace vantrix::ship
