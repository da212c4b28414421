#pragma once

#include "program/game_ports.h"
#include "shell/shell_state.h"

// `NullSummary`: no summary is built, so the lobby shows none; coming back to the lobby still ends the
// game's started span, as a summary would. It says once in the log that it stands in for the summary.
namespace vantrix::program {

class NullSummary final : public Summary {
 public:
  explicit NullSummary(shell::ShellState& estado);
  void ConstruirResumen() override { estado_.PartidaIniciada = false; }
  void PintarMedallas() override {}
  void PintarResumen() override {}

 private:
  shell::ShellState& estado_;
};

}  // namespace vantrix::program
