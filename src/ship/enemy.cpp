#include "ship/enemy.h"

#include <algorithm>

#include "platform/sprite_engine.h"

namespace vantrix::ship {

void EnemyList::Remove(const Enemy& enemy) { std::erase(handles_, enemy.handle()); }

Enemy* EnemyList::At(std::size_t index) const {
  // Only enemies are ever added, so the handle's sprite is one while it resolves.
  return static_cast<Enemy*>(engine_.get(handles_[index]));
}

Enemy* EnemyList::FirstAt(std::initializer_list<ProbePoint> points, ProbePoint& hit) const {
  for (std::size_t i = 0; i < handles_.size(); ++i) {
    Enemy* enemy = At(i);
    if (enemy == nullptr || enemy->NoColision()) continue;
    for (const ProbePoint& point : points) {
      if (!stage::ColisionPunto(*enemy, point.x, point.y)) continue;
      hit = point;
      return enemy;
    }
  }
  return nullptr;
}

Enemy* EnemyList::FirstTouching(const platform::Sprite& sprite, double& x, double& y) const {
  for (std::size_t i = 0; i < handles_.size(); ++i) {
    Enemy* enemy = At(i);
    if (enemy == nullptr || enemy->NoColision()) continue;
    if (stage::ColisionSprites(sprite, {}, *enemy, {}, x, y)) return enemy;
  }
  return nullptr;
}

}  // namespace vantrix::ship
