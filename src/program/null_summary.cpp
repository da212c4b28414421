/*
 * Logs once, when built, that there is no stage summary for the lobby.
 */
#include "program/null_summary.h"

#include "shell/log/log.h"

namespace vantrix::program {

NullSummary::NullSummary(shell::ShellState& estado) : estado_(estado) {
  shell::AnyadirLog("[SUMMARY] No stage summary: the lobby shows none", false);
}

}  // namespace vantrix::program
