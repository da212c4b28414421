#pragma once

#include "shell/closing.h"
#include "shell/frame.h"

namespace vantrix::program {

class TF_Principal;

// The main window seen by the tick and by the closing order: its own steps, and the engines it owns.
class MainWindowPorts final : public shell::TareasTick, public shell::MundoTick, public shell::ClosingSteps {
 public:
  explicit MainWindowPorts(TF_Principal& principal) : principal_(principal) {}

  shell::PuertosTick tick();

  // TareasTick
  void EjecutarPendientes() override;
  // MundoTick: the sprite engine's world offset.
  double X() const override;
  double Y() const override;
  void Fijar(double x, double y) override;

  // ClosingSteps
  void DetenerTemporizador() override;
  void ProcesarMensajes() override;
  void GrabarConfiguracion() override;
  void DetenerHilos() override {}  // no engine runs worker threads yet
  void LiberarListasNombres() override;
  void LiberarFase() override;
  void LiberarMapas() override;
  void RetirarJugadorLocal() override;
  void LiberarConfiguracionYSuperficie() override;
  void LiberarMotores() override;
  void LiberarListasJuego() override {}  // the players and enemies are freed with their engines
  void BorrarCarpetaUnzip() override;

 private:
  TF_Principal& principal_;
};

}  // namespace vantrix::program
