#include "language/texts.h"

#include "language/builtin_texts.h"
#include "language/value_codec.h"
#include "platform/ini_file.h"

namespace vantrix::language {
namespace {

const std::string kTextoVacio;

bool EmpiezaConBlanco(std::string_view texto) { return !texto.empty() && texto.front() == ' '; }

// A file value cannot begin with a blank (the reader trims it away), yet some texts are the middle
// of a sentence (" se ha unido a la sesión.") and are joined straight to a name. Such a text keeps
// the leading blank its built-in text has, or the name and the words would run together.
std::string DecodificarDeFichero(std::string_view almacenado, std::string_view incorporado) {
  std::string texto = DecodificarValor(almacenado);
  if (EmpiezaConBlanco(incorporado) && !EmpiezaConBlanco(texto)) texto.insert(0, 1, ' ');
  return texto;
}

}  // namespace

Texts::Texts() { Cargar(platform::IniFile()); }

void Texts::Cargar(const platform::IniFile& fichero) {
  for (const SeccionIncorporada& seccion : SeccionesIncorporadas()) {
    Claves& claves = secciones_[std::string(seccion.nombre)];
    for (const TextoIncorporado& incorporado : seccion.textos) {
      const std::optional<std::string> almacenado = fichero.value(seccion.nombre, incorporado.clave);
      claves[std::string(incorporado.clave)] = almacenado
                                                   ? DecodificarDeFichero(*almacenado, incorporado.valor)
                                                   : DecodificarValor(incorporado.valor);
    }
  }
}

void Texts::Grabar(platform::IniFile& fichero) const {
  for (const SeccionIncorporada& seccion : SeccionesIncorporadas()) {
    for (const TextoIncorporado& incorporado : seccion.textos) {
      fichero.writeString(seccion.nombre, incorporado.clave,
                          CodificarValor(Buscar(seccion.nombre, incorporado.clave)));
    }
  }
}

const std::string& Texts::Boton(int numero) const { return Buscar("Botones", "b" + std::to_string(numero)); }

const std::string& Texts::Mensaje(std::string_view clave) const { return Buscar("Mensajes", clave); }

const std::string& Texts::Ventana(std::string_view seccion, std::string_view clave) const {
  return Buscar(seccion, clave);
}

const std::string& Texts::Buscar(std::string_view seccion, std::string_view clave) const {
  const auto claves = secciones_.find(seccion);
  if (claves == secciones_.end()) return kTextoVacio;
  const auto hallado = claves->second.find(clave);
  return hallado == claves->second.end() ? kTextoVacio : hallado->second;
}

}  // namespace vantrix::language
