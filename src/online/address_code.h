#pragma once

#include <optional>
#include <string>
#include <string_view>

// `CodigoDireccion`, the address code a hello carries: the player's name padded to 15 characters, the
// server's address as the client dialled it, and the first 15 characters of the padded name reversed,
// written six bits per character in the standard base-64 order (A-Z a-z 0-9 + /, no padding).
namespace vantrix::online {

inline constexpr std::size_t kMaxNameLength = 15;

struct AddressCode {
  std::string nombre;     // UTF-8, trimmed
  std::string direccion;  // trimmed
};

// `nombre` is UTF-8 and cut to 15 characters; `direccion` is "a.b.c.d".
std::string CodigoDireccion(std::string_view nombre, std::string_view direccion);
// Nothing when the decoded text is 36 characters or shorter, or its ends do not mirror each other.
std::optional<AddressCode> DecodificarCodigoDireccion(std::string_view codigo);

// The six-bit layer alone: 8 bits per byte, most significant first, the last group padded with zeros.
std::string EncodeSixBit(std::string_view bytes);
// Stops at the first character outside the alphabet; leftover bits short of a byte are dropped.
std::string DecodeSixBit(std::string_view text);

}  // namespace vantrix::online
