#pragma once

#include <vector>

#include "picture.h"

// The pictures of the player's ship and everything it carries, the explosions and the play screen's
// HUD. content/STYLE.md ("Ship, weapons and HUD pictures") lists their layouts.
namespace vantrix::content {

// "Jugador1".."Jugador8": the default ship in the eight player colours.
std::vector<GeneratedPicture> drawPlayerColours(TypeFaces& faces);
// Every shot of the power-up bar's weapons and the lasers' muzzle glows.
std::vector<GeneratedPicture> drawPlayerShots(TypeFaces& faces);
// Options, loose options, the flame, both shields, the capsule and the pick-up effects.
std::vector<GeneratedPicture> drawShipCompanions(TypeFaces& faces);
// "DisparoEnemigo", the enemies' bullet.
std::vector<GeneratedPicture> drawEnemyShots(TypeFaces& faces);
// "ExplosionMuerte", "Explosion1".."Explosion4" and the shots' spark "ChoqueDisparo".
std::vector<GeneratedPicture> drawExplosions(TypeFaces& faces);
// The power-up bar's cells, the weapon-name box, the speed bar, the score panel and the position marks.
std::vector<GeneratedPicture> drawHudPictures(TypeFaces& faces);

}  // namespace vantrix::content
