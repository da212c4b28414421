/*
 * Creating the lobby object logs once, unflushed, that hosted games are not published.
 */
#include "shell/null_web_lobby.h"

#include "shell/log/log.h"

namespace vantrix::shell {

NullWebLobby::NullWebLobby() { AnyadirLog("[WEB] No web engine: hosted games are not published", false); }

}  // namespace vantrix::shell
