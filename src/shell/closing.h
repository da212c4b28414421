#pragma once

#include "shell/online_play.h"
#include "sound/sound.h"

namespace vantrix::shell {

// What closing the main window does of its own, step by step; the online game and the music are left
// through their engines' ports. The order is fixed in `Closing::FormClose`.
class ClosingSteps {
 public:
  virtual ~ClosingSteps() = default;
  virtual void DetenerTemporizador() = 0;
  virtual void ProcesarMensajes() = 0;  // pending events, without a tick
  virtual void GrabarConfiguracion() = 0;
  virtual void DetenerHilos() = 0;          // cancels and joins every worker thread
  virtual void LiberarListasNombres() = 0;  // ListaPaises, ListaLenguajes, ListaNaves
  virtual void LiberarFase() = 0;
  virtual void LiberarMapas() = 0;         // ListaMapas and InfoMapaActual
  virtual void RetirarJugadorLocal() = 0;  // dead, and swept from the sprite engine
  virtual void LiberarConfiguracionYSuperficie() = 0;
  virtual void LiberarMotores() = 0;      // sound, online, chat and update engines
  virtual void LiberarListasJuego() = 0;  // ListaJugadores, ListaEnemigos, ListaBases
  virtual void BorrarCarpetaUnzip() = 0;
};

// Runs the closing steps once. The timer stops first, so no tick can run while the online game is
// being left (leaving it saves, publishes and waits); worker threads are joined before anything they
// write to is freed. A second call, from inside a step, is refused: returns false.
class Closing {
 public:
  bool FormClose(ClosingSteps& pasos, OnlinePlay& online, sound::Sound& sonido);
  bool Cerrando() const { return cerrando_; }

 private:
  bool cerrando_ = false;
};

}  // namespace vantrix::shell
