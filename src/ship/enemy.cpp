#include "ship/enemy.h"

#include <algorithm>

#include "platform/sprite_engine.h"
#include "ship/scenery_probe.h"

namespace vantrix::ship {

void EnemyList::Remove(const Enemy& enemy) { std::erase(handles_, enemy.handle()); }

Enemy* EnemyList::At(std::size_t index) const {
  // Only enemies are ever added, so the handle's sprite is one while it resolves.
  return static_cast<Enemy*>(engine_.get(handles_[index]));
}

// Enemies whose rectangle does not meet the box around the points (or the sprite) are passed over
// before anything else: most of a crowd lies elsewhere.
Enemy* EnemyList::FirstAt(std::initializer_list<ProbePoint> points, ProbePoint& hit) const {
  const stage::ProbeBox box = BoxOf(points);
  for (std::size_t i = 0; i < handles_.size(); ++i) {
    Enemy* enemy = At(i);
    if (enemy == nullptr || !box.Meets(*enemy) || enemy->NoColision()) continue;
    for (const ProbePoint& point : points) {
      if (!stage::ColisionPunto(*enemy, point.x, point.y)) continue;
      hit = point;
      return enemy;
    }
  }
  return nullptr;
}

Enemy* EnemyList::FirstTouching(const platform::Sprite& sprite, double& x, double& y) const {
  const stage::ProbeBox box = stage::ProbeBox::Around(sprite);
  for (std::size_t i = 0; i < handles_.size(); ++i) {
    Enemy* enemy = At(i);
    if (enemy == nullptr || !box.Meets(*enemy) || enemy->NoColision()) continue;
    if (stage::ColisionSprites(sprite, {}, *enemy, {}, x, y)) return enemy;
  }
  return nullptr;
}

}  // namespace vantrix::ship
