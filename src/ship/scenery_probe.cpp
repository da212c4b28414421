#include "ship/scenery_probe.h"

#include <algorithm>

#include "ship/ship_world.h"

namespace vantrix::ship {

namespace {

double RightmostOf(std::initializer_list<ProbePoint> points) {
  double rightmost = points.begin()->x;
  for (const ProbePoint& p : points) rightmost = std::max(rightmost, p.x);
  return rightmost;
}

auto ContainsAny(std::initializer_list<ProbePoint> points) {
  return [points](const stage::TBRMObjetoMapa& object) {
    return std::any_of(points.begin(), points.end(),
                       [&](const ProbePoint& p) { return stage::ColisionPunto(object, p.x, p.y); });
  };
}

auto Touches(const platform::Sprite& shot) {
  return [&shot](const stage::TBRMObjetoMapa& object) {
    double x = 0;
    double y = 0;
    return stage::ColisionSprites(shot, {}, object, {}, x, y);
  };
}

// Hits the first barrier for which `touches` holds and that stops the shot.
template <class F>
bool Break(ShipWorld& world, double probeX, F&& touches) {
  if (!world.StageLoaded()) return false;
  stage::ListaObjetosMapa& barriers = world.stage.capa->ListaBarreras();
  stage::TBRMObjetoMapa* stopper = FindInList(barriers, probeX, [&](stage::TBRMObjetoMapa& barrier) {
    return touches(barrier) && barrier.Matar();
  });
  if (stopper == nullptr) return false;
  if (stopper->Tipo != stage::toBarreraRegenerable) barriers.Quitar(*stopper);
  return true;
}

}  // namespace

bool BreakBarrierAt(ShipWorld& world, std::initializer_list<ProbePoint> points) {
  return Break(world, RightmostOf(points), ContainsAny(points));
}

bool BreakBarrierTouching(ShipWorld& world, const platform::Sprite& shot) {
  return Break(world, shot.x + shot.width, Touches(shot));
}

bool SolidAt(ShipWorld& world, std::initializer_list<ProbePoint> points) {
  return world.StageLoaded() &&
         FindInList(world.stage.capa->ListaColision(), RightmostOf(points), ContainsAny(points)) != nullptr;
}

bool SolidTouching(ShipWorld& world, const platform::Sprite& shot) {
  return world.StageLoaded() && FindInList(world.stage.capa->ListaColision(), shot.x + shot.width, Touches(shot)) != nullptr;
}

}  // namespace vantrix::ship
