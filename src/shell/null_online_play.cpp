/*
 * Creating the offline online-play object logs once, unflushed, that the game plays offline.
 */
#include "shell/null_online_play.h"

#include "shell/log/log.h"

namespace vantrix::shell {

NullOnlinePlay::NullOnlinePlay() { AnyadirLog("[ONLINE] No online engine: the game plays offline only", false); }

}  // namespace vantrix::shell
