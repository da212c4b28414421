#pragma once

#include <string>
#include <vector>

#include "picture.h"

namespace vantrix::content {

// A picture a skin names by file ("cockpit.bmp"), read from the program folder's Graficos.
struct SkinFile {
  std::string name;
  SurfacePtr pixels;
};

// The lobby's cockpit, chat display, player LEDs, button icons and lives, as graficos.dxg holds them
// ("Cockpit", "DisplayChat", "LedJugador1".."8", "MenuChat", "MenuJugar", "MenuSalir", "MenuFase", "Vida").
std::vector<GeneratedPicture> drawLobbyPictures(TypeFaces& faces);
// The same pictures as the default skin files ("cockpit.bmp", "display.bmp", "ledsleft.bmp", ...).
std::vector<SkinFile> drawLobbyFiles();

}  // namespace vantrix::content
