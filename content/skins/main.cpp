// Draws the pictures the shipped skins name and writes the skin files:
//
//   vantrix_skin_content --fonts <DejaVu folder> --graficos <folder> --skins <folder>
//
// Pictures go to Graficos as BMP files (skins read pictures by file name), skins to Skins.

#include <SDL.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "lobby_art.h"
#include "skin_ini.h"
#include "title_art.h"

namespace {

namespace fs = std::filesystem;
using namespace vantrix::content;

std::map<std::string, fs::path> readOptions(int argc, char** argv) {
  std::map<std::string, fs::path> options;
  for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
  for (const char* required : {"--fonts", "--graficos", "--skins"}) {
    if (!options.contains(required)) {
      throw std::invalid_argument(std::string("missing ") + required +
                                  "\nusage: vantrix_skin_content --fonts <folder> --graficos <folder> "
                                  "--skins <folder>");
    }
  }
  return options;
}

void writeBmp(const SkinFile& file, const fs::path& folder) {
  const fs::path path = folder / file.name;
  if (SDL_SaveBMP(file.pixels.get(), path.string().c_str()) != 0) {
    throw std::runtime_error("cannot write " + path.string() + ": " + SDL_GetError());
  }
}

void writeText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<SkinFile> allPictures(TypeFaces& faces) {
  std::vector<SkinFile> files = drawLobbyFiles();
  auto add = [&files](std::vector<SkinFile> more) {
    for (auto& file : more) files.push_back(std::move(file));
  };
  add(drawTitleFiles(faces, "vantrix", vantrixMood()));
  add(drawTitleFiles(faces, "crack", crackMood()));
  add(drawSharedTitleFiles());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const auto options = readOptions(argc, argv);
    if (SDL_Init(0) != 0) throw std::runtime_error(SDL_GetError());
    TypeFaces faces(options.at("--fonts"));
    fs::create_directories(options.at("--graficos"));
    fs::create_directories(options.at("--skins"));
    const auto pictures = allPictures(faces);
    for (const SkinFile& file : pictures) writeBmp(file, options.at("--graficos"));
    writeText(options.at("--skins") / "Vantrix.ini", vantrixSkin());
    writeText(options.at("--skins") / "Crack.ini", crackSkin());
    std::printf("vantrix_skin_content: %zu pictures, 2 skins\n", pictures.size());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vantrix_skin_content: %s\n", error.what());
    return 1;
  }
  SDL_Quit();
  return 0;
}
