/*
 * Logs once, when built, that no updates are ever searched for.
 */
#include "program/null_updates.h"

#include "shell/log/log.h"

namespace vantrix::program {

NullUpdates::NullUpdates() { shell::AnyadirLog("[UPDATES] No update engine: nothing is searched for updates", false); }

}  // namespace vantrix::program
