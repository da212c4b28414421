/*
 * Runs the closing steps once, in a fixed order; the `cerrando_` flag refuses any call made while
 * a close is in progress.
 */
#include "shell/closing.h"

namespace vantrix::shell {

bool Closing::FormClose(ClosingSteps& pasos, OnlinePlay& online, sound::Sound& sonido) {
  if (cerrando_) return false;
  cerrando_ = true;
  pasos.DetenerTemporizador();
  if (online.Estoy_Conectado()) online.CerrarPartida();
  sonido.DetenerMusica(0);
  // Pending events are processed once before the settings are saved, and again after the engines
  // have been freed.
  pasos.ProcesarMensajes();
  pasos.GrabarConfiguracion();
  pasos.DetenerHilos();
  pasos.LiberarListasNombres();
  pasos.LiberarFase();
  pasos.LiberarMapas();
  pasos.RetirarJugadorLocal();
  pasos.LiberarConfiguracionYSuperficie();
  pasos.LiberarMotores();
  pasos.ProcesarMensajes();
  pasos.LiberarListasJuego();
  pasos.BorrarCarpetaUnzip();
  return true;
}

}  // namespace vantrix::shell
