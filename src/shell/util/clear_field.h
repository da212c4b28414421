#pragma once

#include <vector>

#include "platform/sprite_handle.h"

namespace vantrix::platform {
class SpriteEngine;
}

namespace vantrix::shell {

// Every enemy (bases and bosses included), enemy shot, capsule, loose option, explosion and player
// shot becomes invisible and is marked dead; then ListaEnemigos and ListaBases are emptied. Ships
// and scenery stay. The engine's next sweep removes what was killed.
void LimpiarCampo(platform::SpriteEngine& motor, std::vector<platform::SpriteHandle>& ListaEnemigos,
                  std::vector<platform::SpriteHandle>& ListaBases);

}  // namespace vantrix::shell
