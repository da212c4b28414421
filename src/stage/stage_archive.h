#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/zip_archive.h"

namespace vantrix::stage {

// A stage archive: one top folder named by the stage's identifier holding the package. Opening it checks
// every entry name (plain names only, all under the top folder), so a refused archive is never partly
// used; unpacking adds the platform reader's checks (no links, sizes capped, files created new).
class ArchivoMapa {
 public:
  struct Fichero {
    std::string ruta;  // below the top folder, "/"-separated
    bool carpeta = false;
  };

  static std::unique_ptr<ArchivoMapa> Abrir(const std::filesystem::path& archivo,
                                            std::string_view carpetaSuperior, std::string& error);
  static std::unique_ptr<ArchivoMapa> AbrirMemoria(std::string bytes, std::string_view carpetaSuperior,
                                                   std::string& error);

  ArchivoMapa(std::unique_ptr<platform::ZipArchive> zip, std::string carpetaSuperior,
              std::vector<Fichero> ficheros);

  // The spelling of the top folder in the archive.
  const std::string& CarpetaSuperior() const { return carpetaSuperior_; }
  const std::vector<Fichero>& Ficheros() const { return ficheros_; }
  // The entry at `ruta` below the top folder, compared ignoring case; null when absent.
  const Fichero* Buscar(std::string_view ruta) const;
  // The bytes of a file entry, at most `maxBytes`; nothing when missing, a folder, too big or unreadable.
  std::optional<std::string> Leer(std::string_view ruta, std::uint64_t maxBytes) const;
  // Unpacks the archive into `destino` (created), so that the stage folder is
  // `destino / carpetaSuperior()`. On failure nothing is left inside `destino`.
  bool Extraer(const std::filesystem::path& destino, std::string& error) const;

 private:
  static std::unique_ptr<ArchivoMapa> Comprobar(std::unique_ptr<platform::ZipArchive> zip,
                                                std::string_view carpetaSuperior, std::string& error);

  std::unique_ptr<platform::ZipArchive> zip_;
  std::string carpetaSuperior_;
  std::vector<Fichero> ficheros_;
};

}  // namespace vantrix::stage
