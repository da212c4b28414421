#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "stage/stage_archive.h"

namespace vantrix::stage {

// The files directly inside a stage package, read where they lie: a folder, or an archive read in
// place (the catalogue never unpacks). Names are plain names matched ignoring case.
class FuenteMapa {
 public:
  virtual ~FuenteMapa() = default;
  // Nothing when the file is missing or is not a plain name; throws when it exists but cannot be read.
  virtual std::optional<std::string> Leer(std::string_view nombre) const = 0;
  virtual bool Existe(std::string_view nombre) const = 0;
};

class FuenteCarpeta : public FuenteMapa {
 public:
  explicit FuenteCarpeta(std::filesystem::path carpeta) : carpeta_(std::move(carpeta)) {}
  std::optional<std::string> Leer(std::string_view nombre) const override;
  bool Existe(std::string_view nombre) const override;

 private:
  std::filesystem::path carpeta_;
};

class FuenteArchivo : public FuenteMapa {
 public:
  explicit FuenteArchivo(std::unique_ptr<ArchivoMapa> archivo) : archivo_(std::move(archivo)) {}
  std::optional<std::string> Leer(std::string_view nombre) const override;
  bool Existe(std::string_view nombre) const override;

 private:
  const ArchivoMapa::Fichero* Fichero(std::string_view nombre) const;
  std::unique_ptr<ArchivoMapa> archivo_;
};

}  // namespace vantrix::stage
