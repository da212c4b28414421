/*
 * Maps a stage-end state to the one-letter code the state message carries, and to its enumerator
 * name for reports.
 */
#include "shell/players.h"

namespace vantrix::shell {

// efnNada, and any value outside the four enumerators, falls out of the switch and gives 'N'.
char LetraFinNivel(TEstadoFinNivel estado) {
  switch (estado) {
    case TEstadoFinNivel::efnCompletado:
      return 'C';
    case TEstadoFinNivel::efnFallado:
      return 'F';
    case TEstadoFinNivel::efnAbortado:
      return 'A';
    case TEstadoFinNivel::efnNada:
      break;
  }
  return 'N';
}

const char* NombreFinNivel(TEstadoFinNivel estado) {
  switch (estado) {
    case TEstadoFinNivel::efnCompletado:
      return "efnCompletado";
    case TEstadoFinNivel::efnFallado:
      return "efnFallado";
    case TEstadoFinNivel::efnAbortado:
      return "efnAbortado";
    case TEstadoFinNivel::efnNada:
      break;
  }
  // Unmatched values report as efnNada, as in LetraFinNivel.
  return "efnNada";
}

}  // namespace vantrix::shell
