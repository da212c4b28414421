#pragma once

#include "program/updates.h"

// `NullUpdates`: finds no update, and says once in the log that it stands in for the update engine.
namespace vantrix::program {

class NullUpdates final : public Updates {
 public:
  NullUpdates();
  void BuscarActualizaciones() override {}
  void TrabajoActualizador() override {}
  void ActualizarFase(std::string_view) override {}
};

}  // namespace vantrix::program
