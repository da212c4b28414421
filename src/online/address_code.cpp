/*
 * Builds and reads the address code: the name padded to 15 bytes, then the address, then the
 * padded name reversed, packed six bits per character. Decoding unpacks the bytes, checks that the
 * two ends mirror each other, and trims blanks from the name and the address.
 */
#include "online/address_code.h"

#include <algorithm>
#include <cstdint>

#include "online/wire_text.h"

namespace vantrix::online {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kMirror = 15;

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string EncodeSixBit(std::string_view bytes) {
  std::string text;
  std::uint32_t bits = 0;
  int count = 0;
  for (const char c : bytes) {
    // `bits` keeps growing, but only its low `count` bits are ever read, so high bits shifted out
    // do no harm.
    bits = (bits << 8) | static_cast<std::uint8_t>(c);
    count += 8;
    while (count >= 6) {
      count -= 6;
      text.push_back(kAlphabet[(bits >> count) & 0x3F]);
    }
  }
  // Example: the single byte "A" (0x41) gives "Q" from its top six bits. The two bits left over,
  // shifted up to 010000, give another "Q", so the result is "QQ".
  if (count > 0) text.push_back(kAlphabet[(bits << (6 - count)) & 0x3F]);
  return text;
}

std::string DecodeSixBit(std::string_view text) {
  std::string bytes;
  std::uint32_t bits = 0;
  int count = 0;
  for (const char c : text) {
    const std::size_t value = kAlphabet.find(c);
    if (value == std::string_view::npos) break;
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<char>((bits >> count) & 0xFF));
    }
  }
  return bytes;
}

std::string CodigoDireccion(std::string_view nombre, std::string_view direccion) {
  // The name is cut after conversion to wire text and padded with blanks to 15, so the reversed
  // copy is always 15 bytes.
  std::string padded = ToWireText(nombre).substr(0, kMaxNameLength);
  padded.resize(kMirror, ' ');
  std::string mirror(padded.rbegin(), padded.rend());
  return EncodeSixBit(padded + std::string(direccion) + mirror);
}

std::optional<AddressCode> DecodificarCodigoDireccion(std::string_view codigo) {
  const std::string text = DecodeSixBit(codigo);
  if (text.size() <= 2 * kMirror + 6) return std::nullopt;
  for (std::size_t i = 0; i < kMirror; ++i) {
    if (text[i] != text[text.size() - 1 - i]) return std::nullopt;
  }
  const std::string_view view(text);
  return AddressCode{FromWireText(Trim(view.substr(0, kMirror))),
                     std::string(Trim(view.substr(kMirror, text.size() - 2 * kMirror)))};
}

}  // namespace vantrix::online
