#pragma once

#include <functional>

// `Windows`: the options window, as the game states use it. The windows' code implements it;
// `NullWindows` stands in until then.
namespace vantrix::program {

class Windows {
 public:
  virtual ~Windows() = default;
  // The settings name no account yet: the options window opens before the title menu.
  virtual bool FaltaCuenta() const = 0;
  // The options window; `alCerrar(cancelada)` runs once it closes.
  virtual void AbrirOpciones(std::function<void(bool cancelada)> alCerrar) = 0;
};

}  // namespace vantrix::program
