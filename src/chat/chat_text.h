#pragma once

#include <string>
#include <string_view>
#include <vector>

// The text rules of chat lines: cleaning what arrives, emoticons, wrapping and system authors.
// Lengths are counted in characters (code points), never in bytes.
namespace vantrix::chat {

// Valid UTF-8 with every control character turned into a blank: lines from peers are drawn as they
// come, and a stray line break or escape must not break the panel.
std::string LimpiarTexto(std::string_view texto);

// Replaces the text emoticons by the characters of the bitmap font that draw their glyphs.
std::string ReemplazarEmoticonos(std::string_view texto);

// Wraps a text into pieces of at most `ancho` characters, each trimmed, breaking at blanks; a word
// longer than `ancho` is cut. What follows a break is trimmed before the next piece. An empty text
// gives no piece; a blank one gives one empty piece. `ancho` below 1 counts as 1.
std::vector<std::string> PartirTexto(std::string_view texto, int ancho);

int LongitudCaracteres(std::string_view texto);

// "CPU" and "ERROR", ignoring case and surrounding blanks: the authors of the game's own lines.
bool EsAutorSistema(std::string_view autor);

}  // namespace vantrix::chat
