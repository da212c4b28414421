/*
 * Constructing the offline sink logs, once per instance, that ship messages go nowhere.
 */
#include "ship/ship_messages.h"

#include "shell/log/log.h"

namespace vantrix::ship {

NullShipMessages::NullShipMessages() {
  shell::AnyadirLog("[ONLINE] No online engine: ships send no messages", false);
}

}  // namespace vantrix::ship
