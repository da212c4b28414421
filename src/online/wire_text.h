#pragma once

#include <string>
#include <string_view>

// Text on the wire is one byte per character in Windows-1252; inside the program it is UTF-8.
namespace vantrix::online {

// A character Windows-1252 cannot hold, or a broken UTF-8 sequence, becomes '?'. The five bytes
// Windows-1252 leaves unassigned read as the C1 code points of the same value.
std::string ToWireText(std::string_view utf8);
std::string FromWireText(std::string_view wire);
// Characters, not bytes, of a UTF-8 text as it would travel.
std::size_t WireLength(std::string_view utf8);

}  // namespace vantrix::online
