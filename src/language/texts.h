#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vantrix::platform {
class IniFile;
}

namespace vantrix::language {

// The texts of the current language, decoded (real line breaks, no terminator): button captions
// ("Botones"), messages ("Mensajes") and the captions of the five dialog windows. Lookups never
// fail: a key a file lacks keeps its built-in Spanish text.
class Texts {
 public:
  // The built-in Spanish set.
  Texts();

  // Takes every known key from `fichero`, with the built-in text where the key is missing.
  void Cargar(const platform::IniFile& fichero);
  // Writes every known key, encoded; other keys and sections of `fichero` stay as they are.
  void Grabar(platform::IniFile& fichero) const;

  // b1 ... b18 of "Botones".
  const std::string& Boton(int numero) const;
  // "m24", "m42a" ... of "Mensajes".
  const std::string& Mensaje(std::string_view clave) const;
  // A dialog window's caption: ventana("Conectarse", "b1").
  const std::string& Ventana(std::string_view seccion, std::string_view clave) const;

 private:
  // An unknown key gives an empty text: that is a mistake in the calling code, not in a file.
  const std::string& Buscar(std::string_view seccion, std::string_view clave) const;

  using Claves = std::map<std::string, std::string, std::less<>>;
  std::map<std::string, Claves, std::less<>> secciones_;
};

}  // namespace vantrix::language
