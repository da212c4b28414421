/*
 * Splits text into lines and a line into comma-separated fields, and parses integer fields with a
 * range check.
 */
#include "stage/field_reader.h"

#include <limits>
#include <stdexcept>

#include "platform/ini_file.h"
#include "platform/text.h"

namespace vantrix::stage {

bool LectorCampos::QuedanCampos() const { return !platform::trim(resto_).empty(); }

std::string LectorCampos::Texto() {
  // A field runs to the next comma; the last field takes the rest and leaves resto_ empty. "12,
  // 3,A" yields "12", " 3" and "A" in turn.
  const std::size_t coma = resto_.find(',');
  const std::string_view campo = resto_.substr(0, coma);
  resto_ = coma == std::string_view::npos ? std::string_view{} : resto_.substr(coma + 1);
  return std::string(campo);
}

int LectorCampos::Entero() {
  const std::string campo = Texto();
  const auto valor = platform::parseInteger(platform::trim(campo));
  if (!valor || *valor < std::numeric_limits<int>::min() || *valor > std::numeric_limits<int>::max()) {
    throw std::runtime_error("campo no entero: '" + campo + "'");
  }
  return static_cast<int>(*valor);
}

// The views point into `texto`, which must outlive them. A final newline adds no empty line, but
// "a\n\nb" yields an empty middle line.
std::vector<std::string_view> LineasDeTexto(std::string_view texto) {
  std::vector<std::string_view> lineas;
  while (!texto.empty()) {
    const std::size_t fin = texto.find('\n');
    std::string_view linea = texto.substr(0, fin);
    if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
    lineas.push_back(linea);
    texto = fin == std::string_view::npos ? std::string_view{} : texto.substr(fin + 1);
  }
  return lineas;
}

bool LineaEnBlanco(std::string_view linea) { return platform::trim(linea).empty(); }

}  // namespace vantrix::stage
