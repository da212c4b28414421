// The content generator: draws the game's own pictures, writes them as the package's folder form
// (PNGs and index.ini), packs that into the program folder's graficos.dxg and draws a contact sheet.
//
//   vantrix_content --fonts <DejaVu folder> --staging <folder> --package <graficos.dxg> --sheet <file.png>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <string>

#include "contact_sheet.h"
#include "picture.h"
#include "platform/dxg_package.h"
#include "staging.h"

namespace {

std::map<std::string, std::filesystem::path> readOptions(int argc, char** argv) {
  std::map<std::string, std::filesystem::path> options;
  for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
  for (const char* required : {"--fonts", "--staging", "--package", "--sheet"}) {
    if (!options.contains(required)) {
      throw std::invalid_argument(std::string("missing ") + required +
                                  "\nusage: vantrix_content --fonts <folder> --staging <folder> "
                                  "--package <file.dxg> --sheet <file.png>");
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
    std::printf("vantrix_content: %zu pictures\n", pictures.size());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vantrix_content: %s\n", error.what());
    return 1;
  }
  SDL_Quit();
  return 0;
}
