/*
 * Turns a skin's colour text into a colour value, and that value into the canvas's 0xRRGGBB. Text
 * pairs fill the value from its lowest byte, so "0000FF" reads as 0xFF0000, and ColorRGB swaps the
 * red and blue bytes back to 0x0000FF.
 */
#include "shell/skin_colour.h"

#include <optional>

namespace vantrix::shell {
namespace {

constexpr int kBytesDeColor = 4;
constexpr TColor kBlanco = 0xFFFFFF;

std::optional<int> DigitoHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

std::optional<int> ParHex(std::string_view texto, std::size_t inicio) {
  const auto alto = DigitoHex(texto[inicio]);
  const auto bajo = DigitoHex(texto[inicio + 1]);
  if (!alto || !bajo) return std::nullopt;
  return *alto * 16 + *bajo;
}

// Pairs into bytes from the lowest; stops at the first pair that is not hex.
TColor LeerPares(std::string_view texto, bool& completo) {
  TColor color = 0;
  completo = true;
  for (int byte = 0; byte < kBytesDeColor; ++byte) {
    const std::size_t inicio = static_cast<std::size_t>(byte) * 2;
    if (inicio + 1 >= texto.size()) break;
    const auto valor = ParHex(texto, inicio);
    if (!valor) {
      completo = false;
      break;
    }
    color |= static_cast<TColor>(*valor) << (8 * byte);
  }
  return color;
}

}  // namespace

TColor ColorDeTexto(std::string_view texto) {
  if (texto == "-1") return kSinColor;
  bool completo = false;
  const TColor color = LeerPares(texto, completo);
  if (texto.size() == 6 && !completo) return kBlanco;
  return color;
}

Uint32 ColorRGB(TColor color) {
  // Any negative value gives black.
  if (color < 0) return 0;
  const auto rojo = static_cast<Uint32>(color & 0xFF);
  const auto verde = static_cast<Uint32>((color >> 8) & 0xFF);
  const auto azul = static_cast<Uint32>((color >> 16) & 0xFF);
  return (rojo << 16) | (verde << 8) | azul;
}

}  // namespace vantrix::shell
