#include "program/snapshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/canvas.h"

namespace vantrix::program {

namespace fs = std::filesystem;

namespace {

constexpr int kCalidadJpeg = 80;
constexpr int kMaximoCapturas = 1000000;  // a bound on the search, far beyond any real folder

}  // namespace

std::string NombreCaptura(int numero) {
  char nombre[32];
  std::snprintf(nombre, sizeof nombre, "Snapshot%03d.jpg", numero);
  return nombre;
}

std::optional<fs::path> ReservarCaptura(const fs::path& carpeta, std::string& error) {
  for (int numero = 1; numero < kMaximoCapturas; ++numero) {
    const fs::path fichero = carpeta / NombreCaptura(numero);
    // "x": created here or not at all, never opened over a file another snapshot just made.
    std::FILE* f = std::fopen(fichero.string().c_str(), "wbx");
    if (f != nullptr) {
      std::fclose(f);
      return fichero;
    }
    if (errno != EEXIST) {
      error = fichero.string() + ": " + std::strerror(errno);
      return std::nullopt;
    }
  }
  error = "no free snapshot number in " + carpeta.string();
  return std::nullopt;
}

std::optional<fs::path> GuardarCaptura(const platform::Canvas& canvas, const fs::path& carpeta,
                                       std::string& error) {
  std::optional<fs::path> fichero = ReservarCaptura(carpeta, error);
  if (!fichero) return std::nullopt;
  if (canvas.saveJpeg(*fichero, kCalidadJpeg, error)) return fichero;
  std::error_code borrado;
  fs::remove(*fichero, borrado);  // an empty file would only take the number
  return std::nullopt;
}

}  // namespace vantrix::program
