#pragma once

#include <functional>

#include "shell/estado_shell.h"
#include "shell/frame_ports.h"

namespace vantrix::program {

// What the first states need from the main window.
struct EnlacesEstados {
  std::function<void()> limpiarPantalla;      // fills the canvas black and presents it
  std::function<void()> aplicarModoPantalla;  // full screen or windowed, from the settings
  std::function<void(int intervaloMs)> fijarIntervalo;
  std::function<int()> intervaloConfigurado;  // Intervalo of the settings
  std::function<void()> quitarMensajeEspera;
};

// The states that exist so far: start-up (display mode, then on to the title), entering the title,
// and a title screen that only clears the screen. The title menu, the lobby and play are added by
// their own handlers; every other state does nothing yet.
class EstadosIniciales final : public shell::EstadosTick {
 public:
  EstadosIniciales(shell::EstadoShell& estado, EnlacesEstados enlaces);
  shell::FinEstado Ejecutar(shell::EstadoJuego estado) override;

 private:
  void PasarPreMenu();
  void PasarMenu();

  shell::EstadoShell& estado_;
  EnlacesEstados enlaces_;
};

// Intervalo is kept within 0 .. 50 ms.
int IntervaloTemporizador(int intervaloConfigurado);

}  // namespace vantrix::program
