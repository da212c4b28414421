/*
 * Gives free heap memory back to the system through glibc's malloc_trim.
 */
#include "shell/util/memory.h"

#include <malloc.h>

namespace vantrix::shell {

void LiberarMemoria(bool activado) {
  if (activado) malloc_trim(0);
}

}  // namespace vantrix::shell
