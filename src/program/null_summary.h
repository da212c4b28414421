#pragma once

#include "program/game_ports.h"

// `NullSummary`: no summary is built, so the lobby shows none. It says once in the log that it stands
// in for the stage summary.
namespace vantrix::program {

class NullSummary final : public Summary {
 public:
  NullSummary();
  void ConstruirResumen() override {}
  void PintarMedallas() override {}
  void PintarResumen() override {}
};

}  // namespace vantrix::program
