#include "shell/ship_list.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <system_error>

#include "platform/sdl_ptr.h"
#include "shell/log/log.h"
#include "shell/util/file_names.h"

namespace vantrix::shell {

namespace fs = std::filesystem;

namespace {

constexpr int kFotogramas = 10;
constexpr int kAnchoMaximo = 1025;
constexpr int kBitsMinimos = 16;

std::string Minusculas(std::string texto) {
  std::transform(texto.begin(), texto.end(), texto.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return texto;
}

// Why a picture cannot be a ship, as the end of its log line; nothing when it can.
std::optional<std::string> Rechazo(const SDL_Surface& imagen) {
  if (imagen.w % kFotogramas != 0) return " no es divisible por 10 horizontalmente";
  if (imagen.w >= kAnchoMaximo) return " tiene más de 1025 pixes horizontales";
  // Counted in bytes: SDL reports 16-bit 5-5-5 pictures as 15 bits.
  if (imagen.format->BytesPerPixel * 8 < kBitsMinimos) return " tiene menos de 16 bits de color";
  return std::nullopt;
}

}  // namespace

std::vector<std::string> LeerListaNaves(const fs::path& carpetaNaves) {
  std::vector<std::string> naves;
  std::error_code error;
  for (fs::directory_iterator it(carpetaNaves, error), fin; !error && it != fin; it.increment(error)) {
    const std::string fichero = it->path().filename().string();
    if (!it->is_regular_file(error) || ExtensionMayusculas(fichero) != ".BMP") continue;
    const platform::SurfacePtr imagen(SDL_LoadBMP(it->path().c_str()));
    if (!imagen) {
      AnyadirLog("ERROR la nave " + fichero + " no se puede leer : " + SDL_GetError());
      continue;
    }
    if (const std::optional<std::string> rechazo = Rechazo(*imagen)) {
      AnyadirLog("ERROR la nave " + fichero + *rechazo);
      continue;
    }
    naves.push_back(Minusculas(it->path().stem().string()));
  }
  // The folder's listing order is arbitrary here; a sorted list reads the same on every machine.
  std::sort(naves.begin(), naves.end());
  naves.erase(std::unique(naves.begin(), naves.end()), naves.end());
  return naves;
}

}  // namespace vantrix::shell
