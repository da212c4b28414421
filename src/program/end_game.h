#pragma once

namespace vantrix::program {

struct Game;

// Leaving the game for the title. With `preguntar` the player is asked first, by role: a dedicated
// host may minimise instead, a host or master may restart, anyone else answers yes or no. "No" and
// "cancel" are always the third button, so that no answer but the first leaves or restarts.
void AcabarPartida(Game& juego, bool preguntar);

}  // namespace vantrix::program
