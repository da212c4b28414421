#include "sound/null_sound.h"

#include "shell/log/log.h"

namespace vantrix::sound {

// Logs once, when built, that the game runs without sound.
NullSound::NullSound() { shell::AnyadirLog("[SOUND] No sound engine: the game runs silently", false); }

}  // namespace vantrix::sound
