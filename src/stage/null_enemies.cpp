/*
 * Logs once, on construction, that stages play without enemies.
 */
#include "stage/null_enemies.h"

#include "shell/log/log.h"

namespace vantrix::stage {

NullEnemies::NullEnemies() { shell::AnyadirLog("[ENEMIES] No enemy engine: stages play without enemies", false); }

}  // namespace vantrix::stage
