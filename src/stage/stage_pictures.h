#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/picture.h"
#include "platform/sdl_ptr.h"

namespace vantrix::platform {
class ImageList;
class IniFile;
}  // namespace vantrix::platform

namespace vantrix::stage {

// How a stage file describes the frames of a picture.
struct MarcosImagen {
  int framesH = 1;
  int framesV = 1;
  int separador = 0;  // separator lines between frames: pattern size shrinks and skips grow by it
  bool transparente = true;
  int transColor = -1;  // -1: the bottom-left pixel of the first frame; else R + 256 G + 65536 B
};

// The largest side a stage picture may have; larger ones are refused before decoding.
inline constexpr int kMaxLadoImagen = 16384;

// The pattern layout for a picture of `ancho` x `alto`. Throws std::runtime_error when a frame count is
// below 1, the separator is negative or a pattern would be smaller than one pixel.
platform::PatternLayout PatronDesdeMarcos(int ancho, int alto, const MarcosImagen& marcos);

// 0xRRGGBB from a stage file's colour number (the Windows order: red in the low byte).
Uint32 ColorDeFichero(int color);

// Applies the frames and transparency to a picture that has its pixels.
void AjustarImagen(platform::Picture& imagen, const MarcosImagen& marcos);

// Decodes picture bytes by their content; a header that declares a side above kMaxLadoImagen is refused
// before decoding. Throws std::runtime_error when the bytes are not a picture.
platform::SurfacePtr DecodificarImagen(const std::string& bytes);

// Decodes a picture file (by its content; PNG, BMP, GIF, JPEG) into `lista` under `nombre`, opaque, and
// applies `marcos`. Throws std::runtime_error when it cannot be read or decoded.
platform::Picture& CargarImagenFichero(platform::ImageList& lista, std::string_view nombre,
                                       const std::filesystem::path& fichero, const MarcosImagen& marcos);

// The frame settings of a picture file from a "Graficos.ini"-style file: read under the file's own name,
// then under its name without blanks (the name its item gets), which overrides.
MarcosImagen LeerMarcos(const platform::IniFile& ajustes, std::string_view nombreFichero,
                        bool transparentePorDefecto);

// Loads every "*.png" file of `carpeta`, then every "*.bmp" (extensions in any case, names in order),
// each named by its file name without blanks. A missing folder loads nothing. Throws on a bad picture.
void CargarImagenesCarpeta(platform::ImageList& lista, const std::filesystem::path& carpeta,
                           const platform::IniFile& ajustes, bool transparentePorDefecto);

}  // namespace vantrix::stage
