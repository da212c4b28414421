#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrix::shell {

// The Windows-1252 bytes of a UTF-8 text, or nothing when the text is not valid UTF-8 or holds a
// character that code page cannot represent. Plain ASCII comes back unchanged.
std::optional<std::string> CodificarWindows1252(std::string_view utf8);

}  // namespace vantrix::shell
