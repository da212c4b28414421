/*
 * Collects the logo, flag and player-ship pictures and writes each to its path under a folder,
 * with the extension choosing BMP or GIF. Each file is then loaded back with SDL_image, converted
 * to the canvas's 32-bit form and compared pixel by pixel with the drawn surface. Any failure or
 * mismatch throws, which stops the run.
 */
#include "program_folder.h"

#include <SDL_image.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "gif_writer.h"

namespace vantrix::content {
namespace {

// Plain 24-bit BMPs: the ship list takes 16, 24 and 32 bits, and 24 is what players paint ships in.
constexpr int kBmpBits = 24;

// The file as the program will see it, in the canvas's 32-bit form; throws when it does not read.
SurfacePtr readBack(const std::filesystem::path& file) {
  SurfacePtr read(IMG_Load(file.c_str()));
  if (!read) throw std::runtime_error("cannot read back " + file.string() + ": " + IMG_GetError());
  // Converting puts the loaded file in the drawn surface's form, so at() values compare directly.
  SurfacePtr converted(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_XRGB8888, 0));
  if (!converted) throw std::runtime_error("cannot convert " + file.string() + ": " + SDL_GetError());
  return converted;
}

void expectSamePixels(SDL_Surface& drawn, SDL_Surface& read, const std::filesystem::path& file) {
  Canvas a(drawn);
  Canvas b(read);
  bool same = a.width() == b.width() && a.height() == b.height();
  // A size mismatch skips the loops, and they stop at the first differing pixel.
  for (int y = 0; same && y < a.height(); ++y) {
    for (int x = 0; same && x < a.width(); ++x) same = a.at(x, y) == b.at(x, y);
  }
  if (!same) throw std::runtime_error(file.string() + " does not read back as drawn");
}

void writeBmp(SDL_Surface& pixels, const std::filesystem::path& file) {
  // BGR24 gives SDL_SaveBMP a 24-bit surface to write.
  SurfacePtr rgb(SDL_ConvertSurfaceFormat(&pixels, SDL_PIXELFORMAT_BGR24, 0));
  if (!rgb || SDL_SaveBMP(rgb.get(), file.c_str()) != 0)
    throw std::runtime_error("cannot write " + file.string() + ": " + SDL_GetError());
  // Reloading the raw file checks the bit depth on disk, which the later pixel comparison cannot
  // see.
  SurfacePtr raw(SDL_LoadBMP(file.c_str()));
  if (!raw || raw->format->BitsPerPixel != kBmpBits)
    throw std::runtime_error(file.string() + " is not a 24-bit BMP");
}

void writeGif(SDL_Surface& pixels, const std::filesystem::path& file) {
  const std::vector<std::uint8_t> bytes = encodeGif(pixels);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

void writeOne(const GeneratedPicture& picture, const std::filesystem::path& file) {
  // Creates subfolders such as Naves/ from the picture's path.
  std::filesystem::create_directories(file.parent_path());
  const std::string extension = file.extension().string();
  if (extension == ".bmp") {
    writeBmp(*picture.pixels, file);
  } else if (extension == ".gif") {
    writeGif(*picture.pixels, file);
  } else {
    throw std::invalid_argument("no writer for " + file.string());
  }
  // This runs after either writer, so a file that loads differently from what was drawn throws
  // here.
  expectSamePixels(*picture.pixels, *readBack(file), file);
}

}  // namespace

std::vector<GeneratedPicture> drawProgramFolderPictures(TypeFaces& faces) {
  std::vector<GeneratedPicture> all;
  // Families run in this order, and their pictures are moved out of each returned vector.
  for (const auto family : {drawLogos, drawFlags, drawPlayerShips}) {
    for (auto& picture : family(faces)) all.push_back(std::move(picture));
  }
  return all;
}

void writeProgramFolder(const std::vector<GeneratedPicture>& pictures, const std::filesystem::path& folder) {
  // Writing stops at the first picture that throws, and files already written stay on disk.
  for (const auto& picture : pictures) writeOne(picture, folder / picture.name);
}

}  // namespace vantrix::content
