/*
 * Logs once, when built, that the settings file alone sets the game.
 */
#include "program/null_windows.h"

#include "shell/log/log.h"

namespace vantrix::program {

NullWindows::NullWindows() { shell::AnyadirLog("[WINDOWS] No options window: the settings file alone sets the game", false); }

}  // namespace vantrix::program
