/*
 * Applies the process priority through the injected setter. Fijar records the player's choice and
 * applies it, Conectando drops to normal, and Conectado restores the recorded choice.
 */
#include "shell/priority.h"

#include <utility>

#include "shell/log/log.h"

namespace vantrix::shell {

using platform::PriorityLevel;

Priority::Priority(bool altaPrioridad, Setter setter) : alta_(altaPrioridad), setter_(std::move(setter)) {}

void Priority::Fijar(bool altaPrioridad) {
  alta_ = altaPrioridad;
  Aplicar(alta_ ? PriorityLevel::High : PriorityLevel::Normal);
}

void Priority::Conectando() { Aplicar(PriorityLevel::Normal); }

void Priority::Conectado() { Aplicar(alta_ ? PriorityLevel::High : PriorityLevel::Normal); }

// Only the first refusal is logged, unflushed, with the setter's error text. Successes, and any
// later refusals, log nothing.
void Priority::Aplicar(PriorityLevel nivel) {
  std::string error;
  if (setter_(nivel, error) || rechazoAnotado_) return;
  rechazoAnotado_ = true;
  AnyadirLog("ERROR al subir la prioridad : " + error);
}

}  // namespace vantrix::shell
