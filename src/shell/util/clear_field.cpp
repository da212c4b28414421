/*
 * Walks every sprite in the engine once and kills those whose kind SeLimpia selects, then empties
 * the caller's enemy and base lists, so they keep no handles to sprites that are about to be
 * removed.
 */
#include "shell/util/clear_field.h"

#include "platform/sprite.h"
#include "platform/sprite_engine.h"
#include "shell/sprite_kinds.h"

namespace vantrix::shell {

namespace {

bool SeLimpia(int kind) {
  switch (kind) {
    case tsEnemigo:
    case tsDisparoEnemigo:
    case tsCapsula:
    case tsOptionSuelta:
    case tsExplosion:
    case tsDisparoJugador:
      return true;
    // Players, map objects, backgrounds, stars, chat and untagged sprites are kept.
    default:
      return false;
  }
}

}  // namespace

void LimpiarCampo(platform::SpriteEngine& motor, std::vector<platform::SpriteHandle>& ListaEnemigos,
                  std::vector<platform::SpriteHandle>& ListaBases) {
  motor.forEach([](platform::Sprite& sprite) {
    if (!SeLimpia(sprite.kind)) return;
    sprite.visible = false;
    sprite.kill();
  });
  ListaEnemigos.clear();
  ListaBases.clear();
}

}  // namespace vantrix::shell
