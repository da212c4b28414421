/*
 * Logs once, on construction, that game messages will be dropped, and writes each error's code and
 * text to the log.
 */
#include "online/null_online_handler.h"

#include <string>

#include "shell/log/log.h"

namespace vantrix::online {

NullOnlineHandler::NullOnlineHandler() {
  shell::AnyadirLog("[ONLINE] No game above the online engine: game messages are dropped", false);
}

void NullOnlineHandler::OnError(int codError, std::string_view texto) {
  shell::AnyadirLog("[ONLINE] ERROR : " + std::to_string(codError) + " - " + std::string(texto), true);
}

}  // namespace vantrix::online
