/*
 * Converts language-file values between stored form and display text, and fills markers into
 * texts. Decoding turns each "|" into CR LF, trims and caps the text after it, then drops the
 * terminator. Encoding turns line breaks back into "|" and appends "@". Cuts count UTF-8 code
 * points, not bytes.
 */
#include "language/value_codec.h"

#include <cstddef>

namespace vantrix::language {
namespace {

constexpr std::size_t kMaximoCaracteresTrasSalto = 1000;

bool EsBlanco(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool EsContinuacionUtf8(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Every control character and the space count as blanks here, as in the files' original reader.
std::string_view RecortarBlancos(std::string_view texto) {
  while (!texto.empty() && EsBlanco(texto.front())) texto.remove_prefix(1);
  while (!texto.empty() && EsBlanco(texto.back())) texto.remove_suffix(1);
  return texto;
}

// Characters are counted as code points so that a cut never splits a UTF-8 sequence.
std::string_view PrimerosCaracteres(std::string_view texto, std::size_t maximo) {
  std::size_t caracteres = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (EsContinuacionUtf8(texto[i])) continue;
    // Continuation bytes never start a cut. Example: with maximo 2, "añb" (bytes a, C3, B1, b)
    // counts "a" and "ñ", then reaches "b" with caracteres == 2 and returns "añ".
    if (caracteres == maximo) return texto.substr(0, i);
    ++caracteres;
  }
  return texto;
}

void QuitarUltimoCaracter(std::string& texto) {
  std::size_t inicio = texto.size();
  while (inicio > 0) {
    --inicio;
    // Steps back over continuation bytes to the lead byte, at most four bytes, so a final "é" goes
    // as one character. An empty string stays empty.
    if (!EsContinuacionUtf8(texto[inicio]) || texto.size() - inicio == 4) break;
  }
  texto.resize(inicio);
}

}  // namespace

std::string DecodificarValor(std::string_view almacenado) {
  std::string texto(almacenado);
  // `barra` first points at the old "|", which now holds "\r\n". Adding 2 resumes the search at
  // the text that followed, and any "|" in that text is handled on a later round.
  for (std::size_t barra = texto.find('|'); barra != std::string::npos; barra = texto.find('|', barra)) {
    const std::string resto(PrimerosCaracteres(RecortarBlancos(std::string_view(texto).substr(barra + 1)),
                                               kMaximoCaracteresTrasSalto));
    texto.resize(barra);
    texto += "\r\n";
    texto += resto;
    barra += 2;
  }
  QuitarUltimoCaracter(texto);
  return texto;
}

std::string CodificarValor(std::string_view texto) {
  std::string almacenado;
  almacenado.reserve(texto.size() + 1);
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
    almacenado += (texto[i] == '\r' || texto[i] == '\n') ? '|' : texto[i];
  }
  almacenado += '@';
  return almacenado;
}

std::string ReemplazarMarcador(std::string_view texto, std::string_view marcador, std::string_view valor) {
  if (marcador.empty()) return std::string(texto);
  std::string resultado;
  std::size_t desde = 0;
  for (std::size_t hallado = texto.find(marcador); hallado != std::string_view::npos;
       hallado = texto.find(marcador, desde)) {
    resultado.append(texto.substr(desde, hallado - desde));
    resultado.append(valor);
    desde = hallado + marcador.size();
  }
  resultado.append(texto.substr(desde));
  return resultado;
}

}  // namespace vantrix::language
