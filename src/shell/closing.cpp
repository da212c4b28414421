#include "shell/closing.h"

namespace vantrix::shell {

bool Closing::FormClose(ClosingSteps& pasos) {
  if (cerrando_) return false;
  cerrando_ = true;
  pasos.DetenerTemporizador();
  if (pasos.OnlineConectado()) pasos.CerrarPartida();
  pasos.PararMusica();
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
