/*
 * Two FuenteMapa readers. The folder one resolves names with FicheroEnCarpeta and reads the whole
 * file. The archive one looks entries up in the ArchivoMapa and reads them capped at
 * kMaxBytesFicheroMapa.
 */
#include "stage/stage_source.h"

#include <stdexcept>

#include "platform/paths.h"
#include "stage/stage_package.h"

namespace vantrix::stage {

std::optional<std::string> FuenteCarpeta::Leer(std::string_view nombre) const {
  const auto fichero = FicheroEnCarpeta(carpeta_, nombre);
  if (!fichero) return std::nullopt;
  return LeerFichero(*fichero);
}

bool FuenteCarpeta::Existe(std::string_view nombre) const {
  return FicheroEnCarpeta(carpeta_, nombre).has_value();
}

const ArchivoMapa::Fichero* FuenteArchivo::Fichero(std::string_view nombre) const {
  // Tries the name as given, then without blanks. Names that are not plain are skipped and folder
  // entries never match, so the first file entry found wins.
  for (const std::string& probado : {std::string(nombre), SinBlancos(nombre)}) {
    if (!platform::isPlainName(probado)) continue;
    const ArchivoMapa::Fichero* entrada = archivo_->Buscar(probado);
    if (entrada != nullptr && !entrada->carpeta) return entrada;
  }
  return nullptr;
}

std::optional<std::string> FuenteArchivo::Leer(std::string_view nombre) const {
  const ArchivoMapa::Fichero* entrada = Fichero(nombre);
  if (entrada == nullptr) return std::nullopt;
  auto bytes = archivo_->Leer(entrada->ruta, kMaxBytesFicheroMapa);
  // An entry that is listed but cannot be read is an error, not a missing file.
  if (!bytes) throw std::runtime_error("no se puede leer " + entrada->ruta + " del archivo");
  return bytes;
}

bool FuenteArchivo::Existe(std::string_view nombre) const { return Fichero(nombre) != nullptr; }

}  // namespace vantrix::stage
