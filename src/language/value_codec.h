#pragma once

#include <string>
#include <string_view>

// The two conventions of values in language files: a value ends with the terminator "@" (so the INI
// reader's trimming cannot eat trailing blanks) and "|" stands for a line break (CR LF).
namespace vantrix::language {

// Stored value -> text: each "|" becomes CR LF and the text after it loses its leading and trailing
// blanks and is cut to 1000 characters; then the last character (the terminator) goes. A value stored
// without "@" therefore loses a real character, as files written by hand always have.
std::string DecodificarValor(std::string_view almacenado);

// Text -> stored value: every line break (CR LF, LF or a lone CR) becomes "|", then "@" is appended.
std::string CodificarValor(std::string_view texto);

// Replaces every occurrence of `marcador` ("%d", "%d1", "%d2") by `valor`, as plain text: the
// markers are not format directives, and a marker inside `valor` is left alone.
std::string ReemplazarMarcador(std::string_view texto, std::string_view marcador, std::string_view valor);

}  // namespace vantrix::language
