#pragma once

#include <filesystem>
#include <vector>

#include "picture.h"

// The pictures the program reads from its folders rather than from a package: the start window's
// logos, the country flags and the player ships. Each picture's name is its path in the program
// folder ("Graficos/Logo.bmp", "Paises/es.gif", "Naves/Default.bmp"); the extension picks the format.
namespace vantrix::content {

std::vector<GeneratedPicture> drawLogos(TypeFaces& faces);
std::vector<GeneratedPicture> drawFlags(TypeFaces& faces);
std::vector<GeneratedPicture> drawPlayerShips(TypeFaces& faces);

// Every picture above, in the order the contact sheet shows them.
std::vector<GeneratedPicture> drawProgramFolderPictures(TypeFaces& faces);

// Writes each picture under `folder`: ".bmp" as a 24-bit BMP, ".gif" as a GIF89a. Each file is read back
// and compared with what was drawn, so a file the program could not read never ships.
void writeProgramFolder(const std::vector<GeneratedPicture>& pictures, const std::filesystem::path& folder);

}  // namespace vantrix::content
