#pragma once

namespace vantrix::shell {

// Hands freed heap memory back to the system when the `LiberarMemoria` setting is on (called on
// entering the lobby, after a stage has been freed).
void LiberarMemoria(bool activado);

}  // namespace vantrix::shell
