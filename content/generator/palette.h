#pragma once

#include <cstdint>

namespace vantrix::content {

// An opaque RGB colour; pictures are stored without alpha and use a transparent colour instead.
struct Colour {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  bool operator==(const Colour&) const = default;
};

constexpr Colour hex(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb)};
}

// Mixes b into a by t (0 = a, 1 = b).
Colour mix(Colour a, Colour b, double t);

// The game's one look (content/STYLE.md): deep navy and black grounds, cyan and teal for the
// interface, amber for what needs the eye, clean one-pixel outlines.
namespace palette {
inline constexpr Colour kTransparent = hex(0x000000);  // the key colour of every transparent picture
inline constexpr Colour kVoid = hex(0x04070E);
inline constexpr Colour kNavyDeep = hex(0x0A1428);
inline constexpr Colour kNavy = hex(0x13264A);
inline constexpr Colour kNavyLight = hex(0x1F3A66);
inline constexpr Colour kTealDeep = hex(0x0D5564);
inline constexpr Colour kTeal = hex(0x1FA7B8);
inline constexpr Colour kCyan = hex(0x4FE6FF);
inline constexpr Colour kIce = hex(0xD8F6FF);
inline constexpr Colour kAmberDeep = hex(0xA8600E);
inline constexpr Colour kAmber = hex(0xFFB43A);
inline constexpr Colour kAmberLight = hex(0xFFE2A3);
inline constexpr Colour kSlate = hex(0x6F84A3);
inline constexpr Colour kWhite = hex(0xF2F8FF);
}  // namespace palette

}  // namespace vantrix::content
