/*
 * Text helpers for chat lines that work on decoded code points. They replace control characters,
 * swap emoticon sequences for bitmap-font glyph characters, wrap by character count at blanks,
 * count code points and recognise system authors. PartirTexto repeatedly calls Corte to find a
 * break, then Recortar to trim both the piece and what remains.
 */
#include "chat/chat_text.h"

#include <algorithm>

#include "platform/text.h"

namespace vantrix::chat {
namespace {

struct Emoticono {
  std::string_view texto;
  std::string_view glifo;
};

// Applied in this order, each everywhere in the line.
constexpr Emoticono kEmoticonos[] = {
    {":)", "®"},  {":(", "╣"},  {":|", "½"},  {":P", "¼"}, {":p", "¼"},  {":D", "«"},  {":d", "«"},
    {":O", "»"},  {":o", "»"},  {";)", "¬"},  {":S", "¨"}, {":s", "¨"},  {":$", "·"},  {"(Y)", "¢"},
    {"(y)", "¢"}, {"(N)", "¥"}, {"(n)", "¥"}, {"^)", "©"}, {"^o)", "©"}, {"^O)", "©"},
};

void ReemplazarTodo(std::string& texto, std::string_view buscado, std::string_view nuevo) {
  std::size_t desde = 0;
  while ((desde = texto.find(buscado, desde)) != std::string::npos) {
    texto.replace(desde, buscado.size(), nuevo);
    // Moving past the inserted text stops a replacement that contains the pattern from being
    // matched again in an endless loop.
    desde += nuevo.size();
  }
}

// C0 controls, DEL and the C1 range 0x80–0x9F.
bool EsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Space plus tab, line feed, vertical tab, form feed and carriage return.
bool EsBlanco(char32_t c) { return c == U' ' || (c >= U'\t' && c <= U'\r'); }

// Blanks are trimmed as the platform's trim does, on code points.
std::u32string_view Recortar(std::u32string_view texto) {
  while (!texto.empty() && EsBlanco(texto.front())) texto.remove_prefix(1);
  while (!texto.empty() && EsBlanco(texto.back())) texto.remove_suffix(1);
  return texto;
}

// Where the next piece ends: at the last blank that fits, so words stay whole; a word longer than
// the whole width is cut at the width.
std::size_t Corte(std::u32string_view resto, std::size_t ancho) {
  // If the rest fits, or a blank sits exactly at the width, the cut is at the width. For example,
  // width 5 on "hello world" finds the blank at index 5 and yields "hello".
  if (resto.size() <= ancho || EsBlanco(resto[ancho])) return std::min(resto.size(), ancho);
  for (std::size_t i = ancho; i-- > 0;) {
    // A blank preceded only by blanks is not a break point, so leading blanks never produce an
    // empty piece.
    if (EsBlanco(resto[i]) && !Recortar(resto.substr(0, i)).empty()) return i;
  }
  // No usable blank means a hard cut: "abcdefgh" at width 3 gives "abc", "def", "gh".
  return ancho;
}

}  // namespace

std::string LimpiarTexto(std::string_view texto) {
  std::u32string caracteres = platform::decodeUtf8(texto);
  // Each control is replaced one for one, so the character count stays the same.
  std::replace_if(caracteres.begin(), caracteres.end(), EsControl, U' ');
  return platform::encodeUtf8(caracteres);
}

std::string ReemplazarEmoticonos(std::string_view texto) {
  std::string resultado(texto);
  for (const Emoticono& emoticono : kEmoticonos) ReemplazarTodo(resultado, emoticono.texto, emoticono.glifo);
  return resultado;
}

std::vector<std::string> PartirTexto(std::string_view texto, int ancho) {
  // A width below 1 is raised to 1 so that Corte always moves forward and the loop ends.
  const std::size_t paso = static_cast<std::size_t>(std::max(ancho, 1));
  std::vector<std::string> piezas;
  const std::u32string caracteres = platform::decodeUtf8(texto);
  std::u32string_view resto = caracteres;
  while (!resto.empty()) {
    const std::size_t corte = Corte(resto, paso);
    piezas.push_back(platform::encodeUtf8(Recortar(resto.substr(0, corte))));
    // Trimming the rest drops the blank at the break, so the next piece starts on a word.
    resto = Recortar(resto.substr(corte));
  }
  return piezas;
}

int LongitudCaracteres(std::string_view texto) {
  int longitud = 0;
  std::size_t posicion = 0;
  char32_t caracter = 0;
  while (platform::nextCodePoint(texto, posicion, caracter)) ++longitud;
  return longitud;
}

bool EsAutorSistema(std::string_view autor) {
  // The name is trimmed first, so " cpu " also counts as a system author.
  const std::string_view nombre = platform::trim(autor);
  return platform::equalsIgnoreCase(nombre, "CPU") || platform::equalsIgnoreCase(nombre, "ERROR");
}

}  // namespace vantrix::chat
