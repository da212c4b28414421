#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantrix::stage {

// Reads the comma-separated fields of one line of a stage text file ("mapa.pmg", "eventos.pme"), left
// to right. The editor ends every field with a comma, the last one included.
class LectorCampos {
 public:
  explicit LectorCampos(std::string_view linea) : resto_(linea) {}

  // True while text remains for another field (optional fields at the end of a line).
  bool QuedanCampos() const;
  // The text before the next comma (or the rest of the line), as it stands.
  std::string Texto();
  // The same text as an integer; throws std::runtime_error when it is not one.
  int Entero();

 private:
  std::string_view resto_;
};

// The lines of a text file, without their CR LF or LF endings; a final line ending adds no empty line.
std::vector<std::string_view> LineasDeTexto(std::string_view texto);

// True for a line with nothing but blanks.
bool LineaEnBlanco(std::string_view linea);

}  // namespace vantrix::stage
