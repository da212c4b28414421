#pragma once

#include "program/windows.h"

// `NullWindows`: no account is ever missing, and the options window closes at once, accepted. It says once in the log that it stands in for the windows.
namespace vantrix::program {

class NullWindows final : public Windows {
 public:
  NullWindows();
  bool FaltaCuenta() const override { return false; }
  void AbrirOpciones(std::function<void(bool cancelada)> alCerrar) override {
    if (alCerrar) alCerrar(false);
  }
};

}  // namespace vantrix::program
