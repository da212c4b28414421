#pragma once

#include <initializer_list>

#include "ship/probe_point.h"
#include "stage/map_layer.h"
#include "stage/map_object.h"

namespace vantrix::platform {
class Sprite;
}

// How shots meet the scenery of the loaded stage: barriers they break, solid ground that stops them.
// Scans take the stage lists in X order and stop at the first object of the camera's plane more than
// 512 pixels right of the probe; broken regenerating barriers are skipped.
namespace vantrix::ship {

struct ShipWorld;

inline constexpr double kSceneryCutOff = 512;

// The first object of the list whose rectangle meets `box` for which `touches` holds. `touches` must
// only hold for objects whose rectangle meets the box (a point or overlap test inside it).
template <class F>
stage::TBRMObjetoMapa* FindInList(const stage::ListaObjetosMapa& list, const stage::ProbeBox& box, double probeX,
                                  F&& touches) {
  return list.FirstInBox(box, probeX,
                         [&](stage::TBRMObjetoMapa& object) { return !object.Roto() && touches(object); });
}

// The box around the points.
stage::ProbeBox BoxOf(std::initializer_list<ProbePoint> points);

// The first barrier that stops the shot at one of `points` (or, for the overload, touching `shot`) is
// hit: it breaks, and leaves its list unless it regenerates. True when one stopped it. Nothing without a
// stage.
bool BreakBarrierAt(ShipWorld& world, std::initializer_list<ProbePoint> points);
bool BreakBarrierTouching(ShipWorld& world, const platform::Sprite& shot);
// Solid ground (the collision list) at one of the points, or touching the shot.
bool SolidAt(ShipWorld& world, std::initializer_list<ProbePoint> points);
bool SolidTouching(ShipWorld& world, const platform::Sprite& shot);

}  // namespace vantrix::ship
