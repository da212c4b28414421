// The main window's recorded and replayed input, and the report of a counted run.
#include <algorithm>
#include <fstream>

#include "program/main_window.h"
#include "program/main_window_game.h"
#include "program/main_window_input.h"
#include "program/ship_players.h"
#include "shell/config.h"

namespace vantrix::program {

void TF_Principal::Reproducir(const shell::Replay& replay) {
  // Kept so that a later Grabar writes the replayed run's settings instead of those from the
  // configuration.
  ajustesReplay_ = replay.ajustes;
  // Reads are keyed by ticks_, which Tick increments after each frame.
  DXInput_->Reproducir(replay, [this] { return ticks_; });
  juego_->Naves().FijarAjustes(replay.ajustes);
}

void TF_Principal::Grabar() {
  const shell::Config& c = FicheroConfiguracion_->Valores();
  shell::Replay cabecera;
  cabecera.seed = semilla_;
  // A run at the real rate is written with its timer interval: replayed, it comes close.
  cabecera.fixedStepMs = opciones_.fixedStepMs.value_or(std::clamp(c.Intervalo, 1, shell::kMaxFixedStepMs));
  cabecera.stage = opciones_.stage.value_or("");
  cabecera.ajustes = ajustesReplay_.value_or(shell::AjustesCarrera{c.NumVidas, c.Invulnerable, c.MaxOptions,
                                                                  c.MaxOptionsTotal, c.AceleracionProgresiva,
                                                                  c.InvertirDireccion, c.Nave});
  // Any earlier recording is replaced, and the input is then pointed at the new recorder.
  grabador_.emplace(std::move(cabecera));
  DXInput_->Grabar(*grabador_, [this] { return ticks_; });
}

bool TF_Principal::GuardarGrabacion(const std::filesystem::path& fichero, std::string& error) const {
  if (!grabador_) {
    error = "nothing was recorded";
    return false;
  }
  std::ofstream salida(fichero, std::ios::binary | std::ios::trunc);
  salida << shell::EscribirReplay(grabador_->Grabado());
  salida.close();
  // Checked after close, so a failure while flushing also counts. The error is set only on
  // failure.
  if (!salida) error = "the file cannot be written";
  return static_cast<bool>(salida);
}

std::string TF_Principal::InformeEjecucion() const { return juego_->Informe(); }

}  // namespace vantrix::program
