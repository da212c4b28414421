// The content generator: draws the game's own pictures, writes them as the package's folder form
// (PNGs and index.ini), packs that into the program folder's graficos.dxg and draws a contact sheet.
//
// It also draws the built-in enemy pictures into Enemigos/enemigos.dxg, writes the built-in
// Enemigos.ini next to it, and draws a contact sheet of those pictures. Last it writes our stages into
// the program folder's "Mapas" (one as a folder, one as a zip archive) with a contact sheet of their
// pictures and views, each carrying the music tracks the sound generator wrote for it.
//
// And it draws the pictures the program reads straight from its folders (the start window's logos,
// the country flags, the player ships) into the program folder, with a contact sheet of their own.
//
//   vantrix_content --fonts <DejaVu folder> --staging <folder> --package <graficos.dxg> --sheet <file.png>
//                   --enemy-staging <folder> --enemy-package <enemigos.dxg> --enemy-sheet <file.png>
//                   --stages <Mapas folder> --stage-staging <folder> --stage-sheet <file.png>
//                   --stage-music <folder>
//                   --program-folder <folder> --program-sheet <file.png>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <string>

#include "contact_sheet.h"
#include "enemy_catalogue.h"
#include "enemy_settings_file.h"
#include "picture.h"
#include "platform/dxg_package.h"
#include "program_folder.h"
#include "stage_plan.h"
#include "staging.h"

namespace {

std::map<std::string, std::filesystem::path> readOptions(int argc, char** argv) {
  std::map<std::string, std::filesystem::path> options;
  for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
  for (const char* required : {"--fonts", "--staging", "--package", "--sheet", "--enemy-staging",
                               "--enemy-package", "--enemy-sheet", "--stages", "--stage-staging",
                               "--stage-sheet", "--stage-music", "--program-folder", "--program-sheet"}) {
    if (!options.contains(required)) {
      throw std::invalid_argument(std::string("missing ") + required +
                                  "\nusage: vantrix_content --fonts <folder> --staging <folder> "
                                  "--package <file.dxg> --sheet <file.png> --enemy-staging <folder> "
                                  "--enemy-package <file.dxg> --enemy-sheet <file.png> --stages <folder> "
                                  "--stage-staging <folder> --stage-sheet <file.png> --stage-music <folder> "
                                  "--program-folder <folder> --program-sheet <file.png>");
    }
  }
  return options;
}

void pack(const std::filesystem::path& staging, const std::filesystem::path& package) {
  std::filesystem::create_directories(package.parent_path());
  std::string error;
  if (!vantrix::platform::packDxgFolder(staging, package, error)) throw std::runtime_error(error);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const auto options = readOptions(argc, argv);
    if (SDL_Init(0) != 0) throw std::runtime_error(SDL_GetError());
    using namespace vantrix::content;
    TypeFaces faces(options.at("--fonts"));
    const auto pictures = drawAllPictures(faces);
    writeStaging(pictures, options.at("--staging"));
    pack(options.at("--staging"), options.at("--package"));
    writeContactSheet(pictures, faces, options.at("--sheet"));
    const auto enemyPictures = drawAllEnemyPictures(faces);
    writeStaging(enemyPictures, options.at("--enemy-staging"));
    pack(options.at("--enemy-staging"), options.at("--enemy-package"));
    writeEnemySettings(enemyPictures, options.at("--enemy-package").parent_path() / "Enemigos.ini");
    writeContactSheet(enemyPictures, faces, options.at("--enemy-sheet"), "Enemigos/enemigos.dxg");
    const auto stagePictures = writeStages(enemyPictures, options.at("--stages"),
                                           options.at("--stage-staging"), options.at("--stage-music"));
    writeContactSheet(stagePictures, faces, options.at("--stage-sheet"), "Mapas: our stages");
    const auto folderPictures = drawProgramFolderPictures(faces);
    writeProgramFolder(folderPictures, options.at("--program-folder"));
    writeContactSheet(folderPictures, faces, options.at("--program-sheet"), "Graficos, Paises and Naves");
    std::printf(
        "vantrix_content: %zu pictures, %zu enemy pictures, %zu stage pictures, %zu program folder "
        "pictures\n",
        pictures.size(), enemyPictures.size(), stagePictures.size(), folderPictures.size());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vantrix_content: %s\n", error.what());
    return 1;
  }
  SDL_Quit();
  return 0;
}
