#include "shell/players.h"

namespace vantrix::shell {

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

}  // namespace vantrix::shell
