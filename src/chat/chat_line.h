#pragma once

#include <cstdint>
#include <string>

namespace vantrix::chat {

// `TBRMLineaChat`, one row of the panel. A long message becomes several rows; the rows after the first carry an author
// of blanks as wide as the real one.
struct TBRMLineaChat {
  std::string Autor;
  std::string Texto;
  std::uint32_t Color = 0xFFFFFF;  // the author's colour, 0xRRGGBB
  // Written by "CPU", "ERROR" or the reserved name: shown even when players' lines are hidden.
  bool Sistema = false;
};

// Where a line comes from. Only the game itself may write as "CPU" or "ERROR": a peer that takes one
// of those names must not pass its lines off as the game's.
enum class OrigenLinea { Local, Remota };

inline constexpr std::uint32_t kColorBlanco = 0xFFFFFF;
inline constexpr std::uint32_t kColorPrivado = 0xFF00FF;  // private lines, magenta

}  // namespace vantrix::chat
