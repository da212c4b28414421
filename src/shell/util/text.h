#pragma once

#include <string>
#include <string_view>

namespace vantrix::shell {

// The text without the blanks and control characters at either end.
std::string Recortado(std::string_view texto);
// The text with its ASCII letters upper-cased; other bytes (UTF-8 included) stay as they are.
std::string Mayusculas(std::string texto);
// The two texts are the same but for the case of ASCII letters (player names are compared so).
bool MismoNombre(std::string_view a, std::string_view b);

}  // namespace vantrix::shell
