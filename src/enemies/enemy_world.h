#pragma once

#include <algorithm>
#include <functional>

#include "ship/ship_world.h"

namespace vantrix::enemies {

class EnemyMessages;
class EnemyTable;

// Everything enemies and their shots share: the ships' world (engine, pictures, sound, players, the
// enemy lists, the stage), the enemy table, what enemies send online, and the random generator.
struct EnemyWorld {
  ship::ShipWorld& ship;
  EnemyTable& table;
  EnemyMessages& online;
  // random(n) for n >= 1: uniform in 0..n-1. Every random choice of enemies goes through it, so that
  // tests can script it and a seed repeats a run.
  std::function<int(int)> random;
  // Enemy shots made since the engine started, of every kind: a counted run reports it, so the rate of
  // fire can be compared between frame rates.
  long long shotsFired;

  // random(n), and 0 for n <= 0: stage values may ask for an empty range.
  int Random(int n) const { return n <= 0 || !random ? 0 : std::clamp(random(n), 0, n - 1); }
  const stage::TBRMMapa* Mapa() const { return ship.stage.mapa; }
  platform::SpriteEngine& Engine() const { return ship.engine; }
  int AnchoPantalla() const { return ship.settings.AnchoPantalla; }
};

// The logical screen height every rule of the enemies measures against.
inline constexpr int kAltoPantalla = 480;

}  // namespace vantrix::enemies
