#pragma once

namespace vantrix::ship {
class PlayerList;
}

// `JugadorVisto`, the ship the camera follows, moved to the next (or previous) player that has the
// stage and is not the one already followed.
namespace vantrix::program {

void CambiarJugadorVisto(ship::PlayerList& lista, bool siguiente);

}  // namespace vantrix::program
