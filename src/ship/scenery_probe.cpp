/*
 * Tests shots against the loaded stage's barriers and solid ground, by points or by sprite
 * overlap. Each test builds a box and a scan limit, then asks FindInList for the first matching
 * object. Break also makes the barrier decide whether it stops the shot, and takes it off its list
 * unless it regenerates. Without a stage, every test is false.
 */
#include "ship/scenery_probe.h"

#include <algorithm>

#include "ship/ship_world.h"

namespace vantrix::ship {

namespace {

// Holds when any of the points lies inside the object.
auto ContainsAny(std::initializer_list<ProbePoint> points) {
  return [points](const stage::TBRMObjetoMapa& object) {
    return std::any_of(points.begin(), points.end(),
                       [&](const ProbePoint& p) { return stage::ColisionPunto(object, p.x, p.y); });
  };
}

// Sprite overlap with the object; the hit coordinates are discarded.
auto Touches(const platform::Sprite& shot) {
  return [&shot](const stage::TBRMObjetoMapa& object) {
    double x = 0;
    double y = 0;
    return stage::ColisionSprites(shot, {}, object, {}, x, y);
  };
}

// Hits the first barrier for which `touches` holds and that stops the shot.
template <class F>
bool Break(ShipWorld& world, const stage::ProbeBox& box, double probeX, F&& touches) {
  if (!world.StageLoaded()) return false;
  stage::ListaObjetosMapa& barriers = world.stage.capa->ListaBarreras();
  stage::TBRMObjetoMapa* stopper = FindInList(barriers, box, probeX, [&](stage::TBRMObjetoMapa& barrier) {
    // Matar runs only on a barrier the shot touches, and its result decides whether that barrier
    // stops the shot.
    return touches(barrier) && barrier.Matar();
  });
  if (stopper == nullptr) return false;
  // A regenerating barrier stays listed; FindInList skips it while it is broken.
  if (stopper->Tipo != stage::toBarreraRegenerable) barriers.Quitar(*stopper);
  return true;
}

}  // namespace

stage::ProbeBox BoxOf(std::initializer_list<ProbePoint> points) {
  // The box starts at the first point and grows to take in the rest.
  stage::ProbeBox box = stage::ProbeBox::At(points.begin()->x, points.begin()->y);
  for (const ProbePoint& p : points) box.Add(p.x, p.y);
  return box;
}

// The scans of the points reach as far right as their rightmost point.
bool BreakBarrierAt(ShipWorld& world, std::initializer_list<ProbePoint> points) {
  const stage::ProbeBox box = BoxOf(points);
  // The scan limit is the box's right edge.
  return Break(world, box, box.right, ContainsAny(points));
}

bool BreakBarrierTouching(ShipWorld& world, const platform::Sprite& shot) {
  // The scan limit is the shot's right edge.
  return Break(world, stage::ProbeBox::Around(shot), shot.x + shot.width, Touches(shot));
}

bool SolidAt(ShipWorld& world, std::initializer_list<ProbePoint> points) {
  if (!world.StageLoaded()) return false;
  const stage::ProbeBox box = BoxOf(points);
  return FindInList(world.stage.capa->ListaColision(), box, box.right, ContainsAny(points)) != nullptr;
}

bool SolidTouching(ShipWorld& world, const platform::Sprite& shot) {
  return world.StageLoaded() && FindInList(world.stage.capa->ListaColision(), stage::ProbeBox::Around(shot),
                                           shot.x + shot.width, Touches(shot)) != nullptr;
}

}  // namespace vantrix::ship
