/*
 * Byte-by-byte text helpers: trimming blanks from both ends, upper-casing ASCII letters, and
 * comparing names without regard to ASCII case.
 */
#include "shell/util/text.h"

#include <cctype>

namespace vantrix::shell {

std::string Recortado(std::string_view texto) {
  // Any byte up to the space counts as blank, tabs and line ends included; bytes from 0x80 up are
  // kept.
  const auto blanco = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!texto.empty() && blanco(texto.front())) texto.remove_prefix(1);
  while (!texto.empty() && blanco(texto.back())) texto.remove_suffix(1);
  return std::string(texto);
}

std::string Mayusculas(std::string texto) {
  for (char& c : texto) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return texto;
}

bool MismoNombre(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace vantrix::shell
