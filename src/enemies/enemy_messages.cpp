/*
 * Logs once, when built, that enemy messages go nowhere.
 */
#include "enemies/enemy_messages.h"

#include "shell/log/log.h"

namespace vantrix::enemies {

NullEnemyMessages::NullEnemyMessages() {
  shell::AnyadirLog("[ENEMIES] No online engine: enemies send nothing", false);
}

}  // namespace vantrix::enemies
