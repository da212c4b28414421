#pragma once

#include "shell/frame.h"
#include "shell/null_frame_ports.h"
#include "shell/closing.h"

namespace vantrix::program {

class TF_Principal;

// The main window seen by the tick and by the closing order. Engines that do not exist yet stand in
// as null ports (sound, online); each is replaced here when its engine lands.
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
  bool OnlineConectado() const override { return false; }  // no online engine yet
  void CerrarPartida() override {}
  void PararMusica() override {}  // no sound engine yet
  void ProcesarMensajes() override;
  void GrabarConfiguracion() override;
  void DetenerHilos() override {}  // no engine runs worker threads yet
  void LiberarListasNombres() override;
  void LiberarFase() override;
  void LiberarMapas() override;
  void RetirarJugadorLocal() override;
  void LiberarConfiguracionYSuperficie() override;
  void LiberarMotores() override;
  void LiberarListasJuego() override {}  // ships and enemies are not built yet
  void BorrarCarpetaUnzip() override;

 private:
  TF_Principal& principal_;
  shell::SonidoNulo sonido_;
};

}  // namespace vantrix::program
