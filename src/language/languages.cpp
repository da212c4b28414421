/*
 * Keeps the installed languages, the selected index and the loaded texts. LeerLenguajes fills the
 * list and loads one language. CambiarLenguaje writes the current language back before loading the
 * next, so each file gains any keys it lacks. Every read and write goes through FicheroLenguaje,
 * and failures are logged, not thrown.
 */
#include "language/languages.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include "language/language_folder.h"
#include "platform/ini_file.h"
#include "platform/text.h"
#include "shell/log/log.h"

namespace vantrix::language {

// Logged (not thrown) when a language file had to be read in the Windows code page. Outside the
// anonymous namespace so that its name reads well in the log.
class FicheroNoUtf8 : public std::runtime_error {
 public:
  FicheroNoUtf8() : std::runtime_error("el fichero no es UTF-8 válido; se lee como Windows-1252") {}
};

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLenguajePorDefecto = "Espanol";
constexpr std::string_view kBanderaDesconocida = "xx";

std::string LineaFallo(std::string_view paso, std::string_view nombre) {
  return "ERROR al " + std::string(paso) + " el fichero de idioma " + std::string(nombre);
}

void LogFallo(std::string_view paso, std::string_view nombre) {
  shell::AnyadirLog(LineaFallo(paso, nombre), true);
}

}  // namespace

Languages::Languages(const fs::path& carpetaDatos) : carpeta_(carpetaDatos / "Lenguajes") {}

void Languages::LeerLenguajes(std::string_view idioma) {
  lista_ = NombresLenguajes(carpeta_);
  // With no file at all, the default language is loaded (giving the built-in texts) and then
  // saved, so afterwards the folder holds one file with every built-in key.
  if (lista_.empty()) {
    lista_.emplace_back(kLenguajePorDefecto);
    CargarTextosLenguaje(kLenguajePorDefecto);
    GrabarTextosLenguaje(kLenguajePorDefecto);
  }
  // Index 0 stays selected when no listed name matches `idioma`.
  indice_ = 0;
  for (std::size_t i = 0; i < lista_.size(); ++i) {
    if (platform::equalsIgnoreCase(lista_[i], idioma)) {
      indice_ = i;
      break;
    }
  }
  CargarTextosLenguaje(lista_[indice_]);
}

bool Languages::CargarTextosLenguaje(std::string_view nombre) {
  const std::optional<fs::path> ruta = FicheroLenguaje(carpeta_, nombre);
  platform::IniFile fichero;
  bool leido = true;
  std::error_code error;
  // A missing file or a refused name leaves `fichero` empty and `leido` true, so Cargar fills
  // every key with its built-in text.
  if (ruta && fs::exists(*ruta, error)) {
    leido = fichero.load(*ruta);
    if (!leido) LogFallo("leer", nombre);
    // After a code-page fallback the file's content is still used; the only effect is the log
    // entry.
    if (fichero.decodedAsWindows1252()) shell::LogError(FicheroNoUtf8(), LineaFallo("leer", nombre));
  }
  textos_.Cargar(fichero);
  return leido;
}

bool Languages::GrabarTextosLenguaje(std::string_view nombre) {
  const std::optional<fs::path> ruta = FicheroLenguaje(carpeta_, nombre);
  platform::IniFile fichero;
  std::error_code error;
  // A file that exists but cannot be read is left alone: rewriting it would lose the keys we do not know.
  if (!ruta || (fs::exists(*ruta, error) && !fichero.load(*ruta))) {
    LogFallo("grabar", nombre);
    return false;
  }
  textos_.Grabar(fichero);
  // The folder is created in case this is the first write. Errors are ignored here and show up as
  // a failed save.
  fs::create_directories(carpeta_, error);
  if (!fichero.save(*ruta, false)) {
    LogFallo("grabar", nombre);
    return false;
  }
  return true;
}

bool Languages::CambiarLenguaje(std::size_t indice) {
  if (indice >= lista_.size()) return false;
  // A failed write of the old language does not stop the switch.
  GrabarTextosLenguaje(lista_[indice_]);
  indice_ = indice;
  CargarTextosLenguaje(lista_[indice_]);
  return true;
}

std::string Languages::NombreActual() const { return lista_.empty() ? std::string() : lista_[indice_]; }

std::string Languages::Bandera(std::size_t indice) const {
  if (indice >= lista_.size()) return std::string(kBanderaDesconocida);
  platform::IniFile fichero;
  if (const std::optional<fs::path> ruta = FicheroLenguaje(carpeta_, lista_[indice])) fichero.load(*ruta);
  const std::string codigo = platform::toLower(fichero.readString("Idioma", "Bandera", ""));
  return codigo.empty() ? std::string(kBanderaDesconocida) : codigo;
}

}  // namespace vantrix::language
