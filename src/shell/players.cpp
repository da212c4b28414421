#include "shell/players.h"

namespace vantrix::shell {

char LetraFinNivel(EstadoFinNivel estado) {
  switch (estado) {
    case EstadoFinNivel::efnCompletado:
      return 'C';
    case EstadoFinNivel::efnFallado:
      return 'F';
    case EstadoFinNivel::efnAbortado:
      return 'A';
    case EstadoFinNivel::efnNada:
      break;
  }
  return 'N';
}

}  // namespace vantrix::shell
