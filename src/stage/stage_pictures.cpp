/*
 * Decodes stage pictures and sets up their frame layout and transparency from ini settings.
 * DecodificarImagen first checks the width and height that a PNG, BMP or GIF header declares
 * against kMaxLadoImagen, then hands the bytes to the platform loader. CargarImagenFichero reads a
 * file, decodes it, adds it to an image list and applies the settings from LeerMarcos through
 * AjustarImagen. CargarImagenesCarpeta does this for every ".png" file and then every ".bmp" file
 * in a folder, naming each by its file name without blanks.
 */
#include "stage/stage_pictures.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/image_list.h"
#include "platform/ini_file.h"
#include "platform/picture_loader.h"
#include "platform/text.h"
#include "stage/stage_package.h"

namespace vantrix::stage {
namespace fs = std::filesystem;
namespace {

// Reads four bytes as a big-endian unsigned value; the caller has already checked that they exist.
std::uint32_t BigEndian32(const std::string& b, std::size_t at) {
  return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
         (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint8_t(b[at + 3]);
}

// A 4-byte value is read as signed, so 0xFFFFFF9C becomes -100 and llabs then compares 100.
std::int64_t LittleEndian(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t valor = 0;
  for (int i = bytes - 1; i >= 0; --i) valor = (valor << 8) | std::uint8_t(b[at + i]);
  return bytes == 4 ? std::int64_t(std::int32_t(valor)) : std::int64_t(valor);
}

// The size a PNG, BMP or GIF header declares, so that a hostile header never reaches the decoder.
bool TamanyoDeclaradoRazonable(const std::string& bytes) {
  auto razonable = [](std::int64_t ancho, std::int64_t alto) {
    return std::llabs(ancho) <= kMaxLadoImagen && std::llabs(alto) <= kMaxLadoImagen;
  };
  // PNG stores its width and height big-endian at offsets 16 and 20, in the first chunk after the
  // signature.
  if (bytes.size() >= 24 && bytes.compare(1, 3, "PNG") == 0) {
    return razonable(BigEndian32(bytes, 16), BigEndian32(bytes, 20));
  }
  // BMP stores its width and height as 4-byte little-endian values at offsets 18 and 22.
  if (bytes.size() >= 26 && bytes.compare(0, 2, "BM") == 0) {
    return razonable(LittleEndian(bytes, 18, 4), LittleEndian(bytes, 22, 4));
  }
  // GIF stores its screen width and height as 2-byte little-endian values at offsets 6 and 8.
  if (bytes.size() >= 10 && bytes.compare(0, 3, "GIF") == 0) {
    return razonable(LittleEndian(bytes, 6, 2), LittleEndian(bytes, 8, 2));
  }
  // A format not recognised here goes to the loader unchecked.
  return true;
}

bool TieneExtension(const fs::path& fichero, std::string_view extension) {
  return platform::equalsIgnoreCase(fichero.extension().string(), extension);
}

std::vector<fs::path> FicherosConExtension(const fs::path& carpeta, std::string_view extension) {
  std::vector<fs::path> ficheros;
  std::error_code fallo;
  for (const fs::directory_entry& entrada : fs::directory_iterator(carpeta, fallo)) {
    if (entrada.is_regular_file(fallo) && !entrada.is_symlink(fallo) &&
        TieneExtension(entrada.path(), extension)) {
      ficheros.push_back(entrada.path());
    }
  }
  // Sorting by path gives a stable load order whatever order the directory lists.
  std::sort(ficheros.begin(), ficheros.end());
  return ficheros;
}

}  // namespace

platform::PatternLayout PatronDesdeMarcos(int ancho, int alto, const MarcosImagen& marcos) {
  if (marcos.framesH < 1 || marcos.framesV < 1 || marcos.separador < 0) {
    throw std::runtime_error("número de fotogramas no válido");
  }
  // For example, 256 pixels across in 4 frames with a separator of 1 gives frames 63 wide, spaced
  // by 1.
  const platform::PatternLayout patron{ancho / marcos.framesH - marcos.separador,
                                       alto / marcos.framesV - marcos.separador, marcos.separador,
                                       marcos.separador};
  if (patron.patternWidth < 1 || patron.patternHeight < 1) {
    throw std::runtime_error("fotogramas más pequeños que un pixel");
  }
  return patron;
}

Uint32 ColorDeFichero(int color) {
  const auto valor = static_cast<Uint32>(color);
  // The low and high bytes are swapped, the middle byte stays and anything above 24 bits is
  // dropped: 0x123456 becomes 0x563412.
  return ((valor & 0xFF) << 16) | (valor & 0xFF00) | ((valor >> 16) & 0xFF);
}

void AjustarImagen(platform::Picture& imagen, const MarcosImagen& marcos) {
  imagen.setLayout(PatronDesdeMarcos(imagen.width(), imagen.height(), marcos));
  imagen.setTransparent(marcos.transparente);
  // -1, the default, takes the transparent colour from the bottom-left pixel of the first frame.
  if (marcos.transColor == -1) {
    imagen.takeTransparentColorFromBottomLeftOfFirstPattern();
  } else {
    imagen.setTransparentColor(ColorDeFichero(marcos.transColor));
  }
}

platform::SurfacePtr DecodificarImagen(const std::string& bytes) {
  // The header is checked before any decoding, so an oversized declared size never reaches the
  // loader.
  if (!TamanyoDeclaradoRazonable(bytes)) throw std::runtime_error("imagen demasiado grande");
  auto cargada = platform::loadPictureBytes(std::as_bytes(std::span(bytes.data(), bytes.size())));
  if (!cargada) throw std::runtime_error("imagen no válida: " + cargada.error);
  return std::move(cargada.pixels);
}

platform::Picture& CargarImagenFichero(platform::ImageList& lista, std::string_view nombre,
                                       const fs::path& fichero, const MarcosImagen& marcos) {
  platform::SurfacePtr pixeles;
  try {
    pixeles = DecodificarImagen(LeerFichero(fichero));
  } catch (const std::runtime_error& e) {
    // The file name is put in front so the message says which picture failed.
    throw std::runtime_error(fichero.filename().string() + ": " + e.what());
  }
  platform::Picture& imagen = lista.add(nombre, std::move(pixeles));
  // The alpha channel is dropped before the layout and transparent colour are applied.
  imagen.dropAlpha();
  AjustarImagen(imagen, marcos);
  return imagen;
}

MarcosImagen LeerMarcos(const platform::IniFile& ajustes, std::string_view nombreFichero,
                        bool transparentePorDefecto) {
  const std::string enUso = SinBlancos(nombreFichero);
  auto entero = [&](std::string_view clave, int porDefecto) {
    // A section named without blanks wins over one named as given, and the default applies only
    // when neither has the key. For "Nave 1.png", [Nave1.png] overrides [Nave 1.png].
    return ajustes.readInteger(enUso, clave, ajustes.readInteger(nombreFichero, clave, porDefecto));
  };
  auto logico = [&](std::string_view clave, bool porDefecto) {
    return ajustes.readBool(enUso, clave, ajustes.readBool(nombreFichero, clave, porDefecto));
  };
  MarcosImagen marcos;
  // The separator can only be 0 or 1.
  marcos.separador = logico("SeparadorSprite", false) ? 1 : 0;
  marcos.framesV = entero("FramesV", 1);
  marcos.framesH = entero("FramesH", 1);
  marcos.transparente = logico("Transparent", transparentePorDefecto);
  marcos.transColor = entero("TransColor", -1);
  return marcos;
}

void CargarImagenesCarpeta(platform::ImageList& lista, const fs::path& carpeta,
                           const platform::IniFile& ajustes, bool transparentePorDefecto) {
  for (std::string_view extension : {".png", ".bmp"}) {
    for (const fs::path& fichero : FicherosConExtension(carpeta, extension)) {
      const std::string nombre = fichero.filename().string();
      // The list name has its blanks removed, while LeerMarcos gets the full file name and does
      // its own stripping.
      CargarImagenFichero(lista, SinBlancos(nombre), fichero,
                          LeerMarcos(ajustes, nombre, transparentePorDefecto));
    }
  }
}

}  // namespace vantrix::stage
