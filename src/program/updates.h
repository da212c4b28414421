#pragma once

#include <string_view>

// `Updates`: the update engine (`TBRMActualizacion`) and its window, as the game states use them. The
// update engine implements it; `NullUpdates` stands in until then.
namespace vantrix::program {

class Updates {
 public:
  virtual ~Updates() = default;
  // Starts the background search for updates of the program, languages, ships and stages.
  virtual void BuscarActualizaciones() = 0;
  // Shows what the search found, once the title menu is on screen.
  virtual void TrabajoActualizador() = 0;
  // Downloads the newer version of an installed stage.
  virtual void ActualizarFase(std::string_view identificador) = 0;
};

}  // namespace vantrix::program
